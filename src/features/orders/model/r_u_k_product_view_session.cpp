/*
 * Converts the product view's choices to and from JSON, prints them for diagnostics, copies them
 * with changes and hashes them. toMap is the base form: toJson only turns it into compact text,
 * and fromMap reads the same four keys back.
 */
#include "features/orders/model/r_u_k_product_view_session.h"

namespace qv {

RUKProductViewSession RUKProductViewSession::fromMap(const ordered_json& map) {
    using namespace json;
    requireObject(map, "RUKProductViewSession");
    // Values fill the fields by position, in declaration order. Without a stored option the
    // optional stays unset, whatever selectedScanOptionID says; the two are read independently.
    return {toBool(map, "hasScanOption", false), toIntTruncated(map, "selectedScanOptionID", 0),
            toOptRecord(map, "selectedScanOption", ProductScanOptionModel::fromJson),
            toNumber(map, "enteredQuantity", 0.0)};
}

ordered_json RUKProductViewSession::toMap() const {
    // An unset option is written as null, so the key is present in every document.
    return {{"hasScanOption", hasScanOption},
            {"selectedScanOptionID", selectedScanOptionID},
            {"selectedScanOption", json::recordOrNull(selectedScanOption)},
            {"enteredQuantity", enteredQuantity}};
}

QString RUKProductViewSession::toJson() const { return json::writeCompactText(toMap()); }

QString RUKProductViewSession::toString() const {
    // Each field is turned into a JSON value first, so flags, numbers and the option print just as
    // toJson writes them, with null for an unset option.
    const auto written = [](const ordered_json& value) { return json::writeCompactText(value); };
    return QStringLiteral("RUKProductViewSession(hasScanOption: ") + written(hasScanOption) +
           QStringLiteral(", selectedScanOptionID: ") + written(selectedScanOptionID) +
           QStringLiteral(", selectedScanOption: ") +
           written(json::recordOrNull(selectedScanOption)) +
           QStringLiteral(", enteredQuantity: ") + written(enteredQuantity) + QLatin1Char(')');
}

RUKProductViewSession RUKProductViewSession::copyWith(const Changes& c) const {
    // An unset option in the changes means "keep", so a copy can replace the chosen option but
    // can't clear it.
    return {c.hasScanOption.value_or(hasScanOption), c.selectedScanOptionID.value_or(selectedScanOptionID),
            c.selectedScanOption ? c.selectedScanOption : selectedScanOption,
            c.enteredQuantity.value_or(enteredQuantity)};
}

size_t qHash(const RUKProductViewSession& s, size_t seed) {
    // Equal options have equal ids, so the id stands for the option; 0.0 and -0.0 are equal quantities.
    const size_t option = s.selectedScanOption ? ::qHash(s.selectedScanOption->ID, seed) : seed;
    const double quantity = s.enteredQuantity == 0.0 ? 0.0 : s.enteredQuantity;
    // operator== is defaulted and takes in new fields by itself. A field left out of this hash
    // only causes more collisions, whereas one added must hash equal values alike.
    return ::qHash(s.hasScanOption, seed) ^ ::qHash(s.selectedScanOptionID, seed) ^ option ^
           ::qHash(quantity, seed);
}

} // namespace qv
