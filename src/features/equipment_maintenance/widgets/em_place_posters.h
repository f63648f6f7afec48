#pragma once

#include "features/equipment_maintenance/model/em_equipment_model.h"
#include "features/equipment_maintenance/model/em_room_model.h"
#include "features/equipment_maintenance/widgets/hover_poster.h"
#include "features/home/pages/page_descriptor.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

namespace qv {

// A room without equipment as a poster: its name, description, location and equipment count.
HoverPosterData emRoomPosterData(const EmRoomModel& room, std::function<void()> onTap);
// A piece of equipment as a poster: brand and model under the name, its identifying details.
HoverPosterData emEquipmentPosterData(const EmEquipmentModel& equipment, std::function<void()> onTap);

// Opens a room or an equipment page after reading the record again by id, one at a time. The
// loading overlay shows while the reply is awaited and is gone before anything else happens; a
// refused reply opens nothing, and a reply that does not give a record fails the task (so that the
// uncaught-error handler logs it). Nothing opens once the opener is gone.
class EmRecordOpener : public QObject {
    Q_OBJECT
public:
    explicit EmRecordOpener(QWidget* owner);

    // Starts the re-read and the open in qv::spawn; a call while one is under way does nothing.
    void openRoom(qint64 roomId, const PageDescriptor& returnPage);
    void openEquipment(qint64 equipmentId, const PageDescriptor& returnPage);
    bool isBusy() const { return busy_; }

private:
    QCoro::Task<> runOpenRoom(qint64 roomId, PageDescriptor returnPage);
    QCoro::Task<> runOpenEquipment(qint64 equipmentId, PageDescriptor returnPage);

    QPointer<QWidget> owner_;
    bool busy_ = false;
};

} // namespace qv
