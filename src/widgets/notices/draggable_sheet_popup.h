#pragma once

#include "widgets/notices/modal_popup.h"

namespace qv {

class DraggableSheet;

struct DraggableSheetOptions {
    QWidget* content = nullptr; // taken over
    double initialFraction = 0.5;
    double minFraction = 0.25;
    double maxFraction = 1.0;
    QString routeName = QStringLiteral("draggableSheet");
};

// A modal sheet whose height the user drags between its minimum and maximum fractions.
class DraggableSheetPopup : public ModalPopup {
    Q_OBJECT
public:
    DraggableSheetPopup(DraggableSheetOptions spec, QWidget* root, Navigator* navigator);
    DraggableSheet* sheet() const { return sheet_; }

protected:
    QRect panelGeometry() const override;
    QWidget* panel() const override { return nullptr; } // the sheet follows the layer itself

private:
    DraggableSheet* sheet_;
};

} // namespace qv
