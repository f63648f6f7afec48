#pragma once

#include "core/json/json.h"
#include "core/crypto/payload_cipher.h"
#include "standin_backend/demo_procedure_handler.h"
#include "standin_backend/recorded_request.h"
#include "standin_backend/standin_reply.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace qv::standin {

// The demo data the stand-in serves when run as a program: sign-in (PIN, user name), domain list,
// connection check, menu rights, logout, the stored procedures of the stateful demo modules and fixed
// stored-procedure results, read from JSON files.
class DemoBackend {
public:
    // Reads users.json, domains.json, menu_access.json, procedures.json and the files of the demo
    // modules from `folder`; throws std::runtime_error when one is missing or malformed. Without a
    // cipher, PIN sign-in fails. `plantSites`: the maintenance module's larger set of places (the
    // program's, not the tests').
    DemoBackend(const QString& folder, std::optional<PayloadCipher> cipher, bool plantSites = false);
    ~DemoBackend();

    // Asked before the modules and the fixed rows, the latest added first.
    void addProcedureHandler(std::unique_ptr<DemoProcedureHandler> handler);

    // The answer for a request, or nullopt for a path the demo does not serve.
    std::optional<StandinReply> answer(const RecordedRequest& request);

private:
    StandinReply pinLogin(const ordered_json& body);
    StandinReply domainLogin(const ordered_json& body);
    StandinReply menuAccess(const ordered_json& body) const;
    StandinReply logout(const ordered_json& body);
    StandinReply storedProcedure(const RecordedRequest& request);
    StandinReply signIn(const ordered_json& user);
    const ordered_json* userWithEmployeeNumber(qint64 number) const;

    std::optional<PayloadCipher> cipher_;
    ordered_json users_;
    ordered_json domains_;
    ordered_json menuAccess_;
    ordered_json procedures_;
    std::vector<std::unique_ptr<DemoProcedureHandler>> handlers_;
    QHash<QString, qint64> sessions_; // session token -> user ID
};

} // namespace qv::standin
