/*
 * Answers a client's POST requests from JSON files that the constructor reads once. answer() picks
 * the method by route: some routes are served without looking at the body, the other sign-in
 * routes need a JSON object in it. A successful sign-in puts a new token into sessions_ and
 * logout() takes it out again. Stored procedures go to the first handler that serves the name, and
 * otherwise to the fixed rows of procedures.json. A request it does not serve gives nullopt, so
 * the caller can tell it from a refusal.
 */
#include "standin_backend/demo_backend.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <stdexcept>

namespace qv::standin {
namespace {

// Shared by the checks of the PIN sign-in, so the reply does not tell an unknown ID from a wrong
// PIN.
const QString kBadSignIn = QStringLiteral("Invalid Mobile ID or PIN.");

// Gives nullopt for broken text and also for valid JSON that is no object, such as "[1]"; callers
// need not tell the two apart.
std::optional<ordered_json> parseObject(const QByteArray& text) {
    try {
        ordered_json value = qv::json::parse(text);
        if (value.is_object()) {
            return value;
        }
    } catch (const JsonReadError&) {
    }
    return std::nullopt;
}

// Lets a field be written as text or as a whole number: "1001" and 1001 both give "1001". A
// missing key, null, a boolean or a fraction gives an empty text, so callers test for empty and
// not for errors.
QString textOrNumberOf(const ordered_json& obj, std::string_view key) {
    const ordered_json* value = qv::json::find(obj, key);
    if (!value) {
        return {};
    }
    if (value->is_string()) {
        return QString::fromStdString(value->get<std::string>());
    }
    return value->is_number_integer() ? QString::number(value->get<qint64>()) : QString();
}

// " 1001 " gives 1001 and "007" gives 7; empty text, "12a" or a number beyond 64 bits gives
// nullopt.
std::optional<qint64> decimal(const QString& text) {
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok);
    return ok ? std::optional(number) : std::nullopt;
}

// The user the stored-procedure envelope names; 0 when nobody is signed in or it names none.
qint64 loginIdOf(const RecordedRequest& request) {
    const std::optional<ordered_json> inner = parseObject(request.jsonParameter.toUtf8());
    return inner ? decimal(textOrNumberOf(*inner, "LoginID")).value_or(0) : 0;
}

QString newSessionToken() {
    // Can start uninitialised because all 16 bytes are overwritten: fillRange() counts in 32-bit
    // words, 16 / 4 = 4. In hex the token has 32 characters.
    QByteArray bytes(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toHex());
}

// The user row as the sign-in replies carry it; the PIN never goes back out.
ordered_json userRow(const ordered_json& user, const QString& token) {
    ordered_json row = ordered_json::object();
    row["ID"] = qv::json::toInt(user, "ID");
    row["EmployeeID"] = qv::json::toText(user, "EmployeeID");
    row["FirstName"] = qv::json::toText(user, "FirstName");
    row["LastName"] = qv::json::toText(user, "LastName");
    row["Pin"] = "";
    row["ProfileCode"] = qv::json::toText(user, "ProfileCode");
    row["SessionToken"] = token;
    return row;
}

// A string value is taken as finished text and goes out without quotes; any other value is written
// as compact JSON.
QString jsonText(const ordered_json& value) {
    return value.is_string() ? QString::fromStdString(value.get<std::string>())
                             : qv::json::writeCompactText(value);
}

} // namespace

// Turns both an unreadable file and broken JSON into a runtime_error that names the file, so wrong
// demo data shows at construction and not at the first request.
ordered_json readDemoFile(const QDir& folder, const QString& name) {
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("demo data: cannot read " + file.fileName().toStdString());
    }
    try {
        return qv::json::parse(file.readAll());
    } catch (const JsonReadError& e) {
        throw std::runtime_error("demo data: " + name.toStdString() + ": " + e.what());
    }
}

DemoBackend::DemoBackend(const QString& folder, std::optional<PayloadCipher> cipher, bool plantSites)
    : cipher_(std::move(cipher)) {
    const QDir dir(folder);
    users_ = readDemoFile(dir, "users.json").at("users");
    domains_ = readDemoFile(dir, "domains.json");
    menuAccess_ = readDemoFile(dir, "menu_access.json");
    procedures_ = readDemoFile(dir, "procedures.json");
    // Later code looks up keys in these values and loops over the users, so their shape is checked
    // once here. domains_ is left out because it is only passed on as text.
    if (!users_.is_array() || !menuAccess_.is_object() || !procedures_.is_object()) {
        throw std::runtime_error("demo data: unexpected shape");
    }
    handlers_ = makeDemoProcedureHandlers(dir, plantSites);
}

