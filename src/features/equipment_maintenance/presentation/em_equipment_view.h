#pragma once

#include "features/equipment_maintenance/model/em_equipment_model.h"
#include "features/home/pages/page_descriptor.h"

#include <QWidget>

namespace qv {

class EMBottomNavbar;
class EmEquipmentDetailPanel;

// The full page of one equipment: the module's app bar, the detail panel (its "Back" leads to the
// equipment list; "Edit" and a delete go to returnPage) and the module's bottom bar.
class EmEquipmentView : public QWidget {
    Q_OBJECT
public:
    EmEquipmentView(PageDescriptor returnPage, EmEquipmentModel equipment, QWidget* parent = nullptr);

    EmEquipmentDetailPanel* panel() const { return panel_; }
    EMBottomNavbar* bottomBar() const { return bar_; }

private:
    EmEquipmentDetailPanel* panel_;
    EMBottomNavbar* bar_;
};

} // namespace qv
