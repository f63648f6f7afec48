#pragma once

#include "standin_backend/demo_procedure_handler.h"

namespace qv::standin {

// The cooler search over the rows of cooler.json: beef and bison by serial (whole carcasses and sides),
// pork and goat by carcass number. Each key given narrows the rows; an empty category matches all.
class DemoCooler : public DemoProcedureHandler {
public:
    explicit DemoCooler(const QDir& folder);

    bool serves(const QString& procedure) const override;
    StandinReply call(const QString& procedure, const ordered_json& parameters) override;

private:
    ordered_json rows_;
};

} // namespace qv::standin
