/*
 * Reads, writes and copies the customer part of an order, with the same four keys in both
 * directions.
 */
#include "features/orders/model/ruk_order_customer_information.h"

namespace qv {

RukOrderCustomerInformation RukOrderCustomerInformation::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "customerInfo");
    return {toIntTruncated(obj, "isCompany", 0), toTextOrEmpty(obj, "companyName"), toTextOrEmpty(obj, "firstName"),
            toTextOrEmpty(obj, "lastName")};
}

ordered_json RukOrderCustomerInformation::toJson() const {
    return {{"isCompany", isCompany}, {"companyName", companyName}, {"firstName", firstName}, {"lastName", lastName}};
}

RukOrderCustomerInformation RukOrderCustomerInformation::copyWith(const Changes& c) const {
    // Fields change independently: giving only isCompany 0 keeps the old companyName, so it must
    // be given as "" to blank it.
    return {c.isCompany.value_or(isCompany), c.companyName.value_or(companyName), c.firstName.value_or(firstName),
            c.lastName.value_or(lastName)};
}

} // namespace qv
