#pragma once

#include "core/models/api_result.h"
#include "core/state/notifier_base.h"
#include "core/state/provider.h"
#include "features/equipment_maintenance/model/em_work_order_model.h"

#include <QCoroTask>

namespace qv {

// Deletes work orders; holds nothing between calls.
class WorkOrderDelete : public NotifierBase {
public:
    WorkOrderDelete() = default;

    // Sends {"id": id}; the reply's result; anything thrown becomes status 0 "EX-9999" with its text.
    QCoro::Task<BaseResult> deleteWorkOrder(qint64 id);
};

inline const Provider<WorkOrderDelete> workOrderDeleteProvider{
    "workOrderDeleteProvider", [](ProviderContainer&) { return std::make_shared<WorkOrderDelete>(); },
    Lifetime::AutoDispose};

} // namespace qv
