/*
 * Reads and writes a row whose single column is itself JSON text. That inner text is carried as a
 * string and not parsed here.
 */
#include "core/models/api_return_string.h"

namespace qv {

ApiReturnString ApiReturnString::fromJson(const ordered_json& value) {
    if (value.is_string()) {
        // Unwraps one layer only: a text that decodes to another text is no object and fails in
        // fromMap.
        return fromMap(json::parse(value.get_ref<const std::string&>()));
    }
    return fromMap(value);
}

ApiReturnString ApiReturnString::fromMap(const ordered_json& map) {
    json::requireObject(map, "ApiReturnString");
    return {json::toText(map, "jsonReturnString", QStringLiteral("{}"))};
}

ordered_json ApiReturnString::toMap() const {
    return {{"jsonReturnString", jsonReturnString}};
}

QString ApiReturnString::toJson() const {
    return json::writeCompactText(toMap());
}

QString ApiReturnString::toString() const {
    return QStringLiteral("ApiReturnString(jsonReturnString: ") + jsonReturnString + QLatin1Char(')');
}

ApiReturnString ApiReturnString::copyWith(const Changes& c) const {
    return {c.jsonReturnString.value_or(jsonReturnString)};
}

} // namespace qv
