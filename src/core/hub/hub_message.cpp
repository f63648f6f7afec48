/*
 * Translates between JSON records and HubMessage values, and builds and checks the handshake that
 * precedes them. Incoming records go through fromJson, which reads the type first and then the
 * members that type needs, throwing HubError when one is missing or of the wrong kind. Outgoing
 * messages come from the factory functions and pass through toJson into encode, which adds the
 * separator. The handshake records carry no type, so HubHandshake reads them by its own rules.
 */
#include "core/hub/hub_message.h"

#include "core/hub/hub_error.h"

namespace qv {
namespace {

// For required members: a missing one and one that is not a string fail alike, with the key named
// in the error.
QString textOf(const ordered_json& record, const char* key) {
    const ordered_json* value = json::find(record, key);
    if (value == nullptr || !value->is_string()) {
        throw HubError(QStringLiteral("hub message without a text \"%1\"").arg(QLatin1String(key)));
    }
    return QString::fromStdString(value->get<std::string>());
}

// Absent and null both count as none, but a value of another kind still throws through textOf. So
// "error": null reads as no error, while "error": 5 is a broken message.
std::optional<QString> optionalTextOf(const ordered_json& record, const char* key) {
    const ordered_json* value = json::find(record, key);
    if (value == nullptr || value->is_null()) {
        return std::nullopt;
    }
    return textOf(record, key);
}

HubMessage::Type typeOf(const ordered_json& record) {
    const ordered_json* type = json::find(record, "type");
    if (type == nullptr || !type->is_number_integer()) {
        throw HubError(QStringLiteral("hub message without an integer \"type\""));
    }
    const auto value = type->get<qint64>();
    // The enumerators run from 1 to 7 without a gap, so after this check the cast below yields a
    // named type; 0 or 8 throws instead.
    if (value < 1 || value > 7) {
        throw HubError(QStringLiteral("hub message of unknown type %1").arg(value));
    }
    return static_cast<HubMessage::Type>(value);
}

// A member the message takes over: moved out, never copied (a copy recurses once per level).
ordered_json* memberOf(ordered_json& record, const char* key) {
    const auto it = record.find(key);
    return it == record.end() ? nullptr : &*it;
}

// A missing "arguments" counts as an empty list, while any other kind than an array is refused, so
// callers always get an array. The value is moved out of the record, so it can be taken only once.
ordered_json takeArguments(ordered_json& record) {
    ordered_json* arguments = memberOf(record, "arguments");
    if (arguments == nullptr) {
        return ordered_json::array();
    }
    if (!arguments->is_array()) {
        throw HubError(QStringLiteral("hub invocation whose \"arguments\" is no array"));
    }
    return std::move(*arguments);
}

} // namespace

HubMessage HubMessage::invocation(const QString& target, ordered_json arguments,
                                  std::optional<QString> invocationId) {
    HubMessage m;
    m.type = Type::Invocation;
    m.target = target;
    m.arguments = std::move(arguments);
    m.invocationId = std::move(invocationId);
    return m;
}

// Both result and error may be set here, but toJson writes the error alone in that case.
HubMessage HubMessage::completion(const QString& invocationId, std::optional<ordered_json> result,
                                  std::optional<QString> error) {
    HubMessage m;
    m.type = Type::Completion;
    m.invocationId = invocationId;
    m.result = std::move(result);
    m.error = std::move(error);
    return m;
}

// A default-constructed message is already a ping, because type starts as Type::Ping.
HubMessage HubMessage::ping() {
    return HubMessage{};
}

HubMessage HubMessage::close(std::optional<QString> error, bool allowReconnect) {
    HubMessage m;
    m.type = Type::Close;
    m.error = std::move(error);
    m.allowReconnect = allowReconnect;
    return m;
}

// The record is taken by value so that arguments and result can be moved out of it without
// touching a caller's copy. The type must be read first, since it decides which members are
// required.
HubMessage HubMessage::fromJson(ordered_json record) {
    if (!record.is_object()) {
        throw HubError(QStringLiteral("hub message that is no JSON object"));
    }
    HubMessage m;
    m.type = typeOf(record);
    switch (m.type) {
    case Type::Invocation:
    case Type::StreamInvocation:
        // The id is optional here, unlike in the cases below: without one the sender expects no
        // completion.
        m.invocationId = optionalTextOf(record, "invocationId");
        m.target = textOf(record, "target");
        m.arguments = takeArguments(record);
        break;
    case Type::Completion:
        m.invocationId = textOf(record, "invocationId");
        m.error = optionalTextOf(record, "error");
        // A "result" that is present but null still sets m.result, to a JSON null. A completion
        // without the member leaves it unset, so the two can be told apart.
        if (ordered_json* result = memberOf(record, "result")) {
            m.result = std::move(*result);
        }
        break;
    case Type::StreamItem:
    // Only the id is kept for these two types; other members of the record are not read.
    case Type::CancelInvocation:
        m.invocationId = textOf(record, "invocationId");
        break;
    case Type::Close: {
        m.error = optionalTextOf(record, "error");
        const ordered_json* allow = json::find(record, "allowReconnect");
        // Anything but a literal true counts as false, and a wrong kind does not throw, so
        // reconnecting needs the hub's explicit consent.
        m.allowReconnect = allow != nullptr && allow->is_boolean() && allow->get<bool>();
        break;
    }
    case Type::Ping:
        break;
    }
    return m;
}

// Writes only the members that belong to the type, so values set on the others do not reach the
// wire. "type" is inserted first and ordered_json keeps insertion order, so it also leads the
// text.
ordered_json HubMessage::toJson() const {
    ordered_json out = ordered_json::object();
    out["type"] = static_cast<int>(type);
    switch (type) {
    case Type::Invocation:
    case Type::StreamInvocation:
        if (invocationId) {
            out["invocationId"] = *invocationId;
        }
        out["target"] = target;
        out["arguments"] = arguments;
        break;
    case Type::Completion:
        // This type needs an id on the wire, so an unset one is written as an empty text rather
        // than left out.
        out["invocationId"] = invocationId.value_or(QString());
        if (error) {
            out["error"] = *error;
        } else if (result) {
            out["result"] = *result;
        }
        break;
    case Type::StreamItem:
    case Type::CancelInvocation:
        out["invocationId"] = invocationId.value_or(QString());
        break;
    case Type::Close:
        if (error) {
            out["error"] = *error;
        }
        // Written only when true, because fromJson reads a missing member as false.
        if (allowReconnect) {
            out["allowReconnect"] = true;
        }
        break;
    case Type::Ping:
        break;
    }
    return out;
}

QByteArray HubMessage::encode() const {
    // JSON escapes control characters inside strings, so the separator byte can only stand at the
    // end of the record.
    QByteArray out = QByteArray::fromStdString(json::writeCompact(toJson()));
    out.append(kRecordSeparator);
    return out;
}

QByteArray HubHandshake::request() {
    ordered_json out = ordered_json::object();
    out["protocol"] = "json";
    out["version"] = 1;
    return QByteArray::fromStdString(json::writeCompact(out)) + HubMessage::kRecordSeparator;
}

QByteArray HubHandshake::response(std::optional<QString> error) {
    ordered_json out = ordered_json::object();
    if (error) {
        out["error"] = *error;
    }
    return QByteArray::fromStdString(json::writeCompact(out)) + HubMessage::kRecordSeparator;
}

// Only "error" decides: {} gives none and means accepted, while {"error":"x"} gives "x". An
// "error" that is neither text nor null throws.
std::optional<QString> HubHandshake::readResponse(const ordered_json& record) {
    if (!record.is_object()) {
        throw HubError(QStringLiteral("handshake answer that is no JSON object"));
    }
    return optionalTextOf(record, "error");
}

// Reports a bad request as a returned text instead of throwing, so the caller can put it straight
// into response().
std::optional<QString> HubHandshake::readRequest(const ordered_json& record) {
    const ordered_json* protocol = json::find(record, "protocol");
    const ordered_json* version = json::find(record, "version");
    if (protocol == nullptr || !protocol->is_string() || version == nullptr ||
        !version->is_number_integer()) {
        return QStringLiteral("Handshake request is malformed.");
    }
    // Both must match: "json" with version 2 is refused with a text that names the two values
    // asked for.
    if (protocol->get<std::string>() != "json" || version->get<qint64>() != 1) {
        return QStringLiteral("The protocol '%1' version %2 is not supported.")
            .arg(QString::fromStdString(protocol->get<std::string>()))
            .arg(version->get<qint64>());
    }
    return std::nullopt;
}

} // namespace qv
