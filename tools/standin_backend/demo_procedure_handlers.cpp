#include "standin_backend/demo_procedure_handler.h"

#include "standin_backend/demo_holidays.h"

namespace qv::standin {

std::vector<std::unique_ptr<DemoProcedureHandler>> makeDemoProcedureHandlers(const QDir& folder) {
    std::vector<std::unique_ptr<DemoProcedureHandler>> handlers;
    handlers.push_back(std::make_unique<DemoHolidays>(folder));
    return handlers;
}

} // namespace qv::standin
