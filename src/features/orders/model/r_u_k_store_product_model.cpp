/*
 * Reads, writes and copies one product line of an order. Reading accepts two spellings for several
 * keys, the back end's and the one toJson writes, so both a reply and a line saved by this program
 * can be loaded. Build rows are handed to RUKBuildProductOrder, and the scan option to its own
 * model. BuildQuantity later compares enteredQuantity with the sum of those rows to tell what is
 * still to build. A new field has to be added to fromJson, toJson, Changes and copyWith alike.
 */
#include "features/orders/model/r_u_k_store_product_model.h"

#include "core/models/model_json.h"
#include "core/time/date_time.h"

namespace qv {

namespace {

// The creation date is kept as text in the line, so the present time is formatted at once.
QString nowText() { return DateTime::now().toIso8601(); }

} // namespace

RUKStoreProductModel RUKStoreProductModel::empty() {
    RUKStoreProductModel line;
    // The stamp is taken on each call, so two empty lines made at different moments can differ in
    // createdDate.
    line.createdDate = nowText();
    return line;
}

RUKStoreProductModel RUKStoreProductModel::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "RUKStoreProductModel");
    // Chooses which of two spellings to read. The first is the back end's, such as
    // "inventoryTypeID", the second the one toJson writes, such as "inventoryTypeId". The lambda
    // holds obj by reference and is used only inside this call.
    const auto read = [&obj](std::string_view backEndKey, std::string_view ownKey) {
        return eitherKey(obj, backEndKey, ownKey);
    };
    RUKStoreProductModel line;
    // The last argument is the value for a missing key, so a line without an id reads as 0 instead
    // of failing, unlike the build rows, whose plain keys are required.
    line.id = toInt(obj, "id", 0);
    line.name = toTextOrEmpty(obj, "name");
    line.inventoryTypeId = toInt(obj, read("inventoryTypeID", "inventoryTypeId"), 0);
    line.inventoryTypeName = toTextOrEmpty(obj, "inventoryTypeName");
    line.inventoryTypeSeq = toInt(obj, "inventoryTypeSeq", 0);
    line.categoryId = toInt(obj, read("categoryID", "categoryId"), 0);
    line.categoryName = toTextOrEmpty(obj, "categoryName");
    line.categorySequence = toInt(obj, "categorySequence", 0);
    line.productTypeId = toInt(obj, read("productTypeID", "productTypeId"), 0);
    line.productCode = toTextOrEmpty(obj, "productCode");
    // This key is spelt the same in both directions, so it needs no second spelling.
    line.productRUKUnitId = toInt(obj, "productRUKUnitID", 0);
    line.productRUKUnitName = toTextOrEmpty(obj, "productRUKUnitName");
    line.productRUKUnitSymbol = toTextOrEmpty(obj, "productRUKUnitSymbol");
    line.animalCategory = toTextOrEmpty(obj, "animalCategory");
    // A line that doesn't say so counts as not enabled.
    line.isEnabled = toBool(obj, "isEnabled", false);
    const auto created = toOptText(obj, read("created_Date", "createdDate"));
    // The clock is used only when neither spelling gives a text; a text that is present is kept as
    // it stands, without a check that it is a date. Reading the same undated input twice can thus
    // give two different dates.
    line.createdDate = created ? *created : nowText();
    line.createdBy = toTextOrEmpty(obj, read("created_By", "createdBy"));
    line.sequence = toInt(obj, "sequence", 0);
    line.recordNumber = toInt(obj, "recordNumber", 0);
    line.prodImageThumbURL = toTextOrEmpty(obj, "prodImageThumbURL");
    line.hasScanOption = toBool(obj, "hasScanOption", false);
    line.selectedScanOptionID = toInt(obj, "selectedScanOptionID", 0);
    // Stays unset when the line carries no option; the id above is read on its own and isn't
    // compared with it.
    line.selectedScanOption = toOptRecord(obj, "selectedScanOption", ProductScanOptionModel::fromJson);
    // This is the ordered amount in BuildQuantity. With 10 entered and rows of 4 and 3.5, built is
    // 7.5 and the line is 2.5 short.
    line.enteredQuantity = toReal(obj, "enteredQuantity", 0.0);
    // The rows may come as a JSON list or as text holding one; both end up in fromJsonList. The
    // field is given a list here in either case, so a line that has been read doesn't have it
    // unset.
    line.productOrderBuild = RUKBuildProductOrder::fromJsonList(toListOrText(obj, "productOrderBuild"));
    line.orderUUID = toTextOrEmpty(obj, "orderUUID");
    // Kept as an integer despite its name, so it is read with toInt and written back as a number,
    // not as true or false.
    line.isProcessedProduct = toInt(obj, "isProcessedProduct", 0);
    line.isProcessedAnimalCategory = toTextOrEmpty(obj, "isProcessedAnimalCategory");
    // The underscore spelling is used for writing too; changing it on one side only would lose the
    // code when a saved line is loaded.
    line.productionCode = toTextOrEmpty(obj, "production_code");
    line.nearestAvailableShipDate = toTextOrEmpty(obj, "nearestAvailableShipDate");
    line.nextAvailableShipDate = toTextOrEmpty(obj, "nextAvailableShipDate");
    line.stockQty = toNumber(obj, "stockQty", 0.0);
    return line;
}

