/*
 * Thin adapters between the list screens and the record views. The panel functions build a detail
 * panel, moving `close` into it, and the page functions forward their arguments in the same order.
 */
#include "features/equipment_maintenance/presentation/em_list_panels.h"

#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/widgets/em_location_detail_panel.h"
#include "features/equipment_maintenance/widgets/em_room_detail_panel.h"

namespace qv {

QWidget* emLocationPanel(const EmLocationModel& location, const PageDescriptor& returnPage,
                         std::function<void()> close) {
    // The panel has no parent yet, so whoever receives it must place it in a widget tree or delete
    // it.
    return new EmLocationDetailPanel(location, returnPage, std::move(close), true);
}

PageDescriptor emLocationFullPage(const PageDescriptor& returnPage, const EmLocationModel& location) {
    return emLocationViewPage(returnPage, location);
}

QWidget* emRoomPanel(const EmRoomModel& room, const PageDescriptor& returnPage, std::function<void()> close) {
    return new EmRoomDetailPanel(room, returnPage, std::move(close), true);
}

PageDescriptor emRoomFullPage(const PageDescriptor& returnPage, const EmRoomModel& room) {
    return emRoomViewPage(returnPage, room);
}

} // namespace qv
