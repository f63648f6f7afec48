#pragma once

#include "core/models/api_result.h"

#include <QCoroTask>
#include <QString>

namespace qv {

// The stored procedures of store ordering, one operation each. Every operation sends the JSON text its
// caller built as it is and returns the poster's ApiResult unchanged: nothing is read from the reply and
// nothing throws for a failed call (a transport failure is a status-0 result).
class IRukStoresService {
public:
    virtual ~IRukStoresService() = default;

    // {"OrderInputDate", "customertypeId", "stellmarkstoreId"[, "shipMethodId", "orderTypeId"]}: date rows.
    virtual QCoro::Task<ApiResult> loadAllowedOrderShipDates(QString json) = 0;
    // {"ID", "CustomerTypeID"}: item-detail rows.
    virtual QCoro::Task<ApiResult> getStoreItemDetailSelect(QString json) = 0;
    // {"ID"}: order rows.
    virtual QCoro::Task<ApiResult> rukOrderSelectByID(QString json) = 0;
    // The whole order in its JSON form; only the status and message of the reply count.
    virtual QCoro::Task<ApiResult> rukNewOrderSave(QString json) = 0;
    // {"ID"} of store 1 or 2: rows holding "jsonReturnString", an order carrying the store's customer data.
    virtual QCoro::Task<ApiResult> getStoreInfoByID(QString json) = 0;
    // {"paging_page", "paging_limit", "CustomerTypeID", "SearchKey", "SearchSelectedInventory"}: product rows.
    virtual QCoro::Task<ApiResult> rukProductsListSelect(QString json) = 0;
    // {["SearchKey",] "paging_page", "paging_limit", "orderStatusFilter"}: order rows.
    virtual QCoro::Task<ApiResult> loadOrdersList(QString json) = 0;
};

} // namespace qv
