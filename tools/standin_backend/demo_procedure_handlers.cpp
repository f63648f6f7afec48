#include "standin_backend/demo_procedure_handler.h"

namespace qv::standin {

std::vector<std::unique_ptr<DemoProcedureHandler>> makeDemoProcedureHandlers(const QDir&) {
    std::vector<std::unique_ptr<DemoProcedureHandler>> handlers;
    return handlers;
}

} // namespace qv::standin
