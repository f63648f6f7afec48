/*
 * Ties the paged list to the schedule service: fetch passes the request text on unchanged and
 * returns the reply as it came.
 */
#include "features/equipment_maintenance/providers/pm_schedule_main_list.h"

namespace qv {

PmScheduleMainList::PmScheduleMainList()
    : PaginatedListNotifier<EmPMScheduleModel>(kPageSize, EmPMScheduleService::kListProcedure) {}

QCoro::Task<ApiResult> PmScheduleMainList::fetch(QString jsonText) {
    // The local copy keeps the service alive through the wait even if the list is destroyed
    // meanwhile.
    const std::shared_ptr<EmPMScheduleService> service = service_;
    co_return co_await service->pmScheduleListSelect(std::move(jsonText));
}

} // namespace qv
