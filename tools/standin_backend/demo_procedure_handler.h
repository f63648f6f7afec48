#pragma once

#include "core/json/json.h"
#include "standin_backend/standin_reply.h"

#include <QDir>
#include <QString>
#include <memory>
#include <string_view>
#include <vector>

namespace qv::standin {

// Stored procedures whose demo answers depend on what earlier calls did (an insert that a later list
// shows). A module of the demo keeps its rows in memory for the run, read from its own file of the
// demo folder; the demo back end asks the handlers before the fixed rows of procedures.json.
class DemoProcedureHandler {
public:
    virtual ~DemoProcedureHandler() = default;

    virtual bool serves(const QString& procedure) const = 0;
    // `parameters` is the procedure's JSON text, already parsed (any JSON value).
    virtual StandinReply call(const QString& procedure, const ordered_json& parameters) = 0;
    // The same with the user the request's envelope names ("LoginID", 0 for none), for answers that
    // depend on who asks.
    virtual StandinReply callAs(const QString& procedure, const ordered_json& parameters,
                                qint64 /*loginId*/) {
        return call(procedure, parameters);
    }
    // The same with the request's "Host" header, for answers that give addresses on the stand-in itself
    // (picture URLs).
    virtual StandinReply callAt(const QString& procedure, const ordered_json& parameters, qint64 loginId,
                                const QByteArray& /*host*/) {
        return callAs(procedure, parameters, loginId);
    }
};

// The stateful modules of the demo, each reading its file from `folder`; throws std::runtime_error
// when a file is missing or malformed. `plantSites`: the maintenance module's larger set of places.
std::vector<std::unique_ptr<DemoProcedureHandler>> makeDemoProcedureHandlers(const QDir& folder,
                                                                             bool plantSites = false);

// A JSON file of the demo folder; throws std::runtime_error naming the file.
ordered_json readDemoFile(const QDir& folder, const QString& name);

// The text at `key` of an object; empty when it is absent or not a text.
QString textOf(const ordered_json& object, std::string_view key);

} // namespace qv::standin
