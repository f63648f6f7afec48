#pragma once

#include "core/models/em_image_model.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace qv {

class NetworkPicture;
class PhotoPager;
class PhotoViewerPopup;

// The pictures of an equipment, location or room: a 300 x 300 zoomable pager with a counter,
// a strip of 60 x 60 thumbnails and a full-screen viewer opened by a tap. With no pictures it shows
// the server's "no image available" picture. The list is taken once, at construction.
class QvPhotoGallery : public QWidget {
    Q_OBJECT
public:
    explicit QvPhotoGallery(QList<EMImageModel> images, QWidget* parent = nullptr);

    const QList<EMImageModel>& images() const { return images_; }
    int currentIndex() const { return currentIndex_; }
    PhotoPager* pager() const { return pager_; }
    // The open viewer, or null.
    PhotoViewerPopup* viewer() const;
    void openViewer();

    static constexpr int kSide = 300;
    static constexpr int kThumbSide = 60;

private:
    void setCurrent(int index);
    QWidget* buildThumbnails();

    QList<EMImageModel> images_;
    int currentIndex_ = 0;
    PhotoPager* pager_ = nullptr;
    QLabel* counter_ = nullptr;
    QScrollArea* strip_ = nullptr;
    QList<QWidget*> thumbnails_;
    QPointer<PhotoViewerPopup> viewer_;
};

} // namespace qv
