#pragma once

#include "core/models/base_result.h"
#include "core/state/provider.h"
#include "features/equipment_maintenance/model/em_room_model.h"
#include "features/equipment_maintenance/providers/em_async_holder.h"

#include <QCoroTask>

namespace qv {

// One room the list screen selected, with its delete. At first the empty record.
class EquipmentRoomEdit : public EmAsyncHolder<EmRoomModel> {
public:
    EquipmentRoomEdit();

    // Sends the id as a JSON string. A refused reply gives the empty record carrying the reply's
    // result; a reply without a readable first row gives the error state.
    QCoro::Task<> recordSelect(QString id);
    // Sends the id as a JSON number; the reply's result as it came.
    QCoro::Task<BaseResult> deleteRoom(qint64 id);
};

inline const Provider<EquipmentRoomEdit> equipmentRoomEditProvider{
    "equipmentRoomEditProvider", [](ProviderContainer&) { return std::make_shared<EquipmentRoomEdit>(); },
    Lifetime::AutoDispose};

} // namespace qv
