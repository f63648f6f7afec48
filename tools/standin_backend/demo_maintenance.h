#pragma once

#include "standin_backend/demo_procedure_handler.h"

#include <optional>
#include <utility>
#include <vector>

namespace qv::standin {

// The maintenance procedures over maintenance.json (the locations and rooms the demo equipment names,
// a dozen PM schedules, 25 work orders), kept in memory for the run. Lists page by "paging_page" and
// "paging_limit", match "SearchKey" in names, codes, titles and numbers regardless of case and filter
// by "equipment_id"; schedules also by "Priority" and "RecurrenceType", in the order of "SortBy" and
// "SortDir"; an insert takes the next id (a work order without a number gets one), an update
// replaces its id, a delete removes it. A location or room name already held is refused.
class DemoMaintenance : public DemoProcedureHandler {
public:
    // With `plantSites`, maintenance_sites.json adds 23 locations, 25 rooms and 15 work orders, so the
    // program's lists have further pages; tests keep the small set.
    explicit DemoMaintenance(const QDir& folder, bool plantSites = false);

    bool serves(const QString& procedure) const override;
    StandinReply call(const QString& procedure, const ordered_json& parameters) override;

private:
    struct Table {
        const char* idKey;                   // "ID" or "id"
        const char* nameKey;                 // kept unique; nullptr: names may repeat
        QString duplicateMessage;            // the refusal of a name already held
        std::vector<const char*> searchKeys; // where "SearchKey" is looked for
        ordered_json rows = ordered_json::array();
    };
    enum class Kind { Location, Room, Schedule, WorkOrder };
    enum class Op { List, ById, Dropdown, Insert, Update, Delete };

    StandinReply list(const Table& table, const ordered_json& parameters) const;
    StandinReply byId(const Table& table, const ordered_json& parameters) const;
    StandinReply dropdown(const Table& table, const ordered_json& parameters) const;
    StandinReply insert(Table& table, ordered_json row);
    StandinReply update(Table& table, ordered_json row);
    StandinReply remove(Table& table, const ordered_json& parameters);
    // The row as the back end sends it, with the names and counts it joins in.
    ordered_json reply(const Table& table, const ordered_json& row) const;
    static std::optional<std::pair<Kind, Op>> route(const QString& procedure);
    Table& tableOf(Kind kind);
    static bool nameTaken(const Table& table, const ordered_json& row);

    Table locations_;
    Table rooms_;
    Table schedules_;
    Table workOrders_;
};

} // namespace qv::standin
