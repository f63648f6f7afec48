#include "features/equipment_maintenance/providers/pm_schedule_by_equipment.h"

#include "features/equipment_maintenance/data/em_pm_schedule_service.h"
#include "features/equipment_maintenance/providers/em_rows.h"

namespace qv {

PmScheduleByEquipment::PmScheduleByEquipment(qint64 id)
    : id_(id) {}

QCoro::Task<QList<EmPMScheduleModel>> PmScheduleByEquipment::build() {
    ordered_json filter;
    filter["equipment_id"] = id_;
    const QString request = allRowsRequest(std::move(filter));
    const auto service = std::make_shared<EmPMScheduleService>();
    co_return rowsOrFailure<EmPMScheduleModel>(co_await service->pmScheduleListSelect(request),
                                               EmPMScheduleService::kListProcedure);
}

} // namespace qv
