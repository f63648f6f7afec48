/*
 * Converts build rows between JSON and the record, and makes changed copies. Reading is strict
 * about the plain keys but fills in absent tracking records, so a row always holds all three;
 * writing puts all three back under the same keys. The order line's fromJson reads its rows
 * through fromJsonList, and BuildQuantity then sums their perUnitQty.
 */
#include "features/orders/model/r_u_k_build_product_order.h"

#include "core/models/model_json.h"

namespace qv {

namespace {

// Record can't be deduced from the arguments, so each call names it; read is the function that
// parses the nested object.
template <typename Record, typename Read>
Record trackingRecord(const ordered_json& obj, std::string_view key, Read read) {
    // An absent record becomes the empty one, so the rest of the program can use the member
    // without testing for it.
    return json::toOptRecord(obj, key, read).value_or(Record::empty());
}

} // namespace

RUKBuildProductOrder RUKBuildProductOrder::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "RUKBuildProductOrder");
    // The values fill the struct by position, in the order its fields are declared. Many
    // neighbours share a type, such as price and perUnitQty, so a swap here would compile and put
    // the numbers in the wrong fields.
    return {toText(obj, "uuid"),
            toInt(obj, "id"),
            toInt(obj, "orderId"),
            toInt(obj, "orderProductId"),
            toReal(obj, "unitQuantity"),
            toInt(obj, "unitId"),
            toReal(obj, "price"),
            toReal(obj, "perUnitQty"),
            toInt(obj, "perUnitQtyUnitId"),
            toReal(obj, "weightInLbs"),
            toReal(obj, "weightInKgs"),
            toInt(obj, "boxNumber"),
            toInt(obj, "palletNumber"),
            trackingRecord<ProductProductionCodeModel>(obj, "buildItemProductionCode",
                                                       ProductProductionCodeModel::fromMap),
            trackingRecord<NonRUKTrackingModel>(obj, "buildItemNonRUKTracking", NonRUKTrackingModel::fromMap),
            trackingRecord<RUKCarcassModel>(obj, "buildItemCarcass", RUKCarcassModel::fromMap)};
}

QList<RUKBuildProductOrder> RUKBuildProductOrder::fromJsonList(const ordered_json& list) {
    return model_json::readList<RUKBuildProductOrder>(list, "productOrderBuild");
}

ordered_json RUKBuildProductOrder::toJson() const {
    // The keys must stay the same as those fromJson reads. Quantities, price and weights go in as
    // doubles and so keep the real kind that toReal asks for on the way back.
    return {{"uuid", uuid},
            {"id", id},
            {"orderId", orderId},
            {"orderProductId", orderProductId},
            {"unitQuantity", unitQuantity},
            {"unitId", unitId},
            {"price", price},
            {"perUnitQty", perUnitQty},
            {"perUnitQtyUnitId", perUnitQtyUnitId},
            {"weightInLbs", weightInLbs},
            {"weightInKgs", weightInKgs},
            {"boxNumber", boxNumber},
            {"palletNumber", palletNumber},
            {"buildItemProductionCode", buildItemProductionCode.toJson()},
            {"buildItemNonRUKTracking", buildItemNonRUKTracking.toJson()},
            {"buildItemCarcass", buildItemCarcass.toJson()}};
}

RUKBuildProductOrder RUKBuildProductOrder::copyWith(const Changes& c) const {
    // A field set in the changes wins even when it is 0 or an empty text; an unset one keeps this
    // row's value. The order must again follow the field declarations.
    return {c.uuid.value_or(uuid),
            c.id.value_or(id),
            c.orderId.value_or(orderId),
            c.orderProductId.value_or(orderProductId),
            c.unitQuantity.value_or(unitQuantity),
            c.unitId.value_or(unitId),
            c.price.value_or(price),
            c.perUnitQty.value_or(perUnitQty),
            c.perUnitQtyUnitId.value_or(perUnitQtyUnitId),
            c.weightInLbs.value_or(weightInLbs),
            c.weightInKgs.value_or(weightInKgs),
            c.boxNumber.value_or(boxNumber),
            c.palletNumber.value_or(palletNumber),
            c.buildItemProductionCode.value_or(buildItemProductionCode),
            c.buildItemNonRUKTracking.value_or(buildItemNonRUKTracking),
            c.buildItemCarcass.value_or(buildItemCarcass)};
}

} // namespace qv
