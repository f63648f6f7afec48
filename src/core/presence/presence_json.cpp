/*
 * Gives the presence code one way to read loosely typed hub values as text.
 */
#include "core/presence/presence_json.h"

namespace qv::presence {

QString textForm(const ordered_json* value) {
    if (value == nullptr || value->is_null()) {
        return {};
    }
    if (value->is_string()) {
        return QString::fromStdString(value->get<std::string>());
    }
    return json::writeCompactText(*value);
}

} // namespace qv::presence
