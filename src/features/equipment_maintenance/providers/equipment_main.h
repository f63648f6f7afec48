#pragma once

#include "core/models/base_result.h"
#include "core/paging/paginated_list_notifier.h"
#include "core/state/provider.h"
#include "features/equipment_maintenance/data/iem_equipment_service.h"
#include "features/equipment_maintenance/providers/em_equipment_paginated_state.h"

#include <QCoroTask>
#include <memory>

namespace qv {

// The equipment list screen's first page of 20 rows, with the saves and the delete that the add, edit
// and detail screens call. Only the latest loadInitial may change the list: a slower reply of an
// earlier search is dropped. The saves hold their own service, so they finish and give their result
// when the list ends meanwhile.
class EquipmentMain : public PaginatedListNotifier<EmEquipmentModel, EmEquipmentPaginatedState> {
public:
    static constexpr int kPageSize = 20;
    static inline const QString kUnexpectedCode = QStringLiteral("EX-9999");
    static inline const QString kUnexpectedMessage =
        QStringLiteral("An error has occured while processing the request. Please try again later.");

    // Without a service, one of its own over the application's gateway.
    explicit EquipmentMain(std::shared_ptr<IEMEquipmentService> service = {});

    // Starts the unfiltered load on the next event-loop turn.
    void build() { startInitialLoad(); }
    // `json`: an object of "searchKey", "selectedLocation" and "selectedRoom"; the paging keys are
    // put in. Never fails: a failure ends as the state's error.
    QCoro::Task<> loadInitial(QString json);

    // Status 1 and 0 replies give their own result; anything else gives EX-9999.
    QCoro::Task<BaseResult> addEquipment(EmEquipmentModel record);
    QCoro::Task<BaseResult> updateEquipment(EmEquipmentModel record);
    // The reply's result, unchanged; the list is left as it is.
    QCoro::Task<BaseResult> deleteEquipment(qint64 id);

protected:
    QCoro::Task<ApiResult> fetch(QString jsonText) override;
    void addFixedParameters(ordered_json& params) const override;
    EmEquipmentPaginatedState initialState() const override;

private:
    using Save = QCoro::Task<ApiResult> (IEMEquipmentService::*)(QString);
    QCoro::Task<BaseResult> save(Save call, EmEquipmentModel record);

    std::shared_ptr<IEMEquipmentService> service_;
    EmEquipmentPaginatedState::Filters pending_;
};

// Ends when no screen watches it; a new one starts with an unfiltered load.
inline const Provider<EquipmentMain> equipmentMainProvider{"equipmentMainProvider",
                                                           [](ProviderContainer&) {
                                                               auto list = std::make_shared<EquipmentMain>();
                                                               list->build();
                                                               return list;
                                                           },
                                                           Lifetime::AutoDispose};

} // namespace qv
