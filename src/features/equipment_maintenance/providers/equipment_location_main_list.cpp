/*
 * Gives the base list its page size, procedure name and request, and inserts locations without
 * touching the list.
 */
#include "features/equipment_maintenance/providers/equipment_location_main_list.h"

namespace qv {

EquipmentLocationMainList::EquipmentLocationMainList()
    : PaginatedListNotifier<EmLocationModel>(kPageSize, EmLocationService::kListProcedure) {}

QCoro::Task<ApiResult> EquipmentLocationMainList::fetch(QString jsonText) {
    // The local copy keeps the service until the reply is in, even if the list ends first.
    const std::shared_ptr<EmLocationService> service = service_;
    co_return co_await service->getEMLocationListSelect(std::move(jsonText));
}

QCoro::Task<BaseResult> EquipmentLocationMainList::saveLocation(QString json) {
    const auto service = std::make_shared<EmLocationService>();
    co_return (co_await service->emLocationInsert(std::move(json))).bresp;
}

} // namespace qv
