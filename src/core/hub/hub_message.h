#pragma once

#include "core/json/json.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace qv {

// One message of the JSON hub protocol. Only the members of its type are meaningful.
struct HubMessage {
    enum class Type {
        Invocation = 1,
        StreamItem = 2,
        Completion = 3,
        StreamInvocation = 4,
        CancelInvocation = 5,
        Ping = 6,
        Close = 7,
    };

    static constexpr char kRecordSeparator = '\x1e';

    Type type = Type::Ping;
    std::optional<QString> invocationId; // none: a call that expects no completion
    QString target;
    ordered_json arguments = ordered_json::array();
    std::optional<ordered_json> result; // a completion with a value
    std::optional<QString> error;       // a failed completion, or why the hub closes
    bool allowReconnect = false;

    static HubMessage invocation(const QString& target, ordered_json arguments,
                                 std::optional<QString> invocationId = std::nullopt);
    static HubMessage completion(const QString& invocationId, std::optional<ordered_json> result,
                                 std::optional<QString> error = std::nullopt);
    static HubMessage ping();
    static HubMessage close(std::optional<QString> error = std::nullopt, bool allowReconnect = false);

    // Throws HubError when the record is not a message of a known type with members of the right kinds.
    // Takes the record's arguments and result over: pass it with std::move where it is not needed after.
    static HubMessage fromJson(ordered_json record);
    ordered_json toJson() const;
    // The record as sent: compact JSON followed by the record separator.
    QByteArray encode() const;
};

// The handshake both ends exchange before any message.
struct HubHandshake {
    // What the client sends: {"protocol":"json","version":1} and the separator.
    static QByteArray request();
    // The server's answer: {} or {"error":"..."} and the separator.
    static QByteArray response(std::optional<QString> error = std::nullopt);
    // Reads the server's answer: none when accepted, else the reason. Throws HubError on a broken answer.
    static std::optional<QString> readResponse(const ordered_json& record);
    // Reads the client's request: none when it asks for JSON version 1, else the reason.
    static std::optional<QString> readRequest(const ordered_json& record);
};

} // namespace qv
