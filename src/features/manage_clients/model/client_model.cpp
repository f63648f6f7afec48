/*
 * Converts clients to and from JSON, with their addresses, contacts and result record, and derives
 * the name to show. Reading first brings each nested list to array form through parseList and then
 * hands it to the address or contact model. Writing always produces real arrays, so a list that
 * arrived as text goes out as an array.
 */
#include "features/manage_clients/model/client_model.h"

#include "core/models/model_json.h"

namespace qv {

namespace {

// The nested lists arrive as arrays or as the JSON text of an array; anything else counts as no list.
ordered_json parseList(const ordered_json& obj, std::string_view key) {
    const ordered_json* v = json::find(obj, key);
    if (v != nullptr && v->is_array()) {
        return *v;
    }
    if (v != nullptr && v->is_string()) {
        const std::string& text = v->get_ref<const std::string&>();
        // Empty text and the word null mean no list and skip the parser.
        if (!text.empty() && text != "null") {
            try {
                ordered_json parsed = json::parse(text);
                // The text "[{"id":4}]" gives a list of one, while "{"id":4}" is valid JSON but no
                // array and falls through to the empty list.
                if (parsed.is_array()) {
                    return parsed;
                }
            } catch (const JsonReadError&) {
                // text that is no JSON holds no list
            }
        }
    }
    return ordered_json::array();
}

BaseResult readBresp(const ordered_json& obj) {
    const ordered_json* v = json::find(obj, "bresp");
    // A missing or null record gives the empty result; any other value is left to BaseResult to
    // read.
    return (v == nullptr || v->is_null()) ? BaseResult::empty() : BaseResult::fromJson(*v);
}

} // namespace

ClientModel ClientModel::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "ClientModel");
    ClientModel client;
    client.id = toIntTruncated(obj, "id", 0);
    // A client without a type is read as a person, the same default that the struct has.
    client.clientTypeId = toIntTruncated(obj, "clientTypeId", ClientType::personal);
    client.companyName = toTextOrEmpty(obj, "companyName");
    client.firstName = toTextOrEmpty(obj, "firstName");
    client.lastName = toTextOrEmpty(obj, "lastName");
    client.isActive = toTruthy(obj, "isActive");
    // parseList returns an array in every case, so a missing or unreadable list reads as a client
    // without addresses. The contacts below work the same way.
    client.addresses = ClientAddressModel::fromJsonList(parseList(obj, "addresses"));
    client.contacts = ClientContactModel::fromJsonList(parseList(obj, "contacts"));
    client.bresp = readBresp(obj);
    return client;
}

QList<ClientModel> ClientModel::fromJsonList(const ordered_json& list) {
    return model_json::readList<ClientModel>(list, "ClientModel list");
}

ordered_json ClientModel::toJson() const {
    return {{"id", id},
            {"clientTypeId", clientTypeId},
            {"companyName", companyName},
            {"firstName", firstName},
            {"lastName", lastName},
            {"isActive", isActive},
            {"addresses", model_json::writeList(addresses)},
            {"contacts", model_json::writeList(contacts)},
            {"bresp", bresp.toJson()}};
}

QString ClientModel::displayName() const {
    if (clientTypeId == ClientType::company) {
        return companyName;
    }
    // Trimming removes the joining space when one name is missing: "Ann" and "" give "Ann", and
    // two empty names give an empty text.
    return (firstName + QLatin1Char(' ') + lastName).trimmed();
}

ClientModel ClientModel::copyWith(const Changes& c) const {
    // Starting from a full copy keeps whatever Changes does not name, including anything else the
    // base class holds.
    ClientModel copy = *this;
    copy.id = c.id.value_or(id);
    copy.clientTypeId = c.clientTypeId.value_or(clientTypeId);
    copy.companyName = c.companyName.value_or(companyName);
    copy.firstName = c.firstName.value_or(firstName);
    copy.lastName = c.lastName.value_or(lastName);
    copy.isActive = c.isActive.value_or(isActive);
    // A given list replaces the present one as a whole; entries are not merged, and a set empty
    // list removes them all.
    copy.addresses = c.addresses.value_or(addresses);
    copy.contacts = c.contacts.value_or(contacts);
    copy.bresp = c.bresp.value_or(bresp);
    return copy;
}

} // namespace qv
