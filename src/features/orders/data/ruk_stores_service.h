/*
 * Ties the IRukStoresService interface to database procedures: each override has one name
 * constant, which its body sends together with the caller's JSON. A new request needs both a
 * constant and an override.
 */
#pragma once

#include "features/orders/data/iruk_stores_service.h"

namespace qv {

// Runs the store-order procedures through CCommon::sendGenericAPIRequest. Holds no state, so callers
// make one whenever they need it.
class RukStoresService : public IRukStoresService {
public:
    // inline gives the program one definition of each name, however many sources include this
    // header. A misspelt name still compiles and shows up only when the request is made.
    static inline const QString kAllowedShipDatesProcedure = QStringLiteral("dbo.sp_ruk_order_getAllowedShipDate");
    static inline const QString kItemDetailProcedure = QStringLiteral("dbo.sp_mb_ruk_item_details_Select");
    static inline const QString kOrderByIdProcedure = QStringLiteral("dbo.sp_ruk_order_view_byId");
    static inline const QString kNewOrderSaveProcedure = QStringLiteral("dbo.sp_ruk_orders_New_Save");
    static inline const QString kStoreByIdProcedure = QStringLiteral("dbo.sp_mb_ruk_stores_selectbyID");
    static inline const QString kProductSearchProcedure = QStringLiteral("dbo.sp_mb_ruk_orders_searchitems");
    static inline const QString kOrderListProcedure = QStringLiteral("dbo.sp_ruk_order_list_select");

    // The text is taken by value because the task can outlive the caller's string; a reference
    // could dangle once the coroutine suspends.
    QCoro::Task<ApiResult> loadAllowedOrderShipDates(QString json) override;
    QCoro::Task<ApiResult> getStoreItemDetailSelect(QString json) override;
    QCoro::Task<ApiResult> rukOrderSelectByID(QString json) override;
    QCoro::Task<ApiResult> rukNewOrderSave(QString json) override;
    QCoro::Task<ApiResult> getStoreInfoByID(QString json) override;
    QCoro::Task<ApiResult> rukProductsListSelect(QString json) override;
    QCoro::Task<ApiResult> loadOrdersList(QString json) override;
};

} // namespace qv
