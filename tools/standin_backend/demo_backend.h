#pragma once

#include "core/json/json.h"
#include "core/crypto/payload_cipher.h"
#include "standin_backend/recorded_request.h"
#include "standin_backend/standin_reply.h"

#include <QHash>
#include <QString>
#include <optional>

namespace qv::standin {

// The demo data the stand-in serves when run as a program: sign-in (PIN, user name), domain list,
// connection check, menu rights, logout and fixed stored-procedure results, read from JSON files.
class DemoBackend {
public:
    // Reads users.json, domains.json, menu_access.json and procedures.json from `folder`; throws
    // std::runtime_error when one is missing or malformed. Without a cipher, PIN sign-in fails.
    DemoBackend(const QString& folder, std::optional<PayloadCipher> cipher);

    // The answer for a request, or nullopt for a path the demo does not serve.
    std::optional<StandinReply> answer(const RecordedRequest& request);

private:
    StandinReply pinLogin(const ordered_json& body);
    StandinReply domainLogin(const ordered_json& body);
    StandinReply menuAccess(const ordered_json& body) const;
    StandinReply logout(const ordered_json& body);
    StandinReply storedProcedure(const RecordedRequest& request) const;
    StandinReply signIn(const ordered_json& user);
    const ordered_json* userWithEmployeeNumber(qint64 number) const;

    std::optional<PayloadCipher> cipher_;
    ordered_json users_;
    ordered_json domains_;
    ordered_json menuAccess_;
    ordered_json procedures_;
    QHash<QString, qint64> sessions_; // session token -> user ID
};

} // namespace qv::standin
