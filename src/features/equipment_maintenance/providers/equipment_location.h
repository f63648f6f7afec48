#pragma once

#include "core/models/base_result.h"
#include "core/state/provider.h"
#include "features/equipment_maintenance/model/em_location_model.h"
#include "features/equipment_maintenance/providers/em_async_holder.h"

#include <QCoroTask>

namespace qv {

// One location the list screen selected, with its update and delete. At first the empty record.
class EquipmentLocation : public EmAsyncHolder<EmLocationModel> {
public:
    EquipmentLocation();

    // Sends the id as a JSON string. A refused reply gives the empty record carrying the reply's
    // result; a reply without a readable first row gives the error state.
    QCoro::Task<> recordSelect(QString id);
    // The record's JSON text; the reply's result as it came.
    QCoro::Task<BaseResult> updateLocation(QString json);
    // Sends the id as a JSON number; the reply's result as it came.
    QCoro::Task<BaseResult> deleteLocation(qint64 id);
};

inline const Provider<EquipmentLocation> equipmentLocationProvider{
    "equipmentLocationProvider", [](ProviderContainer&) { return std::make_shared<EquipmentLocation>(); },
    Lifetime::AutoDispose};

} // namespace qv
