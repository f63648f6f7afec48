/*
 * Converts session-log rows between JSON and the record, and makes changed copies. Reading is
 * lenient with ids and texts, which fall back to 0 or empty, but not with the creation date. The
 * type and status stay plain integers; RukOrderFullFillmentSessionType and RukOrderStatusType turn
 * them into values and labels.
 */
#include "features/orders/model/r_u_k_order_session_model.h"

#include "core/models/model_json.h"

namespace qv {

RUKOrderSessionModel RUKOrderSessionModel::fromJson(const ordered_json& obj) {
    using namespace json;
    requireObject(obj, "RUKOrderSessionModel");
    // Values fill the fields by position, so this order must match the declarations; the
    // neighbouring ids and texts would swap without a compile error.
    return {toIntTruncated(obj, "id", 0),
            toTextOrEmpty(obj, "ReferenceNumber"),
            toIntTruncated(obj, "orderID", 0),
            toIntTruncated(obj, "sessionTypeID", 0),
            toIntTruncated(obj, "orderStatus", 0),
            toTextOrEmpty(obj, "remarks"),
            toTextOrEmpty(obj, "createdByID"),
            model_json::toDateTime(obj, "createdDate"),
            toTextOrEmpty(obj, "dataJson"),
            toTextOrEmpty(obj, "createdByName")};
}

QList<RUKOrderSessionModel> RUKOrderSessionModel::fromJsonList(const ordered_json& list) {
    return model_json::readList<RUKOrderSessionModel>(list, "orderSessionList");
}

ordered_json RUKOrderSessionModel::toJson() const {
    // The date is converted to local time before it is written, so its text can differ from the
    // one that was read. "ReferenceNumber" keeps its capital R, as fromJson looks for it that way.
    return {{"id", id},
            {"ReferenceNumber", referenceNumber},
            {"orderID", orderID},
            {"sessionTypeID", sessionTypeID},
            {"orderStatus", orderStatus},
            {"remarks", remarks},
            {"createdByID", createdByID},
            {"createdDate", createdDate.toLocal().toIso8601()},
            {"dataJson", dataJson},
            {"createdByName", createdByName}};
}

RUKOrderSessionModel RUKOrderSessionModel::copyWith(const Changes& c) const {
    // An unset change keeps the current value; a set one replaces it, even with 0 or an empty
    // text.
    return {c.id.value_or(id),
            c.referenceNumber.value_or(referenceNumber),
            c.orderID.value_or(orderID),
            c.sessionTypeID.value_or(sessionTypeID),
            c.orderStatus.value_or(orderStatus),
            c.remarks.value_or(remarks),
            c.createdByID.value_or(createdByID),
            c.createdDate.value_or(createdDate),
            c.dataJson.value_or(dataJson),
            c.createdByName.value_or(createdByName)};
}

} // namespace qv