QList<RUKStoreProductModel> RUKStoreProductModel::fromJsonList(const ordered_json& list) {
    return model_json::readList<RUKStoreProductModel>(list, "products");
}

ordered_json RUKStoreProductModel::toJson() const {
    // Where fromJson knows two spellings, the second one is written, for example "categoryId" and
    // "createdDate". An unset build list or scan option becomes null, which keeps an unset list
    // distinct from an empty one in the output.
    return {{"id", id},
            {"name", name},
            {"inventoryTypeId", inventoryTypeId},
            {"inventoryTypeName", inventoryTypeName},
            {"inventoryTypeSeq", inventoryTypeSeq},
            {"categoryId", categoryId},
            {"categoryName", categoryName},
            {"categorySequence", categorySequence},
            {"productTypeId", productTypeId},
            {"productCode", productCode},
            {"productRUKUnitID", productRUKUnitId},
            {"productRUKUnitName", productRUKUnitName},
            {"productRUKUnitSymbol", productRUKUnitSymbol},
            {"animalCategory", animalCategory},
            {"isEnabled", isEnabled},
            {"createdDate", createdDate},
            {"createdBy", createdBy},
            {"sequence", sequence},
            {"recordNumber", recordNumber},
            {"prodImageThumbURL", prodImageThumbURL},
            {"hasScanOption", hasScanOption},
            {"selectedScanOptionID", selectedScanOptionID},
            {"selectedScanOption", json::recordOrNull(selectedScanOption)},
            {"enteredQuantity", enteredQuantity},
            {"productOrderBuild", productOrderBuild ? model_json::writeList(*productOrderBuild) : ordered_json()},
            {"orderUUID", orderUUID},
            {"isProcessedProduct", isProcessedProduct},
            {"isProcessedAnimalCategory", isProcessedAnimalCategory},
            {"production_code", productionCode},
            {"nearestAvailableShipDate", nearestAvailableShipDate},
            {"nextAvailableShipDate", nextAvailableShipDate},
            {"stockQty", stockQty}};
}

RUKStoreProductModel RUKStoreProductModel::copyWith(const Changes& c) const {
    // The copy starts from default values, not from this line, so a field without an assignment
    // below would silently lose its value in every copy.
    RUKStoreProductModel copy;
    // For the plain fields a set change wins even when it is 0, false or an empty text; only an
    // unset change keeps the present value.
    copy.id = c.id.value_or(id);
    copy.name = c.name.value_or(name);
    copy.inventoryTypeId = c.inventoryTypeId.value_or(inventoryTypeId);
    copy.inventoryTypeName = c.inventoryTypeName.value_or(inventoryTypeName);
    copy.inventoryTypeSeq = c.inventoryTypeSeq.value_or(inventoryTypeSeq);
    copy.categoryId = c.categoryId.value_or(categoryId);
    copy.categoryName = c.categoryName.value_or(categoryName);
    copy.categorySequence = c.categorySequence.value_or(categorySequence);
    copy.productTypeId = c.productTypeId.value_or(productTypeId);
    copy.productCode = c.productCode.value_or(productCode);
    copy.productRUKUnitId = c.productRUKUnitId.value_or(productRUKUnitId);
    copy.productRUKUnitName = c.productRUKUnitName.value_or(productRUKUnitName);
    copy.productRUKUnitSymbol = c.productRUKUnitSymbol.value_or(productRUKUnitSymbol);
    copy.animalCategory = c.animalCategory.value_or(animalCategory);
    copy.isEnabled = c.isEnabled.value_or(isEnabled);
    // A copy keeps the original creation date unless the caller gives another; nothing is stamped
    // anew here.
    copy.createdDate = c.createdDate.value_or(createdDate);
    copy.createdBy = c.createdBy.value_or(createdBy);
    copy.sequence = c.sequence.value_or(sequence);
    copy.recordNumber = c.recordNumber.value_or(recordNumber);
    copy.prodImageThumbURL = c.prodImageThumbURL.value_or(prodImageThumbURL);
    copy.hasScanOption = c.hasScanOption.value_or(hasScanOption);
    copy.selectedScanOptionID = c.selectedScanOptionID.value_or(selectedScanOptionID);
    // Unset means "keep", so the option can be replaced but not removed through copyWith.
    copy.selectedScanOption = c.selectedScanOption ? c.selectedScanOption : selectedScanOption;
    copy.enteredQuantity = c.enteredQuantity.value_or(enteredQuantity);
    // The list is replaced as a whole, never merged row by row. To drop all rows, pass a set but
    // empty list; an unset one keeps the present rows.
    copy.productOrderBuild = c.productOrderBuild ? c.productOrderBuild : productOrderBuild;
    copy.orderUUID = c.orderUUID.value_or(orderUUID);
    copy.isProcessedProduct = c.isProcessedProduct.value_or(isProcessedProduct);
    copy.isProcessedAnimalCategory = c.isProcessedAnimalCategory.value_or(isProcessedAnimalCategory);
    copy.productionCode = c.productionCode.value_or(productionCode);
    copy.nearestAvailableShipDate = c.nearestAvailableShipDate.value_or(nearestAvailableShipDate);
    copy.nextAvailableShipDate = c.nextAvailableShipDate.value_or(nextAvailableShipDate);
    copy.stockQty = c.stockQty.value_or(stockQty);
    return copy;
}

} // namespace qv
