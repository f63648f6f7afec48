#pragma once

#include <QImage>
#include <QObject>
#include <QString>

namespace qv {

// What a picture element shows for its URL.
enum class PictureShown { NoPicture, Loading, Picture, Broken };

// One element's view of a URL in the picture cache: asks for it once and says when it settles.
// An empty URL is the no-picture case when `emptyIsNoPicture`, else broken.
class PictureSource : public QObject {
    Q_OBJECT
public:
    PictureSource(QString url, bool emptyIsNoPicture, QObject* parent = nullptr);

    const QString& url() const { return url_; }
    PictureShown shown() const { return shown_; }
    const QImage& picture() const { return picture_; }

signals:
    void changed();

private:
    QString url_;
    PictureShown shown_ = PictureShown::Loading;
    QImage picture_;
};

} // namespace qv
