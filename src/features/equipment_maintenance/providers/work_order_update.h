#pragma once

#include "core/models/api_result.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/equipment_maintenance/model/em_work_order_model.h"

#include <QCoroTask>

namespace qv {

// Updates work orders for the edit screen; its own record stays the empty one.
class WorkOrderUpdate : public Notifier<EMWorkOrderModel> {
public:
    WorkOrderUpdate()
        : Notifier<EMWorkOrderModel>(EMWorkOrderModel::empty()) {}

    // The reply's result; anything thrown becomes status 0 "EX-9999" with its text.
    QCoro::Task<BaseResult> update(EMWorkOrderModel workOrder);
};

inline const Provider<WorkOrderUpdate> workOrderUpdateProvider{
    "workOrderUpdateProvider", [](ProviderContainer&) { return std::make_shared<WorkOrderUpdate>(); },
    Lifetime::AutoDispose};

} // namespace qv
