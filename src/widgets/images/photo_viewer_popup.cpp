/*
 * Shows the pictures full screen in a pager with a close button laid over it. The constructor
 * places the pager before jumping to the start page, and each resize places it again and repeats
 * the jump for the page already current.
 */
#include "widgets/images/photo_viewer_popup.h"

#include "widgets/images/photo_pager.h"

#include <QToolButton>

namespace qv {

QToolButton* makeViewerCloseButton(ModalPopup* viewer) {
    auto* close = new QToolButton(viewer);
    close->setObjectName(QStringLiteral("photoViewerClose"));
    close->setText(QStringLiteral("✕"));
    close->setToolTip(QStringLiteral("Close"));
    close->setAutoRaise(true);
    close->setStyleSheet(QStringLiteral("QToolButton { color: white; font-size: 22px; padding: 6px; }"));
    QObject::connect(close, &QToolButton::clicked, viewer, [viewer] { viewer->finish(std::nullopt); });
    return close;
}

PhotoViewerPopup::PhotoViewerPopup(const QStringList& urls, int startIndex, QWidget* root, Navigator* navigator)
    : ModalPopup(QStringLiteral("photoViewer"), root, navigator)
    , pager_(new PhotoPager(urls, this))
    , close_(makeViewerCloseButton(this)) {
    setObjectName(QStringLiteral("photoViewer"));
    setScrimColor(Qt::black);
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
    // The size must be settled before this. In a window 800 wide, a button 40 wide lands at x =
    // 748, twelve pixels from the right edge.
    close_->move(width() - close_->width() - 12, 12);
    // The pager is a sibling that fills the window, so the button has to stay above it.
    close_->raise();
}

} // namespace qv
