/*
 * Ties the operations of the fulfillment interface to the names of the stored procedures that run
 * them. Each constant is used by one method in the source file, so a renamed procedure is changed
 * here alone.
 */
#pragma once

#include "features/orders/data/iorder_fulfillment_service.h"

namespace qv {

// Runs the fulfillment procedures through CCommon::sendGenericAPIRequest. Holds no state, so callers
// make one whenever they need it.
class OrderFulfillmentService : public IOrderFulfillmentService {
public:
    // Static inline members are defined in the header itself, once for the whole program, and need
    // no definition in the source file.
    static inline const QString kCalendarCountsProcedure =
        QStringLiteral("dbo.sp_ruk_order_count_calendar_widget");
    // The name is sent as spelt, "wdget" included; tidying it would ask for a different procedure.
    static inline const QString kWeekListProcedure =
        QStringLiteral("dbo.sp_ruk_order_list_wdget_weekCal_select");
    static inline const QString kMyTasksProcedure =
        QStringLiteral("dbo.sp_ruk_order_fulfillment_my_tasks_select");
    static inline const QString kAllOrdersProcedure =
        QStringLiteral("dbo.sp_ruk_order_fulfillment_list_all_select");
    static inline const QString kSessionListProcedure =
        QStringLiteral("dbo.sp_ruk_order_session_list_select");
    static inline const QString kSessionLogInsertProcedure =
        QStringLiteral("dbo.sp_ruk_order_session_log_insert");
    static inline const QString kOrderUpdateProcedure = QStringLiteral("dbo.sp_ruk_order_update");
    // The one name here outside the sp_ruk_ group.
    static inline const QString kCoolerSearchProcedure = QStringLiteral("dbo.sp_mb_BRCooler_Search");

    QCoro::Task<ApiResult> getWidgetWSCTotalCounts(QString json) override;
    QCoro::Task<ApiResult> getPagedOrderList(QString json) override;
    QCoro::Task<ApiResult> getMyTasksForFulfillment(QString json) override;
    QCoro::Task<ApiResult> getAllOrdersForFulfillment(QString json) override;
    QCoro::Task<ApiResult> getOrderSessionList(QString json) override;
    QCoro::Task<ApiResult> orderSessionLogListInsert(QString json) override;
    QCoro::Task<ApiResult> orderUpdate(QString json) override;
    QCoro::Task<ApiResult> brCoolerSearch(QString json) override;
};

} // namespace qv
