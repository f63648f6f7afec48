/*
 * Builds a square pager with a counter and a strip of clickable thumbnails, and opens a
 * full-screen viewer over the same pictures. Page changes from the gallery's pager and from the
 * viewer's both arrive in setCurrent(), which brings the pager, counter, borders and strip into
 * line. A thumbnail click takes the same path, since it only asks the pager to move. The
 * constructor puts in a fallback picture for an empty list, so index 0 is valid from the start.
 */
#include "widgets/images/qv_photo_gallery.h"

#include "core/utils/ccommon.h"
#include "widgets/images/network_picture.h"
#include "widgets/images/photo_pager.h"
#include "widgets/images/photo_viewer_popup.h"
#include "widgets/navigation/root_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qv {

namespace {

const QColor kCurrentBorder(255, 152, 0);
const QColor kOtherBorder(224, 224, 224);
constexpr int kBorder = 2;

// One 60 x 60 thumbnail: the picture covering it inside a border that marks the current one.
class GalleryThumbnail : public QWidget {
public:
    GalleryThumbnail(const QString& url, std::function<void()> onClick, QWidget* parent)
        : QWidget(parent)
        , onClick_(std::move(onClick)) {
        setObjectName(QStringLiteral("galleryThumbnail"));
        setFixedSize(QvPhotoGallery::kThumbSide, QvPhotoGallery::kThumbSide);
        setCursor(Qt::PointingHandCursor);
        auto* picture = new NetworkPicture(url, {PictureFit::Cover, 16, false}, this);
        // Inset by the border on each side: the picture gets 56 x 56 of the 60 x 60, and the rest
        // shows the colour painted below.
        picture->setGeometry(rect().adjusted(kBorder, kBorder, -kBorder, -kBorder));
        // Without this the picture, which covers nearly the whole thumbnail, would be the target
        // of the clicks.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setCurrent(bool on) {
        current_ = on;
        setProperty("current", on);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), current_ ? kCurrentBorder : kOtherBorder);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The widget that took the press also gets the release, wherever the pointer is by then,
        // so dragging off the thumbnail cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            onClick_();
        }
    }

private:
    std::function<void()> onClick_;
    bool current_ = false;
};

QString thumbUrlOf(const EMImageModel& image) {
    return image.imageThumbURL.value_or(QString());
}

// An image without a URL still adds an empty entry, so one index means the same picture in the
// list, the pager and the strip.
QStringList urlsOf(const QList<EMImageModel>& images) {
    QStringList urls;
    for (const EMImageModel& image : images) {
        urls << thumbUrlOf(image);
    }
    return urls;
}

// The server's own "no image" picture, always over plain http at the stored address.
EMImageModel fallbackImage() {
    const QString address = CCommon::getGeneralSettings().endpointIpAddress;
    return EMImageModel::empty().copyWith(
        {.imageThumbURL = QStringLiteral("http://") + address + QStringLiteral("/Images/noimageavailable.jpg")});
}

} // namespace

QvPhotoGallery::QvPhotoGallery(QList<EMImageModel> images, QWidget* parent)
    : QWidget(parent)
    , images_(images.isEmpty() ? QList<EMImageModel>{fallbackImage()} : std::move(images)) {
    setObjectName(QStringLiteral("photoGallery"));
    setFixedWidth(kSide);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("galleryBox"));
    box->setFixedSize(kSide, kSide);
    // The pager is a child of the box and not of the column layout, so the counter can be laid
    // over its corner.
    pager_ = new PhotoPager(urlsOf(images_), box);
    pager_->setGeometry(box->rect());
    connect(pager_, &PhotoPager::pageChanged, this, &QvPhotoGallery::setCurrent);
    connect(pager_, &PhotoPager::tapped, this, &QvPhotoGallery::openViewer);
    column->addWidget(box);

    // For a single picture counter_ and strip_ stay null and thumbnails_ stays empty, which
    // setCurrent() has to allow for.
    if (images_.size() >= 2) {
        counter_ = new QLabel(box);
        counter_->setObjectName(QStringLiteral("galleryCounter"));
        counter_->setTextFormat(Qt::PlainText);
        counter_->setStyleSheet(QStringLiteral(
            "QLabel { background: rgba(0,0,0,140); color: white; border-radius: 10px; padding: 3px 9px; }"));
        column->addWidget(buildThumbnails(), 0, Qt::AlignHCenter);
    }
    column->addStretch(1); // taller hosts leave the space below, not between the parts
    // Runs after all parts are built, to write the first counter text and mark the first
    // thumbnail.
    setCurrent(0);
}