DemoBackend::~DemoBackend() = default;

void DemoBackend::addProcedureHandler(std::unique_ptr<DemoProcedureHandler> handler) {
    // Goes to the front because storedProcedure() stops at the first handler that serves a name:
    // one added later wins over those made in the constructor.
    handlers_.insert(handlers_.begin(), std::move(handler));
}

std::optional<StandinReply> DemoBackend::answer(const RecordedRequest& request) {
    if (request.method != "POST") {
        return std::nullopt;
    }
    const QString& route = request.route;
    // This route and the next two come before the body is parsed, so they also answer when the
    // body is empty or no JSON object.
    if (route == "/DAService/PostData") {
        return storedProcedure(request);
    }
    if (route == "/Authenticate/ConnectionCheck") {
        return StandinReply::json(replyEnvelope(1, "SUCCESS", "Connection successful", ""));
    }
    if (route == "/Authenticate/DomainList") {
        return StandinReply::success(jsonText(domains_));
    }
    const std::optional<ordered_json> body = parseObject(request.body);
    if (!body) {
        // Under /Authenticate/ a bad body is answered with 400, even for a route not listed below;
        // elsewhere the request counts as not served.
        return route.startsWith("/Authenticate/")
                   ? std::optional(StandinReply::text("body is no JSON object", 400))
                   : std::nullopt;
    }
    // Routes are compared exactly, including the slash at the end that some of them have and
    // others do not.
    if (route == "/Authenticate/Login/") {
        return pinLogin(*body);
    }
    if (route == "/Authenticate/DomainLogin") {
        return domainLogin(*body);
    }
    if (route == "/Authenticate/ProfileMenuAccess/") {
        return menuAccess(*body);
    }
    if (route == "/Authenticate/Logout") {
        return logout(*body);
    }
    return std::nullopt;
}

// Compares numbers and not text, so "01001" in the file matches 1001; a user without a readable
// number matches none. The pointer leads into users_ and holds only as long as that is unchanged.
const ordered_json* DemoBackend::userWithEmployeeNumber(qint64 number) const {
    for (const ordered_json& user : users_) {
        if (decimal(textOrNumberOf(user, "EmployeeID")) == number) {
            return &user;
        }
    }
    return nullptr;
}

// The PIN field is "<number>:<PIN>:<number>" enciphered; the typed ID must be the same number.
StandinReply DemoBackend::pinLogin(const ordered_json& body) {
    if (!cipher_) {
        return StandinReply::failure("AUTH-002", "The stand-in has no cipher configuration.");
    }
    const std::optional<qint64> number = decimal(textOrNumberOf(body, "LoginID"));
    const std::optional<QString> field = cipher_->tryDecrypt(textOrNumberOf(body, "Pin"));
    if (!number || !field) {
        return StandinReply::failure("AUTH-001", kBadSignIn);
    }
    // For "1001:2468:1001" first is 4 and last is 9, so the PIN is the 9 - 4 - 1 = 4 characters
    // from position 5. Taking the outermost colons lets a PIN contain one itself.
    const qsizetype first = field->indexOf(':');
    const qsizetype last = field->lastIndexOf(':');
    const ordered_json* user = userWithEmployeeNumber(*number);
    // An unknown user gets an empty PIN, and an empty PIN is refused below; that is what keeps
    // *user from being read through a null pointer at the end.
    const QString pin = user ? textOrNumberOf(*user, "pin") : QString();
    // No colon gives first = -1 and a single one gives first == last; both are refused before the
    // parts are compared. The number on each side must be in plain decimal form, as
    // QString::number() writes it.
    if (first < 0 || first == last || field->left(first) != QString::number(*number) ||
        field->mid(last + 1) != QString::number(*number) || pin.isEmpty() ||
        pin != field->mid(first + 1, last - first - 1)) {
        return StandinReply::failure("AUTH-001", kBadSignIn);
    }
    return signIn(*user);
}

StandinReply DemoBackend::domainLogin(const ordered_json& body) {
    const QString login = textOrNumberOf(body, "LoginID");
    for (const ordered_json& user : users_) {
        // An empty login is ruled out first, or it would match a user who has no userName. Case is
        // ignored for the name only; password and domain must match exactly.
        if (!login.isEmpty() && textOrNumberOf(user, "userName").compare(login, Qt::CaseInsensitive) == 0 &&
            textOrNumberOf(user, "password") == textOrNumberOf(body, "Password") &&
            textOrNumberOf(user, "domain") == textOrNumberOf(body, "Domain")) {
            return signIn(user);
        }
    }
    return StandinReply::failure("AUTH-001", "Invalid user name, password or domain.");
}

