#pragma once

#include "widgets/notices/modal_popup.h"

class QVBoxLayout;

namespace qv {

// A modal bottom sheet: content-fitted (at most 9/16 of the window's height, or the whole height
// when it may grow to it) or full-height. A fitted sheet follows its content's size.
// A tap on the scrim or a drag down of more than a third of its height dismisses it.
struct BottomSheetOptions {
    QWidget* content = nullptr; // taken over
    bool fullHeight = false;
    bool growToFullHeight = false;
    bool dismissible = true;
    bool enableDrag = true;
    // The content draws its own surface and handle; the sheet adds neither.
    bool transparentBackground = false;
    QString routeName = QStringLiteral("bottomSheet");
};

class BottomSheetPopup : public ModalPopup {
    Q_OBJECT
public:
    BottomSheetPopup(BottomSheetOptions spec, QWidget* root, Navigator* navigator);

    QWidget* content() const { return content_; }
    int dragOffset() const { return dragOffset_; }
    // Moves the sheet as a drag of that many pixels down would, then releases it.
    void dragBy(int dy);

protected:
    QRect panelGeometry() const override;
    QWidget* panel() const override { return sheet_; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The themed surface with its drag handle at the top of the column.
    void addSurface(QVBoxLayout* column);
    void release();
    int sheetHeight() const;

    QWidget* sheet_ = nullptr;
    QWidget* content_ = nullptr;
    bool fullHeight_ = false;
    bool growToFullHeight_ = false;
    bool enableDrag_ = true;
    int dragOffset_ = 0;
    int pressY_ = -1;
};

} // namespace qv
