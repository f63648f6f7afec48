/*
 * Converts a product's option record to and from JSON and copies it with changes. Reading is
 * strict and stops with an error at the first bad field, so no partly filled record is returned.
 * The three methods list the twenty members separately, so a new member has to be added to the
 * struct, to Changes and to each of them.
 */
#include "core/models/product_scan_option_model.h"

#include "core/models/model_json.h"

namespace qv {

ProductScanOptionModel ProductScanOptionModel::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "ProductScanOptionModel");
    // Values are matched to members by position, not by key. Many neighbours share a type, such as
    // ProductID and OptionUnitID, so exchanging two lines would compile and put the ids in the
    // wrong members.
    return {toInt(obj, "ID"),
            toInt(obj, "ProductID"),
            toInt(obj, "OptionUnitID"),
            toText(obj, "OptionUnitName"),
            toText(obj, "OptionUnitSymbol"),
            toText(obj, "Name"),
            toText(obj, "Description"),
            toReal(obj, "Quantity"),
            toInt(obj, "isAvailableForCustomer"),
            toInt(obj, "PerQTYUnitID"),
            toText(obj, "PerQTYUnitName"),
            toText(obj, "PerQTYUnitSymbol"),
            toInt(obj, "isPrePacked"),
            toReal(obj, "PrePackedQty"),
            toInt(obj, "PrePackedUnitID"),
            toText(obj, "PrePackedUnitName"),
            toText(obj, "PrePackedUnitSymbol"),
            toInt(obj, "PrePackedMeasurementType"),
            model_json::toDateTime(obj, "CreatedDate"),
            toText(obj, "CreatedBy")};
}

// Keys are spelled as fromJson reads them, including the lower-case start of
// isAvailableForCustomer and isPrePacked. The two quantities are doubles, so a whole 5 is still
// stored as a floating-point JSON value, the form the reader asks for. CreatedDate keeps its own
// zone here, with no conversion to local time.
ordered_json ProductScanOptionModel::toJson() const {
    return {{"ID", ID},
            {"ProductID", ProductID},
            {"OptionUnitID", OptionUnitID},
            {"OptionUnitName", OptionUnitName},
            {"OptionUnitSymbol", OptionUnitSymbol},
            {"Name", Name},
            {"Description", Description},
            {"Quantity", Quantity},
            {"isAvailableForCustomer", isAvailableForCustomer},
            {"PerQTYUnitID", PerQTYUnitID},
            {"PerQTYUnitName", PerQTYUnitName},
            {"PerQTYUnitSymbol", PerQTYUnitSymbol},
            {"isPrePacked", isPrePacked},
            {"PrePackedQty", PrePackedQty},
            {"PrePackedUnitID", PrePackedUnitID},
            {"PrePackedUnitName", PrePackedUnitName},
            {"PrePackedUnitSymbol", PrePackedUnitSymbol},
            {"PrePackedMeasurementType", PrePackedMeasurementType},
            {"CreatedDate", CreatedDate.toIso8601()},
            {"CreatedBy", CreatedBy}};
}

ProductScanOptionModel ProductScanOptionModel::copyWith(const Changes& c) const {
    // Positional like fromJson. A change counts when it is set, whatever its value: Quantity set
    // to 0.0 overwrites 12.5 with 0.0, while leaving it unset keeps 12.5.
    return {c.ID.value_or(ID),
            c.ProductID.value_or(ProductID),
            c.OptionUnitID.value_or(OptionUnitID),
            c.OptionUnitName.value_or(OptionUnitName),
            c.OptionUnitSymbol.value_or(OptionUnitSymbol),
            c.Name.value_or(Name),
            c.Description.value_or(Description),
            c.Quantity.value_or(Quantity),
            c.isAvailableForCustomer.value_or(isAvailableForCustomer),
            c.PerQTYUnitID.value_or(PerQTYUnitID),
            c.PerQTYUnitName.value_or(PerQTYUnitName),
            c.PerQTYUnitSymbol.value_or(PerQTYUnitSymbol),
            c.isPrePacked.value_or(isPrePacked),
            c.PrePackedQty.value_or(PrePackedQty),
            c.PrePackedUnitID.value_or(PrePackedUnitID),
            c.PrePackedUnitName.value_or(PrePackedUnitName),
            c.PrePackedUnitSymbol.value_or(PrePackedUnitSymbol),
            c.PrePackedMeasurementType.value_or(PrePackedMeasurementType),
            c.CreatedDate.value_or(CreatedDate),
            c.CreatedBy.value_or(CreatedBy)};
}

} // namespace qv
