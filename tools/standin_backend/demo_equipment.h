#pragma once

#include "standin_backend/demo_procedure_handler.h"

namespace qv::standin {

// The equipment registry's procedures over equipment.json (3 locations, 6 rooms, a dozen equipment),
// kept in memory for the run: the list matches "searchKey" in the name, brand and serial regardless of
// case, filters by "selectedLocation" and "selectedRoom" (0: all) and cuts the page to "paging_limit";
// an insert takes the next id, an update replaces its id, a delete removes it. Picture addresses point
// at the stand-in's own "/Images/".
class DemoEquipment : public DemoProcedureHandler {
public:
    explicit DemoEquipment(const QDir& folder);

    bool serves(const QString& procedure) const override;
    StandinReply call(const QString& procedure, const ordered_json& parameters) override;
    StandinReply callAt(const QString& procedure, const ordered_json& parameters, qint64 loginId,
                        const QByteArray& host) override;

private:
    StandinReply list(const ordered_json& parameters) const;
    StandinReply byId(const ordered_json& parameters) const;
    StandinReply insert(const ordered_json& parameters);
    StandinReply update(const ordered_json& parameters);
    StandinReply remove(const ordered_json& parameters);
    // The row as the back end sends it: names of its location and room, addresses on the stand-in.
    ordered_json reply(const ordered_json& row) const;
    std::optional<QString> placeProblem(const ordered_json& row) const;
    QString nameOf(const ordered_json& table, qint64 id) const;

    ordered_json locations_;
    ordered_json rooms_;
    ordered_json rows_;
    QString origin_; // "https://<host>" of the request being answered
};

} // namespace qv::standin
