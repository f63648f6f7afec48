#include "features/equipment_maintenance/providers/pm_schedule_all_list.h"

#include "features/equipment_maintenance/data/em_pm_schedule_service.h"
#include "features/equipment_maintenance/providers/em_rows.h"

namespace qv {

QCoro::Task<QList<EmPMScheduleModel>> PmScheduleAllList::build() {
    const auto service = std::make_shared<EmPMScheduleService>();
    co_return rowsOrFailure<EmPMScheduleModel>(co_await service->pmScheduleListSelect(allRowsRequest()),
                                               EmPMScheduleService::kListProcedure);
}

} // namespace qv
