/*
 * Builds the stateful demo modules from one folder and provides the lookup that reads a text out
 * of a JSON object. The caller owns the returned handlers, and they stand in the order of the
 * push_back calls.
 */
#include "standin_backend/demo_procedure_handler.h"

#include "standin_backend/demo_clients.h"
#include "standin_backend/demo_cooler.h"
#include "standin_backend/demo_equipment.h"
#include "standin_backend/demo_maintenance.h"
#include "standin_backend/demo_holidays.h"
#include "standin_backend/demo_store_orders.h"

namespace qv::standin {

std::vector<std::unique_ptr<DemoProcedureHandler>> makeDemoProcedureHandlers(const QDir& folder, bool plantSites) {
    std::vector<std::unique_ptr<DemoProcedureHandler>> handlers;
    handlers.push_back(std::make_unique<DemoHolidays>(folder));
    handlers.push_back(std::make_unique<DemoStoreOrders>(folder));
    handlers.push_back(std::make_unique<DemoClients>(folder));
    handlers.push_back(std::make_unique<DemoCooler>(folder));
    handlers.push_back(std::make_unique<DemoEquipment>(folder));
    handlers.push_back(std::make_unique<DemoMaintenance>(folder, plantSites));
    return handlers;
}

QString textOf(const ordered_json& object, std::string_view key) {
    // A key that holds null or a number gives the same empty text as an absent key, so callers
    // cannot tell these cases apart.
    const ordered_json* value = qv::json::find(object, key);
    return value && value->is_string() ? QString::fromStdString(value->get<std::string>()) : QString();
}

} // namespace qv::standin
