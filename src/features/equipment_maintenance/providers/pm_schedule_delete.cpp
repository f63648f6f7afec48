/*
 * Sends one delete request holding just the record's id, through a service that lives for this
 * call.
 */
#include "features/equipment_maintenance/providers/pm_schedule_delete.h"

#include "features/equipment_maintenance/data/em_pm_schedule_service.h"
#include "features/equipment_maintenance/providers/em_rows.h"

namespace qv {

QCoro::Task<BaseResult> PmScheduleDelete::deleteSchedule(qint64 id) {
    ordered_json request;
    request["id"] = id;
    const auto service = std::make_shared<EmPMScheduleService>();
    try {
        // The wait is inside the try, so a failure while the reply is pending also reaches the
        // catch.
        co_return (co_await service->pmScheduleDelete(json::writeCompactText(request))).bresp;
    } catch (const std::exception& e) {
        co_return unexpectedResult(e);
    }
}

} // namespace qv
