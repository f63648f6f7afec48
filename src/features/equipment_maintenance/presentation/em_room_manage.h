#pragma once

#include "features/equipment_maintenance/model/em_room_model.h"
#include "features/equipment_maintenance/presentation/em_list_screen.h"
#include "features/equipment_maintenance/providers/equipment_room_main_list.h"
#include "features/home/pages/page_descriptor.h"

namespace qv {

// The maintenance module's rooms of every location, 20 a page: a grid, a list (from 700 wide beside
// the chosen room's panel) or a table, searched at every keystroke. The list view asks for the next
// page as its end comes near; grid and table show the pages loaded so far. A tap reads the room
// again and shows it in the panel or on its own page; an error on the way shows in a toast.
class EmRoomManage : public EmRecordListScreen<EmRoomModel, EquipmentRoomMainList> {
    Q_OBJECT
public:
    static inline const QString kViewModeKey = QStringLiteral("em_room_view_mode");
    static inline const QString kMenuCode = QStringLiteral("EQM_EM_ROOMS_MANAGE");

    explicit EmRoomManage(QWidget* parent = nullptr);

    static PageDescriptor descriptor();
    static QList<EmRoomModel> placeholderRecords();

protected:
    void loadMore() override;
    void openCreate() override;
    void open(const EmRoomModel& room, bool inPanel) override;
    QWidget* makePanel(std::function<void()> close) override;

private:
    QCoro::Task<> onTap(EmRoomModel room, bool inPanel);
};

} // namespace qv
