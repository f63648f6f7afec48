/*
 * Converts an order between its JSON form and the model, and makes changed copies of it. fromJson
 * reads the plain fields itself and hands nested customers, addresses, products and sessions to
 * their own record types; toJson writes them back under the same keys. Each field is listed by
 * hand in fromJson, toJson and copyWith, so a new field has to be added to all three and to
 * Changes.
 */
#include "features/orders/model/ruk_order_model.h"

#include "core/json/json_dates.h"
#include "core/models/model_json.h"

namespace qv {

namespace {

// The key serves twice: it finds the list in the order and is passed on to readList as the list's
// name.
template <typename Record> QList<Record> nestedList(const ordered_json& obj, std::string_view key) {
    return model_json::readList<Record>(json::toListOrText(obj, key), key);
}

// For fields that are optional in the model itself. value_or would unwrap them and need a plain
// fallback; this keeps "absent" when neither side has a value.
template <typename T> std::optional<T> kept(const std::optional<T>& given, const std::optional<T>& old) {
    return given ? given : old;
}

} // namespace

RukOrderModel RukOrderModel::empty() {
    RukOrderModel order;
    // The clock is read once for each date, so the two can differ slightly, and two empty orders
    // made at different moments need not compare equal.
    order.shipDate = DateTime::now();
    order.customerInfo = RukOrderCustomerInformation::empty();
    order.createdDate = DateTime::now();
    return order;
}

RukOrderModel RukOrderModel::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "RukOrderModel");
    RukOrderModel o;
    // The reads run from top to bottom and the first failure ends them, so with several bad keys
    // the error names the one read earliest here.
    o.id = toInt(obj, "id", 0);
    o.orderTypeId = toInt(obj, "orderTypeId", 0);
    o.customerTypeId = toInt(obj, "customerTypeId", 0);
    o.stellmarkStoreId = toInt(obj, "stellmarkStoreId", 0);
    o.customerId = toInt(obj, "customerId", 0);
    o.shipMethodId = toInt(obj, "shipMethodId", 0);
    o.shipDate = model_json::toOptDateTime(obj, "shipDate");
    // Without a customer the field stays absent, unlike in empty(), which puts a blank customer
    // there. Callers have to handle both forms.
    if (const auto customer = toObjectOrText(obj, "customerInfo")) {
        o.customerInfo = RukOrderCustomerInformation::fromJson(*customer);
    }
    o.addressAndContactInfoList = nestedList<RukOrderCustomerAddresscontactInformation>(obj, "addressAndContactInfoList");
    o.contactPersonsList = nestedList<RukOrderContactPersonInformation>(obj, "contactPersonsList");
    o.deliveryDate = toTextOrEmpty(obj, "deliveryDate");
    o.cartAllowedShipDates = nestedList<DateModel>(obj, "cartAllowedShipDates");
    o.products = nestedList<RUKStoreProductModel>(obj, "products");
    // This value travels as a text with JSON inside, so it is unpacked before the selection is
    // read; toJson packs it again.
    if (const auto selection = toObjectInText(obj, "orderViewSession")) {
        o.orderViewSession = RUKProductViewSession::fromMap(*selection);
    }
    o.orderSessionList = nestedList<RUKOrderSessionModel>(obj, "orderSessionList");
    o.searchKey = toTextOrEmpty(obj, "searchKey");
    o.selectedCustomerTypeID = toInt(obj, "selectedCustomerTypeID", 0);
    o.selectedOrderProductID = toInt(obj, "selectedOrderProductID", 0);
    o.selectedInventories = toTextListOrText(obj, "selectedInventories");
    // This date, assignedDate and actualShipDate use another reader than shipDate above, so do not
    // assume the same input rules for all four.
    o.createdDate = toDateTimeIfParses(obj, "createdDate");
    // The three creator fields are optional in the model, but reading gives them at least "", so
    // after fromJson they are present even when the key was null. customerName below does keep
    // absence.
    o.createdBy = toTextOrEmpty(obj, "createdBy");
    o.createdByID = toTextOrEmpty(obj, "createdByID");
    o.createdChannel = toTextOrEmpty(obj, "createdChannel");
    o.orderStatus = toInt(obj, "orderStatus", 0);
    o.fulfillmentStatus = toInt(obj, "fulfillmentStatus", 0);
    o.itemCount = toInt(obj, "itemCount", 0);
    o.codeSequence = toTextOrEmpty(obj, "codeSequence");
    o.referenceNumber = toTextOrEmpty(obj, "referenceNumber");
    o.totalRecordCount = toInt(obj, "totalRecordCount", 0);
    o.assignedTo = toTextOrEmpty(obj, "assignedTo");
    o.assignedToName = toTextOrEmpty(obj, "assignedToName");
    o.assignedDate = toDateTimeIfParses(obj, "assignedDate");
    // Kept optional so that "no client" stays distinct from id 0; the same holds for
    // actualShippedByID and sourceOrderID.
    o.selectedClientId = toOptIntTruncated(obj, "selectedClientId");
    o.saveClientOnOrderCreate = toTruthy(obj, "saveClientOnOrderCreate");
    o.priority = toIntTruncated(obj, "priority", 0);
    o.actualShipDate = toDateTimeIfParses(obj, "actualShipDate");
    o.actualShippedByID = toOptIntTruncated(obj, "actualShippedByID");
    o.sourceOrderID = toOptIntTruncated(obj, "sourceOrderID");
    o.customerName = toOptText(obj, "customerName");
    // bresp is not optional, so an order without one gets the empty result. Code that loads an
    // order from a service reply can then put the reply's own result here.
    o.bresp = toOptRecord(obj, "bresp", BaseResult::fromJson).value_or(BaseResult::empty());
    return o;
}

