/*
 * Asks for all schedules in one unfiltered request, then reads the reply into rows.
 */
#include "features/equipment_maintenance/providers/pm_schedule_all_list.h"

#include "features/equipment_maintenance/data/em_pm_schedule_service.h"
#include "features/equipment_maintenance/providers/em_rows.h"

namespace qv {

QCoro::Task<QList<EmPMScheduleModel>> PmScheduleAllList::build() {
    const auto service = std::make_shared<EmPMScheduleService>();
    ApiResult reply = co_await service->pmScheduleListSelect(allRowsRequest());
    // Nothing is caught here: an exception from the request or the reading leaves through the task
    // to whoever awaits it.
    QList<EmPMScheduleModel> rows =
        co_await readRowsOrFailure<EmPMScheduleModel>(std::move(reply), EmPMScheduleService::kListProcedure);
    co_return rows;
}

} // namespace qv
