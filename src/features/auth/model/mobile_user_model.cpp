/*
 * Converts assignable users between back-end rows and MobileUserModel, refusing a row with an
 * unreadable key instead of filling in a default.
 */
#include "features/auth/model/mobile_user_model.h"

#include "core/models/model_json.h"

namespace qv {

namespace {

// A text holding a decimal integer.
qint64 integerText(const ordered_json& obj, std::string_view key) {
    const QString text = json::toText(obj, key);
    bool ok = false;
    // Base 10 is given so that a leading zero carries no meaning: "0045" gives 45. Empty text,
    // stray letters and values beyond 64 bits clear ok and end in the exception, which names the
    // key.
    const qint64 value = text.toLongLong(&ok, 10);
    if (!ok) {
        throw JsonReadError(std::string(key), "not an integer: \"" + text.toStdString() + "\"");
    }
    return value;
}

} // namespace

MobileUserModel MobileUserModel::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "MobileUserModel");
    // The values are matched to the members by position, so this order must follow the
    // declarations in the struct; the same holds in copyWith.
    return {toInt(obj, "ID"),
            integerText(obj, "EmployeeID"),
            toText(obj, "FirstName"),
            toText(obj, "LastName"),
            model_json::toDateTime(obj, "CreatedDate"),
            toText(obj, "CreatedBy"),
            toBool(obj, "IsEnabled"),
            toText(obj, "ProfileCode")};
}

QList<MobileUserModel> MobileUserModel::fromJsonList(const ordered_json& list) {
    return model_json::readList<MobileUserModel>(list, "MobileUserModel list");
}

ordered_json MobileUserModel::toJson() const {
    return {{"ID", ID},
            {"EmployeeID", EmployeeID},
            {"FirstName", FirstName},
            {"LastName", LastName},
            {"CreatedDate", CreatedDate.toIso8601()},
            {"CreatedBy", CreatedBy},
            {"IsEnabled", IsEnabled},
            {"ProfileCode", ProfileCode}};
}

// An unset optional keeps the present value. One that is set wins even when it holds empty text or
// false, so a FirstName of "" clears the name.
MobileUserModel MobileUserModel::copyWith(const Changes& c) const {
    return {c.ID.value_or(ID),
            c.EmployeeID.value_or(EmployeeID),
            c.FirstName.value_or(FirstName),
            c.LastName.value_or(LastName),
            c.CreatedDate.value_or(CreatedDate),
            c.CreatedBy.value_or(CreatedBy),
            c.IsEnabled.value_or(IsEnabled),
            c.ProfileCode.value_or(ProfileCode)};
}

} // namespace qv
