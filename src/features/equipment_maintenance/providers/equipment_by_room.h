#pragma once

#include "core/state/async_notifier.h"
#include "core/state/family.h"
#include "features/equipment_maintenance/data/iem_equipment_service.h"
#include "features/equipment_maintenance/model/em_equipment_model.h"

#include <QList>
#include <memory>

namespace qv {

// Every equipment of one room, loaded once per creation. A rejected reply gives an empty list; a row
// that does not read makes the value an error.
class EquipmentByRoom : public AsyncNotifier<QList<EmEquipmentModel>> {
public:
    static constexpr int kPageSize = 100000;

    explicit EquipmentByRoom(qint64 roomId, std::shared_ptr<IEMEquipmentService> service = {});

protected:
    QCoro::Task<QList<EmEquipmentModel>> build() override;

private:
    qint64 roomId_;
    std::shared_ptr<IEMEquipmentService> service_;
};

// One provider per room id; it ends with the last panel that watches that room.
inline const Family<EquipmentByRoom, qint64> equipmentByRoomProvider{
    "equipmentByRoomProvider",
    [](ProviderContainer&, const qint64& roomId) { return std::make_shared<EquipmentByRoom>(roomId); },
    Lifetime::AutoDispose};

} // namespace qv
