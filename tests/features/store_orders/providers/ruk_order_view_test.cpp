/*
 * Tests the notifier behind the page of a single order: loading it with its log, starting and
 * shipping it, back-orders, comments and build rows. A load asks for the order by id and then for
 * its log, and a successful start or shipment is followed by such a load. Refusals travel as
 * values, in the ApiResult or in the order's bresp, while an unreadable reply also puts the state
 * in error. Back-order marks are shared between views and last until the order ships or the
 * sign-in changes, so several tests move to a new order id to get round an earlier mark.
 */
#include "order_view_fixture.h"
#include "support/run_task.h"

#include <QStringList>

namespace qv::test {
namespace {

const QString kGeneric = RukOrderView::kUnexpectedMessage;

TEST_F(OrderViewTest, StartsWithTheEmptyOrderAndHoldsItWhileLoading) {
    ASSERT_TRUE(view.state().hasValue());
    EXPECT_FALSE(view.state().isLoading());
    EXPECT_EQ(view.order().id, 0);
    // Status 2 is what an empty order carries before anything has been loaded.
    EXPECT_EQ(view.order().bresp.status, 2);

    hold15();
    gateway->hold(kById, RecordingOrderGateway::rows("[]"));
    QCoro::Task<RukOrderModel> pending = view.loadOrder(R"({"ID":16})");
    EXPECT_TRUE(view.state().isLoading());
    EXPECT_EQ(view.order().id, 15); // still readable
    gateway->releaseAll();
    // A reply without rows ends with the empty order, so order 15 stays readable only while the
    // load is running.
    EXPECT_EQ(runTask(std::move(pending)).id, 0);
    EXPECT_FALSE(view.state().isLoading());
}

TEST_F(OrderViewTest, LoadOutcomesAreCarriedInBresp) {
    struct Case {
        const char* name;
        ApiResult reply;
        BaseResult expected;
        bool asksForTheLog;
    };
    // A failure becomes status 999 with the general message but keeps its own code. Status 2
    // passes through unchanged. A successful reply without a row counts as status 1 and goes on to
    // the log request.
    const QList<Case> cases{
        {"failure",
         RecordingOrderGateway::failure("HTTP-500", "Internal Server Error"),
         {999, "HTTP-500", kGeneric},
         false},
        {"nothing yet",
         ApiResult::empty().copyWith({.bresp = BaseResult{2, "SP-002", "Not found"}}),
         {2, "SP-002", "Not found"},
         false},
        {"no row", RecordingOrderGateway::rows("[]"), {1, "", ""}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gateway->calls.clear();
        gateway->queue(kById, {c.reply});
        const RukOrderModel got = runTask(view.loadOrder(R"({"ID":15})"));
        // The whole order is compared, so apart from bresp it must equal the empty order.
        EXPECT_EQ(got, RukOrderModel::empty().copyWith({.bresp = c.expected}));
        EXPECT_EQ(view.order(), got);
        EXPECT_FALSE(view.state().hasError());
        ASSERT_EQ(gateway->calls.size(), c.asksForTheLog ? 2 : 1);
        EXPECT_EQ(gateway->calls[0].jsonText, R"({"ID":15})");
        if (c.asksForTheLog) { // as written: the empty order's id and reference
            EXPECT_EQ(gateway->calls[1].jsonText, R"({"orderID":0,"ReferenceNumber":""})");
        }
    }
}

TEST_F(OrderViewTest, ALoadedOrderTakesItsLogUnlessTheLogFails) {
    const QList<RUKOrderSessionModel> fresh{logEntry(1, "created"), logEntry(2, "assigned")};
    // Two rows come back and the first one counts; the order with id 99 must not appear anywhere.
    gateway->queue(kById, {RecordingOrderGateway::rows(rowsOf({order15(), order15().copyWith({.id = 99})}))});
    gateway->queue(kLog, {RecordingOrderGateway::rows(logRows(fresh))});
    RukOrderModel got = runTask(view.loadOrder(R"({"ID":15})"));
    ASSERT_EQ(gateway->callsTo(kLog).size(), 1);
    EXPECT_EQ(gateway->callsTo(kLog)[0].jsonText, R"({"orderID":15,"ReferenceNumber":"SO-15"})");
    // The log that was fetched replaces the entries that came with the order.
    EXPECT_EQ(text(got), text(loaded(order15().copyWith({.orderSessionList = fresh}))));
    EXPECT_EQ(view.order(), got);

    gateway->queue(kById, {RecordingOrderGateway::rows(rowsOf({order15()}))});
    // A failed log request does not fail the load: the order keeps the entries it brought along
    // and its status stays 1.
    gateway->queue(kLog, {RecordingOrderGateway::failure("NET-408", "timed out")});
    got = runTask(view.loadOrder(R"({"ID":15})"));
    EXPECT_EQ(got.orderSessionList, order15().orderSessionList);
    EXPECT_EQ(got.bresp.status, 1);
}

TEST_F(OrderViewTest, AnUnreadableReplyKeepsTheEarlierOrderInTheErrorButReturnsTheEmptyOrder) {
    // An order has to be held beforehand, as the test is about what the error state still carries.
    hold15();
    // The first reply is an object where rows are expected; the second has a row whose id is text
    // instead of a number.
    for (const ApiResult& reply :
         {RecordingOrderGateway::rows("{}"), RecordingOrderGateway::rows(R"([{"id":"15"}])")}) {
        SCOPED_TRACE(reply.apiResponse.toStdString());
        gateway->queue(kById, {reply});
        const RukOrderModel got = runTask(view.loadOrder(R"({"ID":15})"));
        EXPECT_EQ(got, RukOrderModel::empty().copyWith({.bresp = BaseResult{999, "EX9999", kGeneric}}));
        EXPECT_TRUE(view.state().hasError());
        EXPECT_FALSE(view.state().isLoading());
        // The two results differ on purpose: the caller gets an empty order with status 999, while
        // the state keeps order 15 with its status 1 beside the error, so the page can go on
        // showing it.
        EXPECT_EQ(view.order().id, 15);
        EXPECT_EQ(view.order().bresp.status, 1);
    }
}

TEST_F(OrderViewTest, StartAndShipSendTheSignedInUserAndReloadOnlyOnSuccess) {
    using Operation = QCoro::Task<ApiResult> (RukOrderView::*)(qint64);
    struct Case {
        const char* type;
        Operation operation;
    };
    for (const Case& c : {Case{"StartBuilding", &RukOrderView::startBuilding},
                          Case{"MarkShipped", &RukOrderView::markAsShipped}}) {
        SCOPED_TRACE(c.type);
        const QString expected = QString(R"({"UpdateType":"%1","OrderID":15,"EmployeeID":101})").arg(c.type);
        gateway->calls.clear();
        const ApiResult refused = RecordingOrderGateway::failure("SP-403", "Not your order.");
        gateway->queue(kUpdate, {refused});
        EXPECT_EQ(runTask((view.*c.operation)(15)), refused);
        // One call only: a refused update is not followed by a reload.
        ASSERT_EQ(gateway->calls.size(), 1);
        EXPECT_EQ(gateway->calls[0].jsonText, expected);

        gateway->calls.clear();
        gateway->queue(kById, {RecordingOrderGateway::rows(rowsOf({order15()}))});
        // No reply is queued for the update here, and the gateway then answers with success. The
        // three calls are the update, the order and its log.
        EXPECT_EQ(runTask((view.*c.operation)(15)).bresp.status, 1);
        ASSERT_EQ(gateway->calls.size(), 3);
        EXPECT_EQ(gateway->calls[1].procedure, kById);
        EXPECT_EQ(gateway->calls[1].jsonText, R"({"ID":15})");
        EXPECT_EQ(view.order().id, 15);
    }

    CCommon::currentUser.reset();
    gateway->calls.clear();
    // Without a signed-in user the employee id is sent as 0. The refusal keeps the test to this
    // single request, since no reload follows it.
    gateway->queue(kUpdate, {RecordingOrderGateway::failure("SP-403", "no")});
    runTask(view.startBuilding(15));
    EXPECT_EQ(gateway->calls[0].jsonText, R"({"UpdateType":"StartBuilding","OrderID":15,"EmployeeID":0})");
}

TEST_F(OrderViewTest, BackOrderHoldsWhatWasNotBuiltOfTheChosenLines) {
    // Line "C" has nothing built but is not chosen below, so it must not end up in the back-order.
    RukOrderModel order = order15();
    order.products << line("C", 2.0);
    hold15();

    const ApiResult saved = runTask(view.createShortOrder(order, {"A", "B"})).value();
    EXPECT_EQ(saved.bresp.status, 1);
    ASSERT_EQ(gateway->calls.size(), 1);
    EXPECT_EQ(gateway->calls[0].procedure, kSave);
    const RukOrderModel sent = RukOrderModel::fromJson(gateway->calls[0].parameters());
    RUKStoreProductModel expectedLine = line("A", 4.75);
    // Of the chosen lines only "A" is short, by 4.75, and that becomes its ordered quantity. "B"
    // has nothing missing and is left out.
    EXPECT_EQ(sent.products, QList{expectedLine});
    EXPECT_EQ(sent.products[0].productOrderBuild, QList<RUKBuildProductOrder>{});
    // Id 0 makes it a new order. It starts with status 1, no fulfilment, no log and no build rows,
    // and points back to order 15 as its source.
    EXPECT_EQ(sent.id, 0);
    EXPECT_EQ(sent.orderStatus, 1);
    EXPECT_EQ(sent.fulfillmentStatus, 0);
    EXPECT_TRUE(sent.orderSessionList.isEmpty());
    EXPECT_EQ(sent.sourceOrderID, 15);
    EXPECT_EQ(sent.shipDate, order.shipDate);
    // Puts the fields that were meant to change back to the source order's values; any other
    // difference then shows up in the comparison.
    EXPECT_EQ(text(sent.copyWith({.id = 15,
                                  .products = order.products,
                                  .orderSessionList = order.orderSessionList,
                                  .orderStatus = 2,
                                  .sourceOrderID = 0})),
              text(order.copyWith({.sourceOrderID = 0}))); // everything else is the order's
    // Saving a back-order neither changes nor reloads the order in view.
    EXPECT_EQ(text(view.order()), text(loaded(order15())));

    gateway->calls.clear();
    const DateTime monday = DateTime::fromParts(2026, 3, 9);
    const RukOrderModel other = order.copyWith({.id = 16}); // order 15 has its back-order now
    runTask(view.createShortOrder(other, {"A"}, monday));
    // A date passed in replaces the source order's ship date, which is otherwise taken over.
    EXPECT_EQ(RukOrderModel::fromJson(gateway->calls[0].parameters()).shipDate, monday);

    gateway->calls.clear();
    const RukOrderModel third = order.copyWith({.id = 17});
    // No value means there was nothing to save: the chosen line is not short, or no line was
    // chosen. No request is sent in either case.
    EXPECT_EQ(runTask(view.createShortOrder(third, {"B"})), std::nullopt);
    EXPECT_EQ(runTask(view.createShortOrder(third, {})), std::nullopt);
    EXPECT_TRUE(gateway->calls.isEmpty());
}

TEST_F(OrderViewTest, ALineIsShortOnlyWhenItsShortQuantityRoundsAboveZero) {
    struct Case {
        const char* name;
        double ordered;
        QList<double> built;
        std::optional<double> backOrdered;
    };
    // Sums of doubles miss by tiny amounts: 0.1 + 0.7 gives 0.7999999999999999, which would leave
    // a line of 0.8 short by about 1e-16. Rounding turns that into zero and no back-order is made.
    // The last case sets the limit from the other side: a shortage of 0.000001 must survive the
    // rounding.
    const QList<Case> cases{
        {"0.1 + 0.7 of 0.8", 0.8, {0.1, 0.7}, std::nullopt},
        {"0.3 three times of 0.9", 0.9, {0.3, 0.3, 0.3}, std::nullopt},
        {"4.1 + 0.1 of 4.2", 4.2, {4.1, 0.1}, std::nullopt},
        {"2.5 + 2.5 of 6", 6.0, {2.5, 2.5}, 1.0},
        {"1.2 + 1.2 of 5", 5.0, {1.2, 1.2}, 2.6},
        {"a millionth short", 1.0, {0.999999}, 0.000001},
    };
    qint64 id = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gateway->calls.clear();
        const RukOrderModel order =
            order15().copyWith({.id = ++id, .products = QList{line("A", c.ordered, c.built)}});
        const std::optional<ApiResult> saved = runTask(view.createShortOrder(order, {"A"}));
        ASSERT_EQ(saved.has_value(), c.backOrdered.has_value());
        if (!c.backOrdered) {
            EXPECT_TRUE(gateway->calls.isEmpty());
            continue;
        }
        ASSERT_EQ(gateway->calls.size(), 1);
        // The comparison is exact, so the rounded number itself must be sent and not the raw
        // difference.
        EXPECT_EQ(gateway->calls[0].parameters().at("products").at(0).at("enteredQuantity").get<double>(),
                  *c.backOrdered);
    }
}

TEST_F(OrderViewTest, AnOrderHasOneBackOrderUntilItShipsOrTheUserSignsInAgain) {
    hold15();
    const RukOrderModel order = order15();
    EXPECT_EQ(view.savedBackOrderOf(15), std::nullopt);

    // A refused save leaves no mark: the next attempt saves again.
    gateway->queue(kSave, {RecordingOrderGateway::failure("SP-409", "Ship date closed")});
    EXPECT_EQ(runTask(view.createShortOrder(order, {"A"})).value().bresp.status, 0);
    EXPECT_EQ(view.savedBackOrderOf(15), std::nullopt);

    // While a save runs, a second one is refused without a request.
    gateway->hold(kSave, RecordingOrderGateway::rows(R"([{"id":900}])"));
    QCoro::Task<std::optional<ApiResult>> first =
        view.createShortOrder(order, {"A", "B"}, DateTime::fromParts(2026, 3, 9));
    const std::optional<ApiResult> second = runTask(view.createShortOrder(order, {"A"}));
    ASSERT_TRUE(second.has_value());
    // The refusal is a result with a message, unlike the empty value that a later attempt gets
    // once the back-order is saved. Callers can tell "in progress" from "already done".
    EXPECT_EQ(second->bresp.message, RukOrderView::kBackOrderPendingMessage);
    gateway->releaseAll();
    EXPECT_EQ(runTask(std::move(first)).value().bresp.status, 1);
    // Lines "A" and "B" were asked for, but the mark names only "A", the line that was really
    // back-ordered, together with the date passed in.
    const RukOrderView::BackOrder expected{15, {"A"}, DateTime::fromParts(2026, 3, 9), true};
    EXPECT_EQ(view.savedBackOrderOf(15), expected);
    EXPECT_EQ(view.savedBackOrderOf(16), std::nullopt);

    // Saved: nothing more is sent, also after the order is loaded again or a shipment is refused.
    hold15();
    gateway->queue(kUpdate, {RecordingOrderGateway::failure("SP-409", "Carrier closed")});
    // A refused shipment must leave the mark alone; only a successful one removes it, as the next
    // step shows.
    runTask(view.markAsShipped(15));
    EXPECT_EQ(runTask(view.createShortOrder(order, {"A"})), std::nullopt);
    EXPECT_TRUE(gateway->callsTo(kSave).isEmpty());
    EXPECT_EQ(view.savedBackOrderOf(15), expected);

    // Shipped: the mark is done with.
    gateway->queue(kById, {RecordingOrderGateway::rows(rowsOf({order15().copyWith({.orderStatus = 5})}))});
    gateway->queue(kLog, {RecordingOrderGateway::failure("HTTP-500", "log down")});
    EXPECT_EQ(runTask(view.markAsShipped(15)).bresp.status, 1);
    EXPECT_EQ(view.savedBackOrderOf(15), std::nullopt);

    // Another order loaded, or a view of its own: the mark stays with its order.
    runTask(view.createShortOrder(order, {"A"}));
    ASSERT_TRUE(view.savedBackOrderOf(15));
    gateway->queue(kById, {RecordingOrderGateway::rows(rowsOf({order15().copyWith({.id = 16})}))});
    gateway->queue(kLog, {RecordingOrderGateway::failure("HTTP-500", "log down")});
    ASSERT_EQ(runTask(view.loadOrder(R"({"ID":16})")).id, 16);
    EXPECT_TRUE(view.savedBackOrderOf(15));
    RukOrderView later;
    gateway->calls.clear();
    // A second view knows of the mark although it never saved anything, so marks are not kept in
    // the view itself.
    EXPECT_EQ(runTask(later.createShortOrder(order, {"A"})), std::nullopt);
    EXPECT_TRUE(gateway->callsTo(kSave).isEmpty());

    // A new sign-in, of the same user too, starts without marks.
    CCommon::currentUser->SessionToken = QStringLiteral("next-session");
    EXPECT_EQ(view.savedBackOrderOf(15), std::nullopt);
    runTask(view.createShortOrder(order, {"A"}));
    EXPECT_EQ(gateway->callsTo(kSave).size(), 1);
}

TEST_F(OrderViewTest, ACommentCarriesItsOutcomeAndTheLogWaitsForTheNextLoad) {
    hold15();
    const QString comment =
        R"({"ReferenceNumber":"SO-15","orderID":15,"Remarks":"short on brisket","sessionTypeID":3})";
    struct Case {
        const char* name;
        ApiResult reply;
        BaseResult expected;
    };
    // On success the code is kept but the back end's message gives way to a fixed text. A refusal
    // is passed on with status, code and message unchanged.
    const QList<Case> cases{
        {"added",
         ApiResult::empty().copyWith({.bresp = BaseResult{1, "OK", "Inserted."}}),
         {1, "OK", "Comment added successfully."}},
        {"refused",
         RecordingOrderGateway::failure("SP-001", "Order is closed."),
         {0, "SP-001", "Order is closed."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gateway->calls.clear();
        gateway->queue(kComment, {c.reply});
        const RukOrderModel got = runTask(view.orderSessionLogInsert(comment));
        // The comment is sent exactly as given, and no reload follows, so the log still shows the
        // entries from before.
        ASSERT_EQ(gateway->calls.size(), 1);
        EXPECT_EQ(gateway->calls[0].jsonText, comment);
        EXPECT_EQ(got.bresp, c.expected);
        EXPECT_EQ(got.orderSessionList, order15().orderSessionList);
        EXPECT_EQ(view.order(), got);
        EXPECT_FALSE(view.state().isLoading());
    }
}

TEST_F(OrderViewTest, BuildRowsGoToTheSameLineAndOptionThenTheOrderReloads) {
    RukOrderModel order = order15();
    // The first two lines share the UUID "A" and differ only in their option, 7 or 8. Matching by
    // UUID alone would put the build rows on both.
    order.products = {line("A", 12.0, {}, 7), line("A", 12.0, {}, 8), line("B", 3.0)};
    // A standing answer is used because the order is loaded twice, here and again after the
    // update.
    gateway->answer(kById, RecordingOrderGateway::rows(rowsOf({order})));
    runTask(view.loadOrder(R"({"ID":15})"));
    gateway->calls.clear();

    const RUKStoreProductModel edited = line("A", 12.0, {4.0, 6.5}, 7);
    const ApiResult failed = RecordingOrderGateway::failure("SP-403", "Not your order.");
    // The failure is held back so that the state can be looked at between the local edit and the
    // reply.
    gateway->queue(kUpdate, {failed, true});
    QCoro::Task<ApiResult> saving = view.updateProductOrderBuildItem(edited);
    // Held in place while the update is on its way.
    EXPECT_TRUE(view.state().isLoading());
    // The edited rows are in the order before the back end has answered, so the page shows them at
    // once.
    EXPECT_EQ(view.order().products[0].productOrderBuild, edited.productOrderBuild);
    EXPECT_EQ(view.order().products[1].productOrderBuild, QList<RUKBuildProductOrder>{});
    EXPECT_EQ(view.order().products[2], order.products[2]);
    gateway->releaseAll();
    EXPECT_EQ(runTask(std::move(saving)), failed);

    // Unlike starting or shipping, this update is followed by a reload even when it fails. That is
    // what takes back the rows shown in advance.
    ASSERT_EQ(gateway->calls.size(), 3); // the update, then the reload with its log
    const ordered_json sent = gateway->calls[0].parameters();
    QStringList keys;
    for (const auto& [key, value] : sent.items()) {
        keys << QString::fromStdString(key);
    }
    EXPECT_EQ(keys, (QStringList{"UpdateType", "OrderID", "EmployeeID", "ProductOrderUUID", "productOrder"}));
    EXPECT_EQ(sent["UpdateType"], "productOrderBuildUpdate");
    EXPECT_EQ(sent["OrderID"], 15);
    EXPECT_EQ(sent["EmployeeID"], 101);
    EXPECT_EQ(sent["ProductOrderUUID"], "A");
    // The complete line goes out, all 32 fields of it, and not just its build rows.
    EXPECT_EQ(sent["productOrder"], edited.toJson());
    EXPECT_EQ(sent["productOrder"].size(), 32u);
    EXPECT_EQ(gateway->calls[1].jsonText, R"({"ID":15})");
    RukOrderModel held = loaded(order); // what the back end holds, with the log it gave: none
    // An empty log that was fetched successfully replaces the order's entries, whereas a failed
    // log request would have kept them.
    held.orderSessionList.clear();
    EXPECT_EQ(text(view.order()), text(held));
}

} // namespace
} // namespace qv::test
