/*
 * Runs the location calls, each on a service made for that call and held by the coroutine until
 * the reply is in. recordSelect moves the state from loading to a record or an error; update and
 * delete hand back the reply's result and leave the state alone.
 */
#include "features/equipment_maintenance/providers/equipment_location.h"

#include "features/equipment_maintenance/data/em_location_service.h"

#include <QPointer>

namespace qv {

EquipmentLocation::EquipmentLocation()
    : EmAsyncHolder<EmLocationModel>(EmLocationModel::empty()) {}

QCoro::Task<> EquipmentLocation::recordSelect(QString id) {
    QPointer<EquipmentLocation> self(this);
    setState(state().toLoading());
    ordered_json request;
    request["ID"] = id;
    const auto service = std::make_shared<EmLocationService>();
    const ApiResult reply = co_await service->emLocationByIDSelect(json::writeCompactText(request));
    // The holder may have ended during the request; setState below would then run on a destroyed
    // object.
    if (!self) {
        co_return;
    }
    if (reply.bresp.status != 1) {
        EmLocationModel refused = EmLocationModel::empty();
        // The refusal counts as data, so a reader has to look at bresp to tell it from a found
        // record.
        refused.bresp = reply.bresp;
        setState(AsyncValue<EmLocationModel>::data(std::move(refused)));
        co_return;
    }
    try {
        const ordered_json rows = json::parse(reply.apiResponse);
        // An empty list "[]" is therefore an error, not a blank record.
        if (!rows.is_array() || rows.empty()) {
            throw JsonReadError("apiResponse", "expected a list with the record");
        }
        setState(AsyncValue<EmLocationModel>::data(
            EmLocationModel::fromJson(json::requireObject(rows.front(), "row"))));
    } catch (...) {
        setState(state().toError(std::current_exception()));
    }
}

QCoro::Task<BaseResult> EquipmentLocation::updateLocation(QString json) {
    const auto service = std::make_shared<EmLocationService>();
    co_return (co_await service->emLocationUpdate(std::move(json))).bresp;
}

QCoro::Task<BaseResult> EquipmentLocation::deleteLocation(qint64 id) {
    ordered_json request;
    request["ID"] = id;
    const auto service = std::make_shared<EmLocationService>();
    co_return (co_await service->emLocationDelete(json::writeCompactText(request))).bresp;
}

} // namespace qv
