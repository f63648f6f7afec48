#pragma once

#include "core/models/base_result.h"
#include "core/paging/paginated_list_notifier.h"
#include "core/state/provider.h"
#include "features/equipment_maintenance/data/em_pm_schedule_service.h"
#include "features/equipment_maintenance/model/em_pm_schedule_model.h"

#include <memory>

namespace qv {

// The schedule list screen's schedules, 20 a page. A failure ends as the state's error:
// the back end's message for a refused reply, else the failure's text; the items stay empty.
class PmScheduleMainList : public PaginatedListNotifier<EmPMScheduleModel> {
public:
    static constexpr int kPageSize = 20;

    PmScheduleMainList();

    // Starts the first load with "{}" on the next event-loop turn.
    void build() { startInitialLoad(); }

protected:
    QCoro::Task<ApiResult> fetch(QString jsonText) override;

private:
    std::shared_ptr<EmPMScheduleService> service_ = std::make_shared<EmPMScheduleService>();
};

inline const Provider<PmScheduleMainList> pmScheduleMainListProvider{
    "pmScheduleMainListProvider",
    [](ProviderContainer&) {
        auto list = std::make_shared<PmScheduleMainList>();
        list->build();
        return list;
    },
    Lifetime::AutoDispose};

} // namespace qv
