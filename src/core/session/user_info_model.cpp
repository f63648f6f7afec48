/*
 * Converts the signed-in user to and from JSON and makes altered copies. toJson writes the same
 * keys that fromJson requires, so its output can be read back.
 */
#include "core/session/user_info_model.h"

namespace qv {

UserInfoModel UserInfoModel::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "UserInfoModel");
    // Filled by position, so the order must follow the member declarations; two swapped texts
    // would still compile.
    return {toInt(obj, "ID"),           toText(obj, "EmployeeID"), toText(obj, "FirstName"),
            toText(obj, "LastName"),    toText(obj, "Pin"),        toText(obj, "ProfileCode"),
            toText(obj, "SessionToken")};
}

ordered_json UserInfoModel::toJson() const {
    return {{"ID", ID},   {"EmployeeID", EmployeeID},   {"FirstName", FirstName},      {"LastName", LastName},
            {"Pin", Pin}, {"ProfileCode", ProfileCode}, {"SessionToken", SessionToken}};
}

UserInfoModel UserInfoModel::copyWith(const Changes& c) const {
    // An empty text counts as a change and overwrites; only an unset field keeps the old value.
    return {c.ID.value_or(ID),
            c.EmployeeID.value_or(EmployeeID),
            c.FirstName.value_or(FirstName),
            c.LastName.value_or(LastName),
            c.Pin.value_or(Pin),
            c.ProfileCode.value_or(ProfileCode),
            c.SessionToken.value_or(SessionToken)};
}

} // namespace qv
