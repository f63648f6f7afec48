/*
 * Writes a schedule as compact JSON, sends it through a service made for this one call and hands
 * back the whole reply.
 */
#include "features/equipment_maintenance/providers/pm_schedule_add.h"

#include "features/equipment_maintenance/data/em_pm_schedule_service.h"
#include "features/equipment_maintenance/providers/em_rows.h"

namespace qv {

QCoro::Task<ApiResult> PmScheduleAdd::save(EmPMScheduleModel schedule) {
    const auto service = std::make_shared<EmPMScheduleService>();
    try {
        // Writing the JSON is inside the try too, so a std::exception from toJson() also ends as a
        // result.
        co_return co_await service->pmScheduleInsert(json::writeCompactText(schedule.toJson()));
    } catch (const std::exception& e) {
        co_return ApiResult{unexpectedResult(e), QByteArray(), QString(), 0.0, false, 0};
    }
}

} // namespace qv
