#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace qv {

// Fetches the bytes of pictures. fetch() only starts the work; fetched() reports each URL once,
// later, never inside the call, with the URL text as it was given. A download stopped because the
// picture is too large is announced by refusedForSize() just before its failed fetched().
class ImageFetcher : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void fetch(const QString& url) = 0;

signals:
    void fetched(const QString& url, const QByteArray& bytes, bool ok);
    void refusedForSize(const QString& url);
};

} // namespace qv
