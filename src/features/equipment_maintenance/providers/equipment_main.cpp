/*
 * Loads the equipment list through the paging base and sends the saves and the delete. loadInitial
 * puts the filters in pending_, from which initialState builds the loading state;
 * addFixedParameters and fetch are the base's hooks for the request. Add and update share save,
 * which turns an exception into a fixed result, while deleteEquipment lets it through to the
 * caller.
 */
#include "features/equipment_maintenance/providers/equipment_main.h"

#include "features/equipment_maintenance/data/em_equipment_service.h"

#include <QPointer>

namespace qv {

EquipmentMain::EquipmentMain(std::shared_ptr<IEMEquipmentService> service)
    : PaginatedListNotifier<EmEquipmentModel, EmEquipmentPaginatedState>(kPageSize,
                                                                         EMEquipmentService::kListProcedure)
    , service_(service ? std::move(service) : std::make_shared<EMEquipmentService>()) {}

// Not a coroutine itself, so pending_ is set during the call, before the base's task is made.
QCoro::Task<> EquipmentMain::loadInitial(QString json) {
    // initialState() reads these before the base's first suspension; a filter that does not read
    // fails the load in addFixedParameters().
    try {
        pending_ = EmEquipmentPaginatedState::filtersFromMap(json::parse(json));
    } catch (const std::exception&) {
        // Cleared so that the filters of an earlier search are not shown for this one.
        pending_ = {};
    }
    return PaginatedListNotifier::loadInitial(std::move(json));
}

EmEquipmentPaginatedState EquipmentMain::initialState() const {
    return EmEquipmentPaginatedState::loading(pending_);
}

void EquipmentMain::addFixedParameters(ordered_json& params) const {
    // The result is dropped: the call is here to throw on filters that do not read.
    EmEquipmentPaginatedState::filtersFromMap(params);
}

QCoro::Task<ApiResult> EquipmentMain::fetch(QString jsonText) {
    const std::shared_ptr<IEMEquipmentService> service = service_;
    co_return co_await service->equipmentListMainSelect(std::move(jsonText));
}

QCoro::Task<BaseResult> EquipmentMain::addEquipment(EmEquipmentModel record) {
    return save(&IEMEquipmentService::equipmentAdd, std::move(record));
}

QCoro::Task<BaseResult> EquipmentMain::updateEquipment(EmEquipmentModel record) {
    return save(&IEMEquipmentService::equipmentUpdate, std::move(record));
}

QCoro::Task<BaseResult> EquipmentMain::save(Save call, EmEquipmentModel record) {
    const BaseResult unexpected{0, kUnexpectedCode, kUnexpectedMessage};
    const std::shared_ptr<IEMEquipmentService> service = service_;
    set(std::make_shared<EmEquipmentPaginatedState>(EmEquipmentPaginatedState::loading()));
    try {
        // shared_ptr has no ->* operator, hence get(). The record is written inside the try, so an
        // exception there gives the unexpected result too.
        const ApiResult reply = co_await (service.get()->*call)(json::writeCompactText(record.toJson()));
        const qint64 status = reply.bresp.status;
        // Status 0 passes with its own message, while a status of 2 becomes EX-9999.
        co_return status == 1 || status == 0 ? reply.bresp : unexpected;
    } catch (const std::exception&) {
        co_return unexpected;
    }
}

QCoro::Task<BaseResult> EquipmentMain::deleteEquipment(qint64 id) {
    const std::shared_ptr<IEMEquipmentService> service = service_;
    ordered_json request;
    request["ID"] = id;
    const ApiResult reply = co_await service->equipmentDelete(json::writeCompactText(request));
    co_return reply.bresp;
}

} // namespace qv
