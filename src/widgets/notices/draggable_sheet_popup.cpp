/*
 * Puts a DraggableSheet on a modal layer. The sheet sizes itself from the layer's height, so the
 * popup only reports the sheet's current geometry and never computes one.
 */
#include "widgets/notices/draggable_sheet_popup.h"

#include "widgets/notices/draggable_sheet.h"

namespace qv {

DraggableSheetPopup::DraggableSheetPopup(DraggableSheetOptions spec, QWidget* root, Navigator* navigator)
    : ModalPopup(spec.routeName, root, navigator)
    , sheet_(
          new DraggableSheet(spec.initialFraction, spec.minFraction, spec.maxFraction, spec.content, this)) {
    setObjectName(QStringLiteral("draggableSheetPopup"));
    show();
    raise();
    setFocus();
}

QRect DraggableSheetPopup::panelGeometry() const {
    return sheet_->geometry();
}

} // namespace qv
