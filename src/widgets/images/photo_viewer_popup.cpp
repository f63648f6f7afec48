#include "widgets/images/photo_viewer_popup.h"

#include "widgets/images/photo_pager.h"

#include <QToolButton>

namespace qv {

PhotoViewerPopup::PhotoViewerPopup(const QStringList& urls, int startIndex, QWidget* root, Navigator* navigator)
    : ModalPopup(QStringLiteral("photoViewer"), root, navigator)
    , pager_(new PhotoPager(urls, this))
    , close_(new QToolButton(this)) {
    setObjectName(QStringLiteral("photoViewer"));
    setScrimColor(Qt::black);
    close_->setObjectName(QStringLiteral("photoViewerClose"));
    close_->setText(QStringLiteral("✕"));
    close_->setToolTip(QStringLiteral("Close"));
    close_->setAutoRaise(true);
    close_->setStyleSheet(QStringLiteral("QToolButton { color: white; font-size: 22px; padding: 6px; }"));
    connect(close_, &QToolButton::clicked, this, [this] { finish(std::nullopt); });
    layoutPanel();
    pager_->jumpToPage(startIndex);
    show();
    raise();
    pager_->setFocus();
}

QWidget* PhotoViewerPopup::panel() const {
    return pager_;
}

void PhotoViewerPopup::resizeEvent(QResizeEvent* event) {
    ModalPopup::resizeEvent(event);
    layoutPanel();
    pager_->jumpToPage(pager_->currentIndex());
    close_->adjustSize();
    close_->move(width() - close_->width() - 12, 12);
    close_->raise();
}

} // namespace qv
