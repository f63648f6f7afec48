#pragma once

#include <QWidget>

namespace qv {

class ModuleCardGrid;

// The maintenance module's home page: "Main Menu" and the module's five sub-menu tiles, shown to
// everyone who reaches the page, then "Maintenance Schedule" (the quick work-order form) for those
// who may create work orders. Made, it notes itself as the module page chosen last.
class EquipmentMaintenance : public QWidget {
    Q_OBJECT
public:
    static constexpr int kCardMaxWidth = 160;
    static constexpr int kCardHeight = 140;
    static constexpr int kCardSpacing = 10;
    // 16 around the grid and 8 more around the page.
    static constexpr int kInset = 24;

    explicit EquipmentMaintenance(QWidget* parent = nullptr);

    ModuleCardGrid* cards() const { return grid_; }

private:
    ModuleCardGrid* grid_ = nullptr;
};

} // namespace qv
