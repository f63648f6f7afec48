#pragma once

#include "widgets/notices/modal_popup.h"

#include <QImage>

class QToolButton;

namespace qv {

class ElidedLabel;
class ZoomablePicture;

// The viewer of an image block: the picture over the whole window on black, zoomed by the wheel from
// half to six times its fitted size and panned by a drag, under a bar with the description and a
// close button. Escape closes it too; it changes nothing.
class PmImageViewerPopup : public ModalPopup {
    Q_OBJECT
public:
    static constexpr double kMinZoom = 0.5;
    static constexpr double kMaxZoom = 6.0;
    static constexpr int kBarHeight = 56;

    PmImageViewerPopup(const QImage& picture, const QString& description, QWidget* root, Navigator* navigator);

    ZoomablePicture* picture() const { return picture_; }
    // The description shown in the bar ("" when it is blank).
    QString description() const;

protected:
    QRect panelGeometry() const override { return rect(); }
    QWidget* panel() const override;
    void resizeEvent(QResizeEvent* event) override;

private:
    ZoomablePicture* picture_;
    ElidedLabel* description_;
    QToolButton* close_;
};

} // namespace qv
