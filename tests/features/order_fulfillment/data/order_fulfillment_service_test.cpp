/*
 * Checks that the order fulfillment service is a plain pass-through to the API gateway. A scripted
 * gateway is installed as the global instance, and each operation is run with the same JSON text.
 * The recorded call must then hold the expected procedure and the untouched text, and the reply
 * must come back unchanged.
 */
#include "features/orders/data/order_fulfillment_service.h"
#include "support/run_task.h"
#include "support/scripted_gateway.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(OrderFulfillmentService, EveryOperationNamesItsProcedureAndPassesTextAndReplyThrough) {
    const auto gateway = std::make_shared<ScriptedGateway>();
    ApiGateway::setInstance(gateway);
    using Operation = QCoro::Task<ApiResult> (IOrderFulfillmentService::*)(QString);
    struct Case {
        Operation operation;
        QString procedure;
    };
    const QList<Case> cases{
        {&IOrderFulfillmentService::getWidgetWSCTotalCounts, "dbo.sp_ruk_order_count_calendar_widget"},
        {&IOrderFulfillmentService::getPagedOrderList, "dbo.sp_ruk_order_list_wdget_weekCal_select"},
        {&IOrderFulfillmentService::getMyTasksForFulfillment, "dbo.sp_ruk_order_fulfillment_my_tasks_select"},
        {&IOrderFulfillmentService::getAllOrdersForFulfillment,
         "dbo.sp_ruk_order_fulfillment_list_all_select"},
        {&IOrderFulfillmentService::getOrderSessionList, "dbo.sp_ruk_order_session_list_select"},
        {&IOrderFulfillmentService::orderSessionLogListInsert, "dbo.sp_ruk_order_session_log_insert"},
        {&IOrderFulfillmentService::orderUpdate, "dbo.sp_ruk_order_update"},
        {&IOrderFulfillmentService::brCoolerSearch, "dbo.sp_mb_BRCooler_Search"},
    };
    // Kept byte for byte: blanks, key order and 2.0 are the caller's.
    const QString text = QStringLiteral(R"({"UpdateType":"Assign", "OrderID":15,"w":2.0,"x":[ "a" ]})");
    OrderFulfillmentService service;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.procedure.toStdString());
        // Cleared per case, so that a size of 1 means this operation made exactly one call.
        gateway->calls.clear();
        // The reply names its procedure and carries a body that is not a list, so equality shows
        // that the service neither parses, replaces nor throws on a failure.
        const ApiResult reply = ScriptedGateway::failure("timed out " + c.procedure)
                                    .copyWith({.apiResponse = "not a list", .httpStatusCode = 0});
        gateway->queue(c.procedure, {reply});
        EXPECT_EQ(runTask((service.*c.operation)(text)), reply);
        ASSERT_EQ(gateway->calls.size(), 1);
        EXPECT_EQ(gateway->calls[0].procedure, c.procedure);
        EXPECT_EQ(gateway->calls[0].jsonText, text);
    }
    // The instance is global, so it is reset to keep this gateway from reaching later tests.
    ApiGateway::setInstance(nullptr);
}

} // namespace
} // namespace qv::test
