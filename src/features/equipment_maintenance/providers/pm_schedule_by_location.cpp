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
    ApiResult reply = co_await service->pmScheduleListSelect(allRowsRequest());
    QList<EmPMScheduleModel> rows =
        co_await readRowsOrFailure<EmPMScheduleModel>(std::move(reply), EmPMScheduleService::kListProcedure);
    co_return rowsOfLocation(std::move(rows), id, &EmPMScheduleModel::locationID);
}

} // namespace qv
