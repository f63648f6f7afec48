#pragma once

#include "core/state/async_notifier.h"
#include "core/state/family.h"
#include "core/state/provider.h"
#include "features/equipment_maintenance/model/em_room_model.h"

#include <QList>

namespace qv {

// The rooms of one location, for its detail panel. Every room is fetched and filtered here.
// A refused reply gives an empty list; a reply or row that does not read makes the value an error.
class RoomsByLocation : public AsyncNotifier<QList<EmRoomModel>> {
public:
    explicit RoomsByLocation(qint64 id);

protected:
    QCoro::Task<QList<EmRoomModel>> build() override;

private:
    qint64 id_;
};

// One member per location id; all watchers of an id share one fetch, which ends with the last of them.
inline const Family<RoomsByLocation, qint64> roomsByLocationProvider{
    "roomsByLocationProvider",
    [](ProviderContainer&, const qint64& id) { return std::make_shared<RoomsByLocation>(id); },
    Lifetime::AutoDispose};

} // namespace qv
