/*
 * Reads, writes and copies an order's contact person. The two JSON directions use the same four
 * keys, so a written record reads back equal.
 */
#include "features/orders/model/ruk_order_contact_person_information.h"

#include "core/models/model_json.h"

namespace qv {

RukOrderContactPersonInformation RukOrderContactPersonInformation::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "contactPersonsList");
    // The values fill the struct by position, and all four are texts, so a swapped pair would
    // still compile.
    return {toTextOrEmpty(obj, "firstName"), toTextOrEmpty(obj, "lastName"), toTextOrEmpty(obj, "mobileNumber"),
            toTextOrEmpty(obj, "emailAddress")};
}

QList<RukOrderContactPersonInformation> RukOrderContactPersonInformation::fromJsonList(const ordered_json& list) {
    return model_json::readList<RukOrderContactPersonInformation>(list, "contactPersonsList");
}

ordered_json RukOrderContactPersonInformation::toJson() const {
    return {{"firstName", firstName},
            {"lastName", lastName},
            {"mobileNumber", mobileNumber},
            {"emailAddress", emailAddress}};
}

RukOrderContactPersonInformation RukOrderContactPersonInformation::copyWith(const Changes& c) const {
    // Only presence counts: a given "" blanks a field, an absent one keeps the old text.
    return {c.firstName.value_or(firstName), c.lastName.value_or(lastName), c.mobileNumber.value_or(mobileNumber),
            c.emailAddress.value_or(emailAddress)};
}

} // namespace qv
