#pragma once

#include "core/models/api_result.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/equipment_maintenance/model/em_work_order_model.h"

#include <QCoroTask>

namespace qv {

// Inserts work orders for the create screen; its own record stays the empty one.
class WorkOrderAdd : public Notifier<EMWorkOrderModel> {
public:
    WorkOrderAdd()
        : Notifier<EMWorkOrderModel>(EMWorkOrderModel::empty()) {}

    // The reply's result; anything thrown becomes status 0 "EX-9999" with its text.
    QCoro::Task<BaseResult> save(EMWorkOrderModel workOrder);
};

inline const Provider<WorkOrderAdd> workOrderAddProvider{
    "workOrderAddProvider", [](ProviderContainer&) { return std::make_shared<WorkOrderAdd>(); },
    Lifetime::AutoDispose};

} // namespace qv
