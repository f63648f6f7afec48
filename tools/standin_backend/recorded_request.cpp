/*
 * Turns a parsed HTTP request into a record that tests can inspect and scripts can be matched
 * against. The target is cut into path and route, then the body is peeled in up to two layers of
 * JSON: the outer envelope and the request text inside it. A body that does not fit leaves the
 * decoded fields empty and is not an error, so each request can still be recorded with its raw
 * bytes.
 */
#include "standin_backend/recorded_request.h"

#include "core/json/json.h"

#include <QUrl>

namespace qv::standin {
namespace {

// Treats a value of another type like a missing one, so callers can read the result as a string
// without a type error.
const ordered_json* textAt(const ordered_json& obj, std::string_view key) {
    const ordered_json* value = qv::json::find(obj, key);
    return value && value->is_string() ? value : nullptr;
}

// The value paired with "@JSONString" in the "param" / "paramValue" lists.
const ordered_json* jsonStringParameter(const ordered_json& body) {
    const ordered_json* names = qv::json::find(body, "param");
    const ordered_json* values = qv::json::find(body, "paramValue");
    if (!names || !values || !names->is_array() || !values->is_array()) {
        return nullptr;
    }
    // The lists are paired by index and the shorter one sets the limit. With names ["@A",
    // "@JSONString"] and values ["1", "{}"] the result is "{}". The pointer refers into the body
    // passed in and is valid only while that lives.
    for (std::size_t i = 0; i < names->size() && i < values->size(); ++i) {
        if ((*names)[i] == "@JSONString" && (*values)[i].is_string()) {
            return &(*values)[i];
        }
    }
    return nullptr;
}

QString innerJsonString(const ordered_json& inner) {
    const ordered_json* text = textAt(inner, "JSONString");
    return text ? QString::fromStdString(text->get<std::string>()) : QString();
}

std::optional<ordered_json> tryParse(const QByteArray& text) {
    try {
        return qv::json::parse(text);
    } catch (const JsonReadError&) {
        return std::nullopt;
    }
}

void decodeBody(RecordedRequest& out) {
    const std::optional<ordered_json> body = tryParse(out.body);
    if (!body || !body->is_object()) {
        return;
    }
    const ordered_json* procedure = textAt(*body, "StoredProcedure");
    const ordered_json* parameter = jsonStringParameter(*body);
    if (procedure && parameter) {
        out.procedure = QString::fromStdString(procedure->get<std::string>());
        out.jsonParameter = QString::fromStdString(parameter->get<std::string>());
        // Set before the inner text is parsed: an envelope counts as decoded even if its parameter
        // is not JSON, and only jsonString then stays empty.
        out.envelopeDecoded = true;
        if (const auto inner = tryParse(out.jsonParameter.toUtf8()); inner && inner->is_object()) {
            out.jsonString = innerJsonString(*inner);
        }
        return;
    }
    out.jsonString = innerJsonString(*body);
}

// The prefix must end at a slash or at the end of the path. With "/MobileApi/api", the path
// "/MobileApi/api/X" gives "/X", "/MobileApi/apiX" stays whole, and the bare prefix gives an empty
// route.
QString routeBelow(const QString& path, const QString& apiPath) {
    if (!apiPath.isEmpty() && path.startsWith(apiPath) &&
        (path.size() == apiPath.size() || path.at(apiPath.size()) == '/')) {
        return path.mid(apiPath.size());
    }
    return path;
}

} // namespace

// An absent header and an empty one look the same here; hasHeader tells them apart.
QByteArray RecordedRequest::header(const QByteArray& name) const {
    return findHeader(headers, name).value_or(QByteArray());
}

bool RecordedRequest::hasHeader(const QByteArray& name) const {
    return findHeader(headers, name).has_value();
}

RecordedRequest RecordedRequest::fromHttp(const HttpRequest& request, const QString& apiPath) {
    RecordedRequest out;
    out.method = request.method;
    const qsizetype query = request.target.indexOf('?');
    out.path = QString::fromUtf8(query < 0 ? request.target : request.target.left(query));
    out.route = routeBelow(out.path, apiPath);
    out.headers = request.headers;
    out.body = request.body;
    // Reads out.body, so it has to follow that assignment.
    decodeBody(out);
    return out;
}

} // namespace qv::standin
