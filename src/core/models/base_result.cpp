/*
 * Converts an operation's outcome to and from JSON and copies it with changes.
 */
#include "core/models/base_result.h"

namespace qv {

BaseResult BaseResult::fromJson(const ordered_json& obj) {
    json::requireObject(obj, "BaseResult");
    // The fallback passed for Status is 0, failure, unlike the 2 of a blank record.
    return {json::toInt(obj, "Status", 0), json::toTextOrEmpty(obj, "Code"),
            json::toTextOrEmpty(obj, "Message")};
}

ordered_json BaseResult::toJson() const {
    return {{"Status", status}, {"Code", code}, {"Message", message}};
}

BaseResult BaseResult::copyWith(const Changes& c) const {
    return {c.status.value_or(status), c.code.value_or(code), c.message.value_or(message)};
}

} // namespace qv
