#pragma once

#include "core/models/base_result.h"
#include "core/paging/paginated_list_notifier.h"
#include "core/state/provider.h"
#include "features/equipment_maintenance/data/em_location_service.h"
#include "features/equipment_maintenance/model/em_location_model.h"

#include <memory>

namespace qv {

// The location list screen's locations: only the first 20 rows, the list has no further pages. A failure ends
// as the state's error: the back end's message for a refused reply, else the failure's text; the items stay
// empty.
class EquipmentLocationMainList : public PaginatedListNotifier<EmLocationModel> {
public:
    static constexpr int kPageSize = 20;

    EquipmentLocationMainList();

    // Starts the first load with "{}" on the next event-loop turn.
    void build() { startInitialLoad(); }
    // The record's JSON text; the reply's result as it came. Lists are left alone: screens reload.
    QCoro::Task<BaseResult> saveLocation(QString json);

protected:
    QCoro::Task<ApiResult> fetch(QString jsonText) override;

private:
    using PaginatedListNotifier::loadMore;

private:
    std::shared_ptr<EmLocationService> service_ = std::make_shared<EmLocationService>();
};

inline const Provider<EquipmentLocationMainList> equipmentLocationMainListProvider{
    "equipmentLocationMainListProvider",
    [](ProviderContainer&) {
        auto list = std::make_shared<EquipmentLocationMainList>();
        list->build();
        return list;
    },
    Lifetime::AutoDispose};

} // namespace qv
