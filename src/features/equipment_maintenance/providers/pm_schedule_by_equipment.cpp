/*
 * Asks the back end for the schedules of one equipment and reads the reply into rows; the filter
 * travels in the request, so no row is sorted out here.
 */
#include "features/equipment_maintenance/providers/pm_schedule_by_equipment.h"

#include "features/equipment_maintenance/data/em_pm_schedule_service.h"
#include "features/equipment_maintenance/providers/em_rows.h"

namespace qv {

PmScheduleByEquipment::PmScheduleByEquipment(qint64 id)
    : id_(id) {}

QCoro::Task<QList<EmPMScheduleModel>> PmScheduleByEquipment::build() {
    ordered_json filter;
    // id_ is read before the first wait, so nothing of this object is needed once the reply comes.
    filter["equipment_id"] = id_;
    const QString request = allRowsRequest(std::move(filter));
    const auto service = std::make_shared<EmPMScheduleService>();
    ApiResult reply = co_await service->pmScheduleListSelect(request);
    QList<EmPMScheduleModel> rows =
        co_await readRowsOrFailure<EmPMScheduleModel>(std::move(reply), EmPMScheduleService::kListProcedure);
    co_return rows;
}

} // namespace qv
