#pragma once

#include "core/models/base_result.h"
#include "core/paging/paginated_list_notifier.h"
#include "core/state/provider.h"
#include "features/equipment_maintenance/data/em_work_order_service.h"
#include "features/equipment_maintenance/model/em_work_order_model.h"

#include <memory>

namespace qv {

// The work-order list screen's work orders, 20 a page. A failure ends as the state's error:
// the back end's message for a refused reply, else the failure's text; the items stay empty.
class WorkOrderMainList : public PaginatedListNotifier<EMWorkOrderModel> {
public:
    static constexpr int kPageSize = 20;

    WorkOrderMainList();

    // Starts the first load with "{}" on the next event-loop turn.
    void build() { startInitialLoad(); }

protected:
    QCoro::Task<ApiResult> fetch(QString jsonText) override;

private:
    std::shared_ptr<EMWorkOrderService> service_ = std::make_shared<EMWorkOrderService>();
};

inline const Provider<WorkOrderMainList> workOrderMainListProvider{
    "workOrderMainListProvider",
    [](ProviderContainer&) {
        auto list = std::make_shared<WorkOrderMainList>();
        list->build();
        return list;
    },
    Lifetime::AutoDispose};

} // namespace qv
