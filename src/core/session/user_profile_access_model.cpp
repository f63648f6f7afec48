/*
 * Reads and writes a profile's rights for a menu and decides whether a user may edit or delete a
 * record with a given owner. The right flags stay in the JSON form in which they came, so a 1 is
 * written back as 1; the ownership rules combine them with the ids.
 */
#include "core/session/user_profile_access_model.h"

namespace qv {

namespace {

// The value as sent; false when missing or null.
ordered_json flag(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = json::find(obj, key);
    return (v == nullptr || v->is_null()) ? ordered_json(false) : *v;
}

// An owner id of 0 or less matches nobody: without the approver right, owner 0 and user 0 give
// false, while 7 and 7 give true.
bool ownRecordOrApprover(bool approver, qint64 ownerId, qint64 userId) {
    return approver || (ownerId > 0 && ownerId == userId);
}

} // namespace

UserProfileAccessModel UserProfileAccessModel::fromJson(const ordered_json& obj) {
    json::requireObject(obj, "UserProfileAccessModel");
    // Filled by position, so the flags must stay in the order of the members; as they share one
    // type, a swap would compile and exchange rights.
    return {json::toTextOrEmpty(obj, "ProfileCode"),
            json::toTextOrEmpty(obj, "MenuCode"),
            json::toTextOrEmpty(obj, "MenuCategCode"),
            flag(obj, "hasView"),
            flag(obj, "hasCreate"),
            flag(obj, "hasEdit"),
            flag(obj, "hasDelete"),
            flag(obj, "hasApprove"),
            flag(obj, "hasCancel"),
            flag(obj, "hasReturn")};
}

ordered_json UserProfileAccessModel::toJson() const {
    return {{"ProfileCode", profileCode}, {"MenuCode", menuCode},     {"MenuCategCode", menuCategCode},
            {"hasView", hasView},         {"hasCreate", hasCreate},   {"hasEdit", hasEdit},
            {"hasDelete", hasDelete},     {"hasApprove", hasApprove}, {"hasCancel", hasCancel},
            {"hasReturn", hasReturn}};
}

bool UserProfileAccessModel::_truthy(const ordered_json& flag) {
    return json::isTruthy(flag);
}

// Being an approver lifts only the ownership condition; without the edit right the answer is still
// no.
bool UserProfileAccessModel::canEditOwnedById(qint64 ownerId, qint64 userId) const {
    return canEdit() && ownRecordOrApprover(canApprove(), ownerId, userId);
}

// The same rule with the delete right in place of the edit right.
bool UserProfileAccessModel::canDeleteOwnedById(qint64 ownerId, qint64 userId) const {
    return canDelete() && ownRecordOrApprover(canApprove(), ownerId, userId);
}

// A flag set to JSON false is a change like any other and replaces the old one; only unset fields
// are kept.
UserProfileAccessModel UserProfileAccessModel::copyWith(const Changes& c) const {
    return {c.profileCode.value_or(profileCode),     c.menuCode.value_or(menuCode),
            c.menuCategCode.value_or(menuCategCode), c.hasView.value_or(hasView),
            c.hasCreate.value_or(hasCreate),         c.hasEdit.value_or(hasEdit),
            c.hasDelete.value_or(hasDelete),         c.hasApprove.value_or(hasApprove),
            c.hasCancel.value_or(hasCancel),         c.hasReturn.value_or(hasReturn)};
}

} // namespace qv
