#pragma once

#include "widgets/notices/modal_popup.h"

#include <QStringList>

class QToolButton;

namespace qv {

class PhotoPager;

// The white close button of the full-screen viewers; a click finishes the popup without an answer.
QToolButton* makeViewerCloseButton(ModalPopup* viewer);

// The full-screen viewer: a pager over the pictures on a black backdrop that fills the window,
// closed by its close button or the back action (Escape).
class PhotoViewerPopup : public ModalPopup {
    Q_OBJECT
public:
    PhotoViewerPopup(const QStringList& urls, int startIndex, QWidget* root, Navigator* navigator);
    PhotoPager* pager() const { return pager_; }

protected:
    QRect panelGeometry() const override { return rect(); }
    QWidget* panel() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    PhotoPager* pager_;
    QToolButton* close_;
};

} // namespace qv
