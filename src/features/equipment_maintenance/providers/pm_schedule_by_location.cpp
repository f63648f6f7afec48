#include "features/equipment_maintenance/providers/pm_schedule_by_location.h"

#include "features/equipment_maintenance/data/em_pm_schedule_service.h"
#include "features/equipment_maintenance/providers/em_rows.h"

namespace qv {

PmScheduleByLocation::PmScheduleByLocation(qint64 id)
    : id_(id) {}

QCoro::Task<QList<EmPMScheduleModel>> PmScheduleByLocation::build() {
    // The family may end while the reply is awaited: nothing of it is read after the wait.
    const qint64 id = id_;
    const auto service = std::make_shared<EmPMScheduleService>();
    co_return rowsOfLocation(
        rowsOrFailure<EmPMScheduleModel>(co_await service->pmScheduleListSelect(allRowsRequest()),
                                         EmPMScheduleService::kListProcedure),
        id, &EmPMScheduleModel::locationID);
}

} // namespace qv
