#pragma once

#include "core/state/async_notifier.h"
#include "core/state/family.h"
#include "features/equipment_maintenance/model/em_equipment_model.h"

#include <QList>

namespace qv {

// The back end's first 10 equipment of one room, for the location detail panel. A refused reply
// gives an empty list; a reply or row that does not read makes the value an error.
class TopEquipmentByRoom : public AsyncNotifier<QList<EmEquipmentModel>> {
public:
    static constexpr int kLimit = 10;

    explicit TopEquipmentByRoom(qint64 roomId);

protected:
    QCoro::Task<QList<EmEquipmentModel>> build() override;

private:
    qint64 roomId_;
};

// One member per room id; all watchers of an id share one fetch, which ends with the last of them.
inline const Family<TopEquipmentByRoom, qint64> topEquipmentByRoomProvider{
    "topEquipmentByRoomProvider",
    [](ProviderContainer&, const qint64& roomId) { return std::make_shared<TopEquipmentByRoom>(roomId); },
    Lifetime::AutoDispose};

} // namespace qv
