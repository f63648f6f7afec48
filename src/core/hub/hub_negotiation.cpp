/*
 * Builds the two URLs of the connection set-up and interprets the answer that comes between them.
 * The order is negotiateUrl, then fromResponse on the body received, then webSocketUrl with the
 * token found there. Nothing here touches the network. An answer that cannot lead to a text
 * WebSocket ends in HubError, so a returned HubNegotiation holds a non-empty token.
 */
#include "core/hub/hub_negotiation.h"

#include "core/hub/hub_error.h"
#include "core/json/json.h"

#include <QUrlQuery>

namespace qv {
namespace {

// A missing member and one that is not a string both give an empty text, so callers need only one
// check.
QString optionalText(const ordered_json& body, const char* key) {
    const ordered_json* value = json::find(body, key);
    return value != nullptr && value->is_string() ? QString::fromStdString(value->get<std::string>())
                                                  : QString();
}

// Null for a text that does not read (nor nests within the reader's limit).
ordered_json readAnswer(const QByteArray& body) {
    try {
        return json::parse(body);
    } catch (const JsonReadError&) {
        return nullptr;
    }
}

bool offersTextWebSockets(const ordered_json& body) {
    const ordered_json* transports = json::find(body, "availableTransports");
    if (transports == nullptr || !transports->is_array()) {
        return false;
    }
    for (const ordered_json& transport : *transports) {
        if (optionalText(transport, "transport") != QLatin1String("WebSockets")) {
            continue;
        }
        const ordered_json* formats = json::find(transport, "transferFormats");
        // The WebSockets entry must also list "Text", since the JSON records travel as text. An
        // entry with other formats only is passed over and the search goes on.
        if (formats != nullptr && formats->is_array() &&
            std::find(formats->begin(), formats->end(), ordered_json("Text")) != formats->end()) {
            return true;
        }
    }
    return false;
}

} // namespace

QUrl HubNegotiation::negotiateUrl(const QUrl& hubUrl) {
    QUrl url = hubUrl;
    QString path = url.path();
    // Both "/hub" and "/hub/" become "/hub/negotiate", without a doubled slash.
    if (!path.endsWith('/')) {
        path += '/';
    }
    url.setPath(path + QStringLiteral("negotiate"));
    // Starting from the URL's own query keeps its parameters: "?a=1" becomes
    // "?a=1&negotiateVersion=1".
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("negotiateVersion"), QStringLiteral("1"));
    url.setQuery(query);
    return url;
}

QUrl HubNegotiation::webSocketUrl(const QUrl& hubUrl, const QString& connectionToken) {
    QUrl url = hubUrl;
    // Only plain http maps to ws; any other scheme, https included, gets the encrypted wss.
    url.setScheme(url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) == 0
                      ? QStringLiteral("ws")
                      : QStringLiteral("wss"));
    QUrlQuery query(url);
    // The token is encoded beforehand because QUrlQuery leaves a plus sign as it is, and servers
    // commonly read that as a space. "a+b" goes out as "a%2Bb".
    query.addQueryItem(QStringLiteral("id"), QString::fromLatin1(QUrl::toPercentEncoding(connectionToken)));
    url.setQuery(query);
    return url;
}

HubNegotiation HubNegotiation::fromResponse(const QByteArray& body) {
    const ordered_json parsed = readAnswer(body);
    if (!parsed.is_object()) {
        throw HubError(QStringLiteral("The negotiate answer is not a JSON object."));
    }
    // Checked before the token and transports, so that the server's own reason is reported rather
    // than a complaint about what its answer lacks.
    if (const QString error = optionalText(parsed, "error"); !error.isEmpty()) {
        throw HubError(error);
    }
    HubNegotiation out;
    out.connectionId = optionalText(parsed, "connectionId");
    const ordered_json* version = json::find(parsed, "negotiateVersion");
    // From version 1 on, the token is separate from the connection id. With version 0 or none, the
    // id itself serves as the token.
    const bool tokenized = version != nullptr && version->is_number_integer() && version->get<qint64>() >= 1;
    out.connectionToken = tokenized ? optionalText(parsed, "connectionToken") : out.connectionId;
    if (out.connectionToken.isEmpty()) {
        throw HubError(QStringLiteral("The negotiate answer holds no connection token."));
    }
    if (!offersTextWebSockets(parsed)) {
        throw HubError(
            QStringLiteral("Unable to connect to the server with any of the available transports."));
    }
    return out;
}

} // namespace qv
