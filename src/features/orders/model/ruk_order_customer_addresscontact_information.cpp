/*
 * Reads, writes and copies one delivery address of an order. An order holds a list of these, and
 * both JSON directions share the same nine keys.
 */
#include "features/orders/model/ruk_order_customer_addresscontact_information.h"

#include "core/models/model_json.h"

namespace qv {

RukOrderCustomerAddresscontactInformation
RukOrderCustomerAddresscontactInformation::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "addressAndContactInfoList");
    // Values go to the members by position, in the order the header declares them. The eight texts
    // after the id have the same type, so moving a member there without moving its line here puts
    // texts in the wrong fields unnoticed.
    return {toIntTruncated(obj, "addressTypeID", 0),
            toTextOrEmpty(obj, "address1"),
            toTextOrEmpty(obj, "address2"),
            toTextOrEmpty(obj, "city"),
            toTextOrEmpty(obj, "state"),
            toTextOrEmpty(obj, "country"),
            toTextOrEmpty(obj, "zipCode"),
            toTextOrEmpty(obj, "mobileNumber"),
            toTextOrEmpty(obj, "emailAddress")};
}

QList<RukOrderCustomerAddresscontactInformation>
RukOrderCustomerAddresscontactInformation::fromJsonList(const ordered_json& list) {
    return model_json::readList<RukOrderCustomerAddresscontactInformation>(list, "addressAndContactInfoList");
}

ordered_json RukOrderCustomerAddresscontactInformation::toJson() const {
    return {{"addressTypeID", addressTypeID},
            {"address1", address1},
            {"address2", address2},
            {"city", city},
            {"state", state},
            {"country", country},
            {"zipCode", zipCode},
            {"mobileNumber", mobileNumber},
            {"emailAddress", emailAddress}};
}

RukOrderCustomerAddresscontactInformation
RukOrderCustomerAddresscontactInformation::copyWith(const Changes& c) const {
    // A given 0 or "" counts as a value: passing addressTypeID 0 turns a stored 3 into 0, while
    // leaving it out keeps 3.
    return {c.addressTypeID.value_or(addressTypeID),
            c.address1.value_or(address1),
            c.address2.value_or(address2),
            c.city.value_or(city),
            c.state.value_or(state),
            c.country.value_or(country),
            c.zipCode.value_or(zipCode),
            c.mobileNumber.value_or(mobileNumber),
            c.emailAddress.value_or(emailAddress)};
}

} // namespace qv