StandinReply DemoBackend::signIn(const ordered_json& user) {
    const QString token = newSessionToken();
    // Keyed by token and not by user, so one user can hold several sessions, each ended by its own
    // logout.
    sessions_.insert(token, qv::json::toInt(user, "ID"));
    ordered_json rows = ordered_json::array();
    rows.push_back(userRow(user, token));
    return StandinReply::success(qv::json::writeCompactText(rows));
}

StandinReply DemoBackend::menuAccess(const ordered_json& body) const {
    // JSONString is JSON inside a JSON string, so it needs a second parse. If it is missing, the
    // text is empty and ends in the same API-400.
    const std::optional<ordered_json> parameters = parseObject(textOrNumberOf(body, "JSONString").toUtf8());
    if (!parameters) {
        return StandinReply::failure("API-400", "JSONString is no JSON object.");
    }
    const QString profile = textOrNumberOf(*parameters, "ProfileCode");
    const QString category = textOrNumberOf(*parameters, "MenuCategoryCode");
    ordered_json rows = ordered_json::array();
    const ordered_json* rights = qv::json::find(menuAccess_.at("profiles"), profile.toStdString());
    const ordered_json* exceptions = qv::json::find(menuAccess_, "codeRights");
    // An unknown profile has no rights and loops over an empty array, so the reply is a success
    // with no rows and not a failure.
    for (const ordered_json& code : rights ? menuAccess_.at("menuCodes") : ordered_json::array()) {
        const QString menuCode = QString::fromStdString(code.get<std::string>());
        // The category is a prefix of the menu code; left empty, it lets all codes through.
        if (!category.isEmpty() && !menuCode.startsWith(category)) {
            continue;
        }
        ordered_json row = ordered_json::object();
        row["ProfileCode"] = profile;
        row["MenuCode"] = menuCode;
        row["MenuCategCode"] = menuCode.left(3);
        for (const auto& [flag, value] : rights->items()) {
            row[flag] = value;
        }
        // A profile may differ on single codes ("codeRights": profile -> code -> flags).
        if (const ordered_json* own = exceptions ? qv::json::find(*exceptions, profile.toStdString()) : nullptr) {
            if (const ordered_json* flags = qv::json::find(*own, code.get<std::string>())) {
                for (const auto& [flag, value] : flags->items()) {
                    // Runs after the profile's general flags are set, so a value given for this
                    // code replaces the general one, and flags not named here keep theirs.
                    row[flag] = value;
                }
            }
        }
        rows.push_back(std::move(row));
    }
    return StandinReply::success(qv::json::writeCompactText(rows));
}

StandinReply DemoBackend::logout(const ordered_json& body) {
    // remove() also tells whether the token was there, so a second logout with the same token gets
    // AUTH-003.
    if (!sessions_.remove(textOrNumberOf(body, "SessionToken"))) {
        return StandinReply::failure("AUTH-003", "No active session for this token.");
    }
    return StandinReply::json(replyEnvelope(1, "SUCCESS", "Logged out", ""));
}

StandinReply DemoBackend::storedProcedure(const RecordedRequest& request) {
    if (!request.envelopeDecoded) {
        return StandinReply::text("not a stored-procedure request", 400);
    }
    for (const std::unique_ptr<DemoProcedureHandler>& handler : handlers_) {
        if (!handler->serves(request.procedure)) {
            continue;
        }
        // A call without parameters sends no JSONString at all.
        ordered_json parameters = ordered_json::object();
        if (!request.jsonString.isEmpty()) {
            try {
                // Any valid JSON is accepted here, not just an object; its shape is left to the
                // handler.
                parameters = qv::json::parse(request.jsonString);
            } catch (const JsonReadError&) {
                return StandinReply::failure("API-400", "JSONString is no JSON.");
            }
        }
        return handler->callAt(request.procedure, parameters, loginIdOf(request), request.header("Host"));
    }
    // Reached when no handler serves the name. The fixed rows are the same for each call, as the
    // parameters are not looked at here.
    const ordered_json* rows = qv::json::find(procedures_, request.procedure.toStdString());
    if (!rows) {
        return StandinReply::failure("SP-404", "Unknown stored procedure " + request.procedure + ".");
    }
    return StandinReply::success(jsonText(*rows));
}

} // namespace qv::standin
