#pragma once

#include "features/equipment_maintenance/model/em_location_model.h"
#include "features/equipment_maintenance/presentation/em_list_screen.h"
#include "features/equipment_maintenance/providers/equipment_location_main_list.h"
#include "features/home/pages/page_descriptor.h"

namespace qv {

class EmExpandableFab;

// The maintenance module's locations: the first 20 as a grid, a list (from 700 wide beside the chosen
// location's panel) or a table, searched by name at every keystroke. A tap reads the location again
// and shows it in the panel or on its own page; the action button leads to the equipment and room
// lists.
class EmLocationManage : public EmRecordListScreen<EmLocationModel, EquipmentLocationMainList> {
    Q_OBJECT
public:
    static inline const QString kViewModeKey = QStringLiteral("em_location_view_mode");
    static inline const QString kMenuCode = QStringLiteral("EQM_EM_LOCATION_MANAGE");

    explicit EmLocationManage(QWidget* parent = nullptr);

    static PageDescriptor descriptor();
    static QList<EmLocationModel> placeholderRecords();

    EmExpandableFab* actionButton() const { return fab_; }

protected:
    void openCreate() override;
    void open(const EmLocationModel& location, bool inPanel) override;
    QWidget* makePanel(std::function<void()> close) override;
    void placeOverlays() override;

private:
    QCoro::Task<> onTap(EmLocationModel location, bool inPanel);

    EmExpandableFab* fab_ = nullptr;
};

} // namespace qv
