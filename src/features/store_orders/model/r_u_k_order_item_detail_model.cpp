/*
 * Maps the product detail and its nested inventory record between back end JSON and structs.
 * Reading goes through typed helpers that either keep a null as absent, as the inventory record
 * does, or replace it with a default, as the detail mostly does. Writing uses the same keys,
 * except that the processed kind and the production code go out in lower camel case, which is why
 * the readers accept both spellings.
 */
#include "features/store_orders/model/r_u_k_order_item_detail_model.h"

#include "core/json/json_dates.h"
#include "core/models/model_json.h"

namespace qv {

namespace {

// The back end sends these two in PascalCase; rows that went through our own writer have lower camel case.
std::string_view processedKindKey(const ordered_json& obj) {
    return json::eitherKey(obj, "IsProcessedProduct", "isProcessedProduct");
}

std::string_view productionCodeKey(const ordered_json& obj) {
    return json::eitherKey(obj, "ProductionCode", "productionCode");
}

} // namespace

// Reads all fields as optional, so a null stays distinct from 0 or an empty text. Only the object
// itself is required.
InventoryProductInfo InventoryProductInfo::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "InventoryProductInfo");
    // The values fill the struct by position, so their order must match the declaration order in
    // the header. Two neighbours of the same type that are swapped, such as Code and Name, would
    // still compile and silently exchange their contents.
    return {toOptInt(obj, "ID"),
            toOptText(obj, "Code"),
            toOptText(obj, "Name"),
            toOptText(obj, "Description"),
            toOptInt(obj, "CategoryID"),
            toOptText(obj, "CategoryName"),
            toOptText(obj, "SupplierID"),
            toOptText(obj, "SupplierName"),
            toOptInt(obj, "RUKUnitID"),
            toOptText(obj, "RUKUnitName"),
            toOptText(obj, "RUKUnitSymbol"),
            toOptReal(obj, "PerUnitCost"),
            toOptReal(obj, "StockQty"),
            toOptText(obj, "CreatedBy"),
            model_json::toOptDateTime(obj, "CreatedDate"),
            toOptInt(obj, "default_StockUnitID"),
            toOptReal(obj, "default_StockUnitPrice"),
            toOptText(obj, "InventoryLocation"),
            toOptReal(obj, "minStockLevel"),
            toOptReal(obj, "maxStockLevel"),
            toOptInt(obj, "Is_inDryStorage"),
            toOptInt(obj, "Is_inFreezer"),
            toOptInt(obj, "Is_inCooler"),
            toOptInt(obj, "Is_inRTE"),
            toOptInt(obj, "Is_inOthers"),
            toOptInt(obj, "LeadTimeDaysSupplier"),
            toOptInt(obj, "LeadTimeDaysProductOverride"),
            toOptInt(obj, "ProductStatus"),
            toOptText(obj, "ProductStatusName"),
            toOptText(obj, "StockQTY_NotAssigned"),
            toOptText(obj, "StockQTY_DryStorage"),
            toOptText(obj, "StockQTY_Freezer"),
            toOptText(obj, "StockQTY_Cooler"),
            toOptText(obj, "StockQTY_RTE"),
            toOptText(obj, "StockQTY_Others"),
            toOptInt(obj, processedKindKey(obj)),
            toOptText(obj, productionCodeKey(obj))};
}

