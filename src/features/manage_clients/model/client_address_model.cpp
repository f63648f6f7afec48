/*
 * Reads, writes, copies and formats a client address. fromJson and toJson use the same ten keys,
 * so a key renamed in one must be renamed in the other for a saved address to be read back.
 */
#include "features/manage_clients/model/client_address_model.h"

#include "core/models/model_json.h"
#include "features/manage_clients/model/address_label_type.h"

#include <QStringList>

namespace qv {

ClientAddressModel ClientAddressModel::empty(qint64 addressLabelTypeId, bool isDefault) {
    ClientAddressModel address;
    address.addressLabelTypeId = addressLabelTypeId;
    address.isDefault = isDefault;
    return address;
}

ClientAddressModel ClientAddressModel::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "ClientAddressModel");
    // The braces fill the struct by position, so this order must match the field declarations.
    // Swapping two texts, such as city and state, would still compile. A missing label id becomes
    // 1, the shipping label.
    return {toIntTruncated(obj, "id", 0),
            toIntTruncated(obj, "clientId", 0),
            toIntTruncated(obj, "addressLabelTypeId", 1),
            toTextOrEmpty(obj, "address1"),
            toTextOrEmpty(obj, "address2"),
            toTextOrEmpty(obj, "city"),
            toTextOrEmpty(obj, "state"),
            toTextOrEmpty(obj, "country"),
            toTextOrEmpty(obj, "zipCode"),
            toTruthy(obj, "isDefault")};
}

QList<ClientAddressModel> ClientAddressModel::fromJsonList(const ordered_json& list) {
    return model_json::readList<ClientAddressModel>(list, "addresses");
}

ordered_json ClientAddressModel::toJson() const {
    return {{"id", id},
            {"clientId", clientId},
            {"addressLabelTypeId", addressLabelTypeId},
            {"address1", address1},
            {"address2", address2},
            {"city", city},
            {"state", state},
            {"country", country},
            {"zipCode", zipCode},
            {"isDefault", isDefault}};
}

QString ClientAddressModel::fullAddress() const {
    QStringList parts;
    // Pointers avoid copying the six texts. "Main St 1", "", "Oslo", "", "Norway" and "0150" give
    // "Main St 1, Oslo, Norway, 0150", with no doubled commas for the gaps.
    for (const QString* part : {&address1, &address2, &city, &state, &country, &zipCode}) {
        if (!part->isEmpty()) {
            parts.append(*part);
        }
    }
    return parts.join(QStringLiteral(", "));
}

QString ClientAddressModel::addressLabel() const {
    // An id without a label of its own, such as 9, shows as "Others".
    return AddressLabelType::fromId(addressLabelTypeId).label();
}

ClientAddressModel ClientAddressModel::copyWith(const Changes& c) const {
    // An unset change keeps the present value, while a set but empty text clears the field. The
    // order is positional, as in fromJson.
    return {c.id.value_or(id),
            c.clientId.value_or(clientId),
            c.addressLabelTypeId.value_or(addressLabelTypeId),
            c.address1.value_or(address1),
            c.address2.value_or(address2),
            c.city.value_or(city),
            c.state.value_or(state),
            c.country.value_or(country),
            c.zipCode.value_or(zipCode),
            c.isDefault.value_or(isDefault)};
}

} // namespace qv