QList<RukOrderModel> RukOrderModel::fromJsonList(const ordered_json& list) {
    return model_json::readList<RukOrderModel>(list, "RukOrderModel list");
}

ordered_json RukOrderModel::toJson() const {
    using json::localDateOrNull;
    using json::orNull;
    using model_json::writeList;
    // The braces become a JSON object only because each entry is a pair starting with a text; one
    // entry of another shape would turn the whole value into an array. The keys come out in the
    // order written here.
    return {{"id", id},
            {"orderTypeId", orderTypeId},
            {"customerTypeId", customerTypeId},
            {"stellmarkStoreId", stellmarkStoreId},
            {"customerId", customerId},
            {"shipMethodId", shipMethodId},
            {"shipDate", localDateOrNull(shipDate)},
            {"customerInfo", json::recordOrNull(customerInfo)},
            {"addressAndContactInfoList", writeList(addressAndContactInfoList)},
            {"contactPersonsList", writeList(contactPersonsList)},
            {"deliveryDate", deliveryDate},
            {"cartAllowedShipDates", writeList(cartAllowedShipDates)},
            {"products", writeList(products)},
            {"searchKey", searchKey},
            {"selectedCustomerTypeID", selectedCustomerTypeID},
            {"selectedInventories", selectedInventories},
            {"orderViewSession", orderViewSession ? ordered_json(orderViewSession->toJson()) : ordered_json()},
            {"orderSessionList", writeList(orderSessionList)},
            {"selectedOrderProductID", selectedOrderProductID},
            {"createdDate", localDateOrNull(createdDate)},
            {"createdBy", orNull(createdBy)},
            {"createdByID", orNull(createdByID)},
            {"createdChannel", orNull(createdChannel)},
            {"orderStatus", orderStatus},
            {"fulfillmentStatus", fulfillmentStatus},
            {"itemCount", itemCount},
            {"codeSequence", codeSequence},
            {"referenceNumber", referenceNumber},
            {"totalRecordCount", totalRecordCount},
            {"assignedDate", localDateOrNull(assignedDate)},
            {"assignedTo", assignedTo},
            {"assignedToName", assignedToName},
            {"selectedClientId", orNull(selectedClientId)},
            {"saveClientOnOrderCreate", orNull(saveClientOnOrderCreate)},
            {"priority", priority},
            {"actualShipDate", localDateOrNull(actualShipDate)},
            {"actualShippedByID", orNull(actualShippedByID)},
            {"sourceOrderID", orNull(sourceOrderID)},
            {"customerName", orNull(customerName)},
            {"bresp", bresp.toJson()}};
}

