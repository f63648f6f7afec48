/*
 * Writes the edited schedule as compact JSON, sends it as an update and keeps just the result part
 * of the reply.
 */
#include "features/equipment_maintenance/providers/pm_schedule_update.h"

#include "features/equipment_maintenance/data/em_pm_schedule_service.h"
#include "features/equipment_maintenance/providers/em_rows.h"

namespace qv {

QCoro::Task<BaseResult> PmScheduleUpdate::update(EmPMScheduleModel schedule) {
    const auto service = std::make_shared<EmPMScheduleService>();
    try {
        // toJson() runs inside the try, so its exceptions become a result as well.
        co_return (co_await service->pmScheduleUpdate(json::writeCompactText(schedule.toJson()))).bresp;
    } catch (const std::exception& e) {
        co_return unexpectedResult(e);
    }
}

} // namespace qv
