#pragma once

#include "standin_backend/demo_procedure_handler.h"

namespace qv::standin {

// The client register's procedures over the rows of clients.json, kept in memory for the run: the
// list matches the search text in the names regardless of case, filters by kind and pages; a save
// inserts (with the next id) or replaces; a delete removes its id.
class DemoClients : public DemoProcedureHandler {
public:
    explicit DemoClients(const QDir& folder);

    bool serves(const QString& procedure) const override;
    StandinReply call(const QString& procedure, const ordered_json& parameters) override;

private:
    StandinReply list(const ordered_json& parameters) const;
    StandinReply save(const ordered_json& parameters);
    StandinReply remove(const ordered_json& parameters);

    ordered_json rows_;
};

} // namespace qv::standin