RukOrderModel RukOrderModel::copyWith(const Changes& c) const {
    // The copy starts from a default order, not from this one. A field missing from the list below
    // would silently fall back to its default in each copy.
    RukOrderModel o;
    o.bresp = c.bresp.value_or(bresp);
    // For plain fields a given zero or "" is a real change: id 0 turns order 42 into an unsaved
    // one, while leaving id out keeps 42.
    o.id = c.id.value_or(id);
    o.orderTypeId = c.orderTypeId.value_or(orderTypeId);
    o.customerTypeId = c.customerTypeId.value_or(customerTypeId);
    o.stellmarkStoreId = c.stellmarkStoreId.value_or(stellmarkStoreId);
    o.customerId = c.customerId.value_or(customerId);
    o.shipMethodId = c.shipMethodId.value_or(shipMethodId);
    // An absent change means "keep", so a ship date can be replaced here but not removed. To
    // remove one, assign the field on the copy directly.
    o.shipDate = kept(c.shipDate, shipDate);
    o.customerInfo = kept(c.customerInfo, customerInfo);
    // A given list replaces the old one as a whole, without merging: one address given for an
    // order with two leaves one, and an empty list leaves none.
    o.addressAndContactInfoList = c.addressAndContactInfoList.value_or(addressAndContactInfoList);
    o.contactPersonsList = c.contactPersonsList.value_or(contactPersonsList);
    o.deliveryDate = c.deliveryDate.value_or(deliveryDate);
    o.cartAllowedShipDates = c.cartAllowedShipDates.value_or(cartAllowedShipDates);
    o.products = c.products.value_or(products);
    o.orderViewSession = kept(c.orderViewSession, orderViewSession);
    o.orderSessionList = c.orderSessionList.value_or(orderSessionList);
    o.searchKey = c.searchKey.value_or(searchKey);
    o.selectedCustomerTypeID = c.selectedCustomerTypeID.value_or(selectedCustomerTypeID);
    o.selectedOrderProductID = c.selectedOrderProductID.value_or(selectedOrderProductID);
    o.selectedInventories = c.selectedInventories.value_or(selectedInventories);
    o.createdDate = kept(c.createdDate, createdDate);
    o.createdBy = kept(c.createdBy, createdBy);
    o.createdByID = kept(c.createdByID, createdByID);
    o.createdChannel = kept(c.createdChannel, createdChannel);
    o.orderStatus = c.orderStatus.value_or(orderStatus);
    o.fulfillmentStatus = c.fulfillmentStatus.value_or(fulfillmentStatus);
    o.itemCount = c.itemCount.value_or(itemCount);
    o.codeSequence = c.codeSequence.value_or(codeSequence);
    o.referenceNumber = c.referenceNumber.value_or(referenceNumber);
    o.totalRecordCount = c.totalRecordCount.value_or(totalRecordCount);
    o.assignedTo = c.assignedTo.value_or(assignedTo);
    o.assignedToName = c.assignedToName.value_or(assignedToName);
    o.assignedDate = kept(c.assignedDate, assignedDate);
    o.selectedClientId = kept(c.selectedClientId, selectedClientId);
    o.saveClientOnOrderCreate = kept(c.saveClientOnOrderCreate, saveClientOnOrderCreate);
    o.priority = c.priority.value_or(priority);
    o.actualShipDate = kept(c.actualShipDate, actualShipDate);
    o.actualShippedByID = kept(c.actualShippedByID, actualShippedByID);
    o.sourceOrderID = kept(c.sourceOrderID, sourceOrderID);
    o.customerName = kept(c.customerName, customerName);
    return o;
}

} // namespace qv
