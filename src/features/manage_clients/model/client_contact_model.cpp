/*
 * Converts a client's contact person to and from JSON and makes changed copies. Both directions
 * use the same seven keys, so they have to change together.
 */
#include "features/manage_clients/model/client_contact_model.h"

#include "core/models/model_json.h"

namespace qv {

// The ids stay 0 and the texts empty, which is the state of a contact not yet saved.
ClientContactModel ClientContactModel::empty(bool isDefault) {
    ClientContactModel contact;
    contact.isDefault = isDefault;
    return contact;
}

ClientContactModel ClientContactModel::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "ClientContactModel");
    // Filled by position, two values to a row: the sequence must match the struct's fields, as
    // four neighbouring texts could be swapped without a compile error.
    return {toIntTruncated(obj, "id", 0),       toIntTruncated(obj, "clientId", 0),
            toTextOrEmpty(obj, "firstName"),    toTextOrEmpty(obj, "lastName"),
            toTextOrEmpty(obj, "mobileNumber"), toTextOrEmpty(obj, "emailAddress"),
            toTruthy(obj, "isDefault")};
}

QList<ClientContactModel> ClientContactModel::fromJsonList(const ordered_json& list) {
    return model_json::readList<ClientContactModel>(list, "contacts");
}

ordered_json ClientContactModel::toJson() const {
    return {{"id", id},
            {"clientId", clientId},
            {"firstName", firstName},
            {"lastName", lastName},
            {"mobileNumber", mobileNumber},
            {"emailAddress", emailAddress},
            {"isDefault", isDefault}};
}

ClientContactModel ClientContactModel::copyWith(const Changes& c) const {
    // Only set changes replace a value; a set empty text counts as a change and clears the field.
    return {c.id.value_or(id),
            c.clientId.value_or(clientId),
            c.firstName.value_or(firstName),
            c.lastName.value_or(lastName),
            c.mobileNumber.value_or(mobileNumber),
            c.emailAddress.value_or(emailAddress),
            c.isDefault.value_or(isDefault)};
}

} // namespace qv
