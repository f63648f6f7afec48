#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

namespace qv {

// Fetches the bytes of pictures. fetch() only starts the work; fetched() reports each URL once,
// later, never inside the call, with the URL text as it was given.
class ImageFetcher : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void fetch(const QString& url) = 0;

signals:
    void fetched(const QString& url, const QByteArray& bytes, bool ok);
};

} // namespace qv
