#include "core/json/json_loose.h"

namespace qv::json {

QString toAnyText(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = find(obj, key);
    if (v == nullptr || v->is_null()) {
        return QString();
    }
    // writeCompactText, not dump(): dump() throws on a text of invalid UTF-8 inside a list or object.
    return v->is_string() ? QString::fromStdString(v->get<std::string>()) : writeCompactText(*v);
}

bool toNumberFlag(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = find(obj, key);
    return v != nullptr && v->is_number() && v->get<double>() == 1.0;
}

} // namespace qv::json
