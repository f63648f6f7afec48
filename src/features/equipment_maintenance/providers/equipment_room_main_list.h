#pragma once

#include "core/models/base_result.h"
#include "core/paging/paginated_list_notifier.h"
#include "core/state/provider.h"
#include "features/equipment_maintenance/data/em_room_service.h"
#include "features/equipment_maintenance/model/em_room_model.h"

#include <memory>

namespace qv {

// The room list screen's rooms, 20 a page. A failure ends as the state's error:
// the back end's message for a refused reply, else the failure's text; the items stay empty.
class EquipmentRoomMainList : public PaginatedListNotifier<EmRoomModel> {
public:
    static constexpr int kPageSize = 20;

    EquipmentRoomMainList();

    // Starts the first load with "{}" on the next event-loop turn.
    void build() { startInitialLoad(); }
    // The record's JSON text; the reply's result as it came. Lists are left alone: screens reload.
    QCoro::Task<BaseResult> saveRoom(QString json);
    // The record's JSON text; the reply's result as it came. Lists are left alone: screens reload.
    QCoro::Task<BaseResult> updateRoom(QString json);

protected:
    QCoro::Task<ApiResult> fetch(QString jsonText) override;

private:
    std::shared_ptr<EmRoomService> service_ = std::make_shared<EmRoomService>();
};

inline const Provider<EquipmentRoomMainList> equipmentRoomMainListProvider{
    "equipmentRoomMainListProvider",
    [](ProviderContainer&) {
        auto list = std::make_shared<EquipmentRoomMainList>();
        list->build();
        return list;
    },
    Lifetime::AutoDispose};

} // namespace qv
