#pragma once

#include "core/state/watch.h"
#include "features/equipment_maintenance/model/em_equipment_model.h"
#include "features/equipment_maintenance/model/em_room_model.h"
#include "features/equipment_maintenance/widgets/em_equipment_detail_panel.h"
#include "features/equipment_maintenance/widgets/em_location_detail_panel.h"
#include "features/home/pages/page_descriptor.h"

#include <QCoroTask>
#include <QWidget>
#include <functional>

class QVBoxLayout;

namespace qv {

class EmRecordOpener;
class EquipmentByRoom;
class HoverScrollRow;

// All the equipment of one room as posters, or its empty or failure text.
class EmRoomEquipmentsSection : public EmSectionBody {
    Q_OBJECT
public:
    EmRoomEquipmentsSection(qint64 roomId, PageDescriptor returnPage, EmRecordOpener* opener,
                            QWidget* parent = nullptr);

    // The posters' row, nullptr while loading, failed or empty.
    HoverScrollRow* posterRow() const;

private:
    void render();

    PageDescriptor returnPage_;
    EmRecordOpener* opener_;
    QList<EmEquipmentModel> equipment_;
    Watch<EquipmentByRoom> watch_;
};

// One room for reading: the action bar (by the rights on "EQM_EM_ROOMS_MANAGE"), its pictures and
// details and all its equipment. Hosted beside the room list (embedded, with the host's close
// action) or as the body of EmRoomView. returnPage is shown by "Back" and after a delete and handed
// to every page opened from here; a null one stands for a new room list.
class EmRoomDetailPanel : public EmPlaceDetailPanel {
    Q_OBJECT
public:
    EmRoomDetailPanel(EmRoomModel room, PageDescriptor returnPage = {}, std::function<void()> onClose = {},
                      bool embedded = false, QWidget* parent = nullptr);

    const EmRoomModel& room() const { return room_; }
    EmRoomEquipmentsSection* equipmentsSection() const { return equipments_; }

protected:
    QCoro::Task<BaseResult> sendDelete() override;

private:
    EmRoomModel room_;
    EmRoomEquipmentsSection* equipments_ = nullptr;
};

} // namespace qv
