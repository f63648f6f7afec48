#pragma once

#include "core/models/api_result.h"

#include <QCoroTask>
#include <QString>

namespace qv {

// The stored procedures of plant-side fulfillment, one operation each. Every operation sends the JSON
// text its caller built as it is and returns the poster's ApiResult unchanged: nothing is read from the
// reply and nothing throws for a failed call (a transport failure is a status-0 result).
class IOrderFulfillmentService {
public:
    virtual ~IOrderFulfillmentService() = default;

    // {"dateWeekStart", "dateWeekEnd"}: per-day order totals.
    virtual QCoro::Task<ApiResult> getWidgetWSCTotalCounts(QString json) = 0;
    // The paged filter set with "dateWeekStart" / "selectedDate" after "orderStatusFilter": order rows.
    virtual QCoro::Task<ApiResult> getPagedOrderList(QString json) = 0;
    // The paged filter set without "assignedToFilter": the signed-in user's orders.
    virtual QCoro::Task<ApiResult> getMyTasksForFulfillment(QString json) = 0;
    // The paged filter set: order rows.
    virtual QCoro::Task<ApiResult> getAllOrdersForFulfillment(QString json) = 0;
    // {"orderID", "ReferenceNumber"}: session-log entries.
    virtual QCoro::Task<ApiResult> getOrderSessionList(QString json) = 0;
    // {"ReferenceNumber", "orderID", "Remarks", "sessionTypeID": 3}: only the status counts.
    virtual QCoro::Task<ApiResult> orderSessionLogListInsert(QString json) = 0;
    // {"UpdateType", "OrderID", "EmployeeID", ...the type's keys}.
    virtual QCoro::Task<ApiResult> orderUpdate(QString json) = 0;
    // {"Serial" | "CarcassNumber"[, "Weight"][, "SlaughterDate"], "AnimalCategory"}: cooler carcass rows.
    virtual QCoro::Task<ApiResult> brCoolerSearch(QString json) = 0;
};

} // namespace qv
