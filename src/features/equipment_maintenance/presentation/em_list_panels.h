#pragma once

#include "features/equipment_maintenance/model/em_location_model.h"
#include "features/equipment_maintenance/model/em_room_model.h"
#include "features/home/pages/page_descriptor.h"

#include <functional>

class QWidget;

namespace qv {

// What the location and room lists embed and open: the record's detail panel beside the list (in
// its in-panel form, closing with `close`) and its full page, each returning to `returnPage`.
QWidget* emLocationPanel(const EmLocationModel& location, const PageDescriptor& returnPage,
                         std::function<void()> close);
PageDescriptor emLocationFullPage(const PageDescriptor& returnPage, const EmLocationModel& location);
QWidget* emRoomPanel(const EmRoomModel& room, const PageDescriptor& returnPage, std::function<void()> close);
PageDescriptor emRoomFullPage(const PageDescriptor& returnPage, const EmRoomModel& room);

} // namespace qv