// Absent fields are written as null rather than left out, so the object has the same set of keys
// for every record.
ordered_json InventoryProductInfo::toJson() const {
    using json::orNull;
    return {{"ID", orNull(ID)},
            {"Code", orNull(Code)},
            {"Name", orNull(Name)},
            {"Description", orNull(Description)},
            {"CategoryID", orNull(CategoryID)},
            {"CategoryName", orNull(CategoryName)},
            {"SupplierID", orNull(SupplierID)},
            {"SupplierName", orNull(SupplierName)},
            {"RUKUnitID", orNull(RUKUnitID)},
            {"RUKUnitName", orNull(RUKUnitName)},
            {"RUKUnitSymbol", orNull(RUKUnitSymbol)},
            {"PerUnitCost", orNull(PerUnitCost)},
            {"StockQty", orNull(StockQty)},
            {"CreatedBy", orNull(CreatedBy)},
            {"CreatedDate", json::localDateOrNull(CreatedDate)},
            {"default_StockUnitID", orNull(default_StockUnitID)},
            {"default_StockUnitPrice", orNull(default_StockUnitPrice)},
            {"InventoryLocation", orNull(InventoryLocation)},
            {"minStockLevel", orNull(minStockLevel)},
            {"maxStockLevel", orNull(maxStockLevel)},
            {"Is_inDryStorage", orNull(Is_inDryStorage)},
            {"Is_inFreezer", orNull(Is_inFreezer)},
            {"Is_inCooler", orNull(Is_inCooler)},
            {"Is_inRTE", orNull(Is_inRTE)},
            {"Is_inOthers", orNull(Is_inOthers)},
            {"LeadTimeDaysSupplier", orNull(LeadTimeDaysSupplier)},
            {"LeadTimeDaysProductOverride", orNull(LeadTimeDaysProductOverride)},
            {"ProductStatus", orNull(ProductStatus)},
            {"ProductStatusName", orNull(ProductStatusName)},
            {"StockQTY_NotAssigned", orNull(StockQTY_NotAssigned)},
            {"StockQTY_DryStorage", orNull(StockQTY_DryStorage)},
            {"StockQTY_Freezer", orNull(StockQTY_Freezer)},
            {"StockQTY_Cooler", orNull(StockQTY_Cooler)},
            {"StockQTY_RTE", orNull(StockQTY_RTE)},
            {"StockQTY_Others", orNull(StockQTY_Others)},
            {"isProcessedProduct", orNull(isProcessedProduct)},
            {"productionCode", orNull(productionCode)}};
}

// Builds the detail in the struct's declaration order, as the inventory reader does. Plain fields
// get 0, false or an empty text as default, and the two ship dates stay texts here, unparsed.
RUKOrderItemDetailModel RUKOrderItemDetailModel::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "RUKOrderItemDetailModel");
    // Fetched before the return because its presence decides between a nested record and nullopt;
    // a missing inventory record is therefore no error, while one that is there must read as an
    // object.
    const auto inventory = toObjectOrText(obj, "InventoryProductInfo");
    return {toInt(obj, "ID", 0),
            toTextOrEmpty(obj, "Name"),
            model_json::readList<ProductScanOptionModel>(toListOrText(obj, "ScanOptionList"), "ScanOptionList"),
            inventory ? std::optional(InventoryProductInfo::fromJson(*inventory)) : std::nullopt,
            toInt(obj, "SelectedScanOptionID", 0),
            toInt(obj, "InventoryTypeID", 0),
            toInt(obj, "CategoryID", 0),
            toInt(obj, "ProductTypeID", 0),
            toTextOrEmpty(obj, "ProductCode"),
            toTextOrEmpty(obj, "AnimalCategory"),
            toBool(obj, "IsEnabled", false),
            toTextOrEmpty(obj, "NearestAvailableShipDate"),
            toTextOrEmpty(obj, "NextAvailableShipDate"),
            toInt(obj, processedKindKey(obj), 0),
            toTextOrEmpty(obj, productionCodeKey(obj))};
}

// Writes the form that fromJson() reads, yet a round trip need not compare equal. A detail from
// empty() has no id, name or option list; read back, it has id 0, an empty name and a list that is
// present but empty, and the defaulted comparison tells these apart.
ordered_json RUKOrderItemDetailModel::toJson() const {
    using json::orNull;
    // Only the optional members need the null helper; those below with plain types always have a
    // value.
    return {{"ID", orNull(id)},
            {"Name", orNull(name)},
            {"ScanOptionList", model_json::writeList(scanOptionList.value_or(QList<ProductScanOptionModel>()))},
            {"InventoryProductInfo", json::recordOrNull(inventoryProductInfo)},
            {"SelectedScanOptionID", selectedScanOptionID},
            {"InventoryTypeID", inventoryTypeID},
            {"CategoryID", categoryID},
            {"ProductTypeID", productTypeID},
            {"ProductCode", productCode},
            {"AnimalCategory", animalCategory},
            {"IsEnabled", isEnabled},
            {"NearestAvailableShipDate", nearestAvailableShipDate},
            {"NextAvailableShipDate", nextAvailableShipDate},
            {"isProcessedProduct", isProcessedProduct},
            {"productionCode", productionCode}};
}

} // namespace qv