QWidget* QvPhotoGallery::buildThumbnails() {
    strip_ = new QScrollArea(this);
    strip_->setObjectName(QStringLiteral("galleryThumbnails"));
    strip_->setFrameShape(QFrame::NoFrame);
    strip_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    auto* row = new QWidget(strip_);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    for (int i = 0; i < images_.size(); ++i) {
        auto* thumb = new GalleryThumbnail(
            thumbUrlOf(images_[i]), [this, i] { pager_->animateToPage(i, 300); }, row);
        layout->addWidget(thumb);
        thumbnails_ << thumb;
    }
    // The row needs its full size before its width is measured below.
    row->adjustSize();
    strip_->setWidget(row);
    // Five thumbnails take 5 * 60 + 4 * 6 = 324 pixels and overflow the 300; four take 258 and
    // fit.
    const bool overflows = row->width() > kSide;
    // A strip that overflows grows by the scroll bar's height, so the bar does not cover the
    // thumbnails.
    strip_->setFixedSize(std::min(kSide, row->width()),
                         kThumbSide + (overflows ? strip_->horizontalScrollBar()->sizeHint().height() : 0));
    return strip_;
}

void QvPhotoGallery::setCurrent(int index) {
    currentIndex_ = index;
    // A page seen in the viewer is carried over to the gallery's own pager here; when the two
    // agree there is no jump.
    if (pager_->currentIndex() != index) {
        pager_->jumpToPage(index);
    }
    if (counter_) {
        counter_->setText(QStringLiteral("%1 / %2").arg(index + 1).arg(images_.size()));
        // Fitted before it is placed: a longer text such as "10 / 12" widens the label, and its
        // right edge must stay 8 pixels inside the box.
        counter_->adjustSize();
        counter_->move(kSide - counter_->width() - 8, kSide - counter_->height() - 8);
        counter_->raise();
    }
    for (int i = 0; i < thumbnails_.size(); ++i) {
        // The cast holds because buildThumbnails() alone fills the list, with this type.
        static_cast<GalleryThumbnail*>(thumbnails_[i])->setCurrent(i == index);
    }
    if (strip_ && index < thumbnails_.size()) {
        strip_->ensureWidgetVisible(thumbnails_[index], 0, 0);
    }
}

PhotoViewerPopup* QvPhotoGallery::viewer() const {
    // The guarded pointer turns null once the popup is deleted; isFinished() covers the time
    // between its finish and that deletion.
    return viewer_ && !viewer_->isFinished() ? viewer_.data() : nullptr;
}

void QvPhotoGallery::openViewer() {
    if (viewer()) {
        return;
    }
    RootWindow* root = RootWindow::of(this);
    // Outside a RootWindow the viewer covers the plain top-level window and gets no navigator.
    QWidget* host = root ? static_cast<QWidget*>(root) : window();
    viewer_ = new PhotoViewerPopup(urlsOf(images_), currentIndex_, host, root ? &root->navigator() : nullptr);
    // Each page seen in the viewer becomes the gallery's, at once, so it shows the last one on close.
    connect(viewer_->pager(), &PhotoPager::pageChanged, this, &QvPhotoGallery::setCurrent);
}

} // namespace qv
