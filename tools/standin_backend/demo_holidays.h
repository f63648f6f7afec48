#pragma once

#include "standin_backend/demo_procedure_handler.h"

namespace qv::standin {

// The holiday calendar's procedures over the rows of holidays.json, kept in memory for the run:
// the list returns every row, an insert appends one with the next id, a delete removes its id.
class DemoHolidays : public DemoProcedureHandler {
public:
    explicit DemoHolidays(const QDir& folder);

    bool serves(const QString& procedure) const override;
    StandinReply call(const QString& procedure, const ordered_json& parameters) override;

private:
    StandinReply insert(const ordered_json& parameters);
    StandinReply remove(const ordered_json& parameters);

    ordered_json rows_;
};

} // namespace qv::standin
