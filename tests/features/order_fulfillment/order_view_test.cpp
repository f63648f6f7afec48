/*
 * Drives the order view through clicks, typing and window resizes in a real widget tree while a
 * scripted backend answers its procedures. A test first sets the reply, then loads or presses,
 * then waits for the visible effect, because replies and layouts arrive through the event loop.
 * Request counts taken before and after a step show whether the view reloaded or changed its data
 * in place. The signed-in user and the provider container are shared with other tests, so some
 * tests invalidate the list provider they have filled. The cases cover the status buttons,
 * comments, assignment, the cards and the layout at several widths.
 */
#include "features/order_fulfillment/order_view_fixture.h"
#include "features/order_fulfillment/presentation/of_screens.h"
#include "features/order_fulfillment/providers/of_my_tasks.h"
#include "features/order_fulfillment/providers/widget_p_week_summary_list.h"
#include "features/order_fulfillment/widgets/of_badge.h"

#include "support/grab_colors.h"
#include "widgets/elements/elided_label.h"

#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using OrderView = PlantOrderViewTest;
using standin::StandinReply;

// One view is kept open and reloaded for each case, so buttons left over from the case before
// would show up as failures. Starting is expected at statuses 2 and 3, completing at 4, and
// neither at 5, and then only for the user whose ID matches the assignment.
TEST_F(OrderView, TheBottomBarOffersOnlyTheAssigneeTheNextStep) {
    struct Case {
        qint64 signedIn;
        // The assignment is text and has to match the ID exactly: "x101" and "101.0" do not count
        // as user 101, and neither "" nor "0" counts as anyone.
        QString assignedTo;
        qint64 status;
        bool start;
        bool complete;
    };
    const QList<Case> cases{
        {101, "101", 2, true, false},   {101, "101", 3, true, false},    {101, "101", 4, false, true},
        {101, "101", 5, false, false},  {101, "", 2, false, false},      {101, "0", 4, false, false},
        {101, "x101", 2, false, false}, {101, "101.0", 4, false, false}, {102, "101", 4, false, false},
        {102, "101", 2, false, false},
    };
    // Status 1 is not among the cases, so even the first one has to change what the view shows.
    openView(order315("101", 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.assignedTo.toStdString() + " / " + std::to_string(c.status) + " as " +
                     std::to_string(c.signedIn));
        // The user is switched before the load, so that the reloaded order is judged against the
        // new ID.
        CCommon::currentUser->ID = c.signedIn;
        // The reference follows the status, for example SO-4 for status 4, which lets the subtitle
        // check below confirm that the scripted order is the one on screen.
        script(
            order315(c.assignedTo, c.status).copyWith({.referenceNumber = "SO-" + QString::number(c.status)}),
            {});
        load(315);
        // Closing is offered to everybody at every status, unlike the two buttons checked next.
        EXPECT_TRUE(visibleInView("orderViewCloseBottom"));
        EXPECT_EQ(visibleInView("orderViewStartBuilding"), c.start);
        EXPECT_EQ(visibleInView("orderViewCompleteOrder"), c.complete);
        EXPECT_EQ(shownView->subtitle(), "SO-" + QString::number(c.status));
    }
    // Here there is no user at all, not merely another one. The order is one that user 101 could
    // start, so the missing button comes from the missing user.
    CCommon::currentUser.reset();
    script(order315("101", 2), {});
    load(315);
    EXPECT_FALSE(visibleInView("orderViewStartBuilding"));
}

// Takes the same button through a cancelled dialog, two refused updates and an accepted one, all
// in one view. The toast count ties the steps together: it goes from 1 to 2 with the refusals and
// reaches 3 with the success.
TEST_F(OrderView, StartBuildingConfirmsThenShowsTheReloadedOrder) {
    // Demo order 503 is assigned to 101 and waits to be built.
    load(503);
    // The view is built from the order that the load has just put into the held state, so the load
    // has to come first.
    shownView = host(new OrderFulfillmentOrderView(view().order()));
    QSignalSpy toasts(&root->snackBarHost(), &SnackBarHost::snackBarShown);
    // Build lists are not offered before the order is started; the last check of the test expects
    // the opposite.
    EXPECT_FALSE(visibleInView("fulfillmentCartBuildList"));
    // Each attempt clicks again and waits for a new dialog, because the previous one closes with
    // its answer.
    const auto press = [&] {
        click(inView<QPushButton>("orderViewStartBuilding"));
        return waitForDialog("Start Building Order");
    };

    DialogPopup* ask = press();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->message(), "Status will be updated to Processing.");
    EXPECT_EQ(ask->actionLabels(), (QStringList{"Confirm", "Cancel"}));
    ASSERT_TRUE(ask->press("Cancel"));
    // The dialog has to be gone before the requests are counted, or the check could run before the
    // cancel has been handled.
    ASSERT_TRUE(waitUntil([&] { return dialog() == nullptr; }));
    EXPECT_TRUE(requestsFor(kUpdate).isEmpty());

    // Pairs the backend's message with the toast: a message is shown as it came, and an empty one
    // is replaced by a fixed sentence.
    struct Failure {
        QString message;
        QString shown;
    };
    for (const Failure& f :
         QList<Failure>{{"Order locked", "Order locked"}, {"", "Failed to update order status."}}) {
        SCOPED_TRACE(f.shown.toStdString());
        // The failure is queued before Confirm is pressed. Once both rounds are over no failure is
        // left in the queue, and the Confirm after the loop succeeds.
        backend->queueReplyForProcedure(kUpdate, StandinReply::failure("SP-409", f.message));
        // Taken before the press, so that an equal count afterwards proves that a refused update
        // does not reload the order.
        const qsizetype loads = requestsFor(kById).size();
        const qsizetype before = toasts.size();
        ASSERT_TRUE(press()->press("Confirm"));
        ASSERT_TRUE(waitUntil([&] { return toasts.size() == before + 1; }));
        EXPECT_EQ(toasts.last().first().toString(), f.shown);
        EXPECT_EQ(requestsFor(kById).size(), loads);
        // The overlay must be lifted and the button still there, because the next round presses it
        // again.
        EXPECT_TRUE(overlayHidden());
        EXPECT_TRUE(visibleInView("orderViewStartBuilding"));
    }

    ASSERT_TRUE(press()->press("Confirm"));
    ASSERT_TRUE(waitUntil([&] { return toasts.size() == 3; }));
    EXPECT_EQ(toasts.last().first().toString(), "Order is now in Processing.");
    // Both sides are parsed, so spacing in the sent text does not matter, only its content.
    EXPECT_EQ(
        json::parse(requestsFor(kUpdate).last().jsonString),
        json::parse(std::string_view(R"({"UpdateType":"StartBuilding","OrderID":503,"EmployeeID":101})")));
    EXPECT_EQ(root->navigator().currentPage(), shownView.data());
    // The reloaded order is processing, so the start button gives way to the complete button, and
    // both status texts and the fulfillment text follow.
    EXPECT_FALSE(visibleInView("orderViewStartBuilding"));
    EXPECT_TRUE(visibleInView("orderViewCompleteOrder"));
    EXPECT_EQ(inView<QLabel>("orderViewBarStatus")->text(), "Processing");
    EXPECT_EQ(inView<QLabel>("orderViewStatus")->text(), "Processing");
    EXPECT_EQ(inView<QLabel>("orderViewFulfillment")->text(), "Process Started");
    // The reload changed only the status, and the lines now offer their build lists.
    EXPECT_TRUE(waitUntil([&] { return visibleInView("fulfillmentCartBuildList"); }));
}

// The My Tasks list under the view shows the started order as processing at once, without a reload.
TEST_F(OrderView, AStartedOrderShowsAsProcessingInMyTasks) {
    // The container outlives a single test, so the list is dropped here to start without rows from
    // elsewhere, and again at the end so that the changed row does not stay behind.
    ProviderContainer::instance().invalidate(ofMyTasksProvider);
    load(503);
    const RukOrderModel assigned = view().order();
    ASSERT_EQ(assigned.orderStatus, 2);
    // This reply stays in force and keeps the order as assigned. A reload of My Tasks would
    // therefore bring back "Assigned", so a "Processing" badge can only come from a change made to
    // the held list.
    backend->setReplyForProcedure(
        OrderFulfillmentService::kMyTasksProcedure,
        StandinReply::success(json::writeCompactText(
            ordered_json::array({assigned.copyWith({.totalRecordCount = 1}).toJson()}))));
    auto* tasks = host(new OFMyTasksScreen);
    // Only visible badges count, so the list is judged by what a user sees and not by rows waiting
    // to be deleted.
    const auto badges = [&] {
        QStringList shown;
        for (auto* badge : tasks->findChildren<OFStatusBadge*>()) {
            if (badge->isVisible()) {
                shown << badge->text();
            }
        }
        return shown;
    };
    ASSERT_TRUE(waitUntil([&] { return badges() == QStringList{"Assigned"}; }));
    // Counted after the first load is on screen, which makes any later request a reload.
    const qsizetype taskLoads = requestsFor(OrderFulfillmentService::kMyTasksProcedure).size();

    // The order view is placed over the tasks page, which stays underneath and comes back when the
    // view is closed.
    shownView = host(new OrderFulfillmentOrderView(view().order()));
    click(inView<QPushButton>("orderViewStartBuilding"));
    ASSERT_TRUE(waitForDialog("Start Building Order")->press("Confirm"));
    ASSERT_TRUE(waitUntil([&] { return visibleInView("orderViewCompleteOrder"); }));
    click(inView<QPushButton>("orderViewCloseBottom"));
    // The page must be visible as well as current, because the badge lookup skips hidden widgets.
    ASSERT_TRUE(waitUntil([&] { return root->navigator().currentPage() == tasks && tasks->isVisible(); }));
    EXPECT_TRUE(waitUntil([&] { return badges() == QStringList{"Processing"}; })) << badges().join(", ").toStdString();
    EXPECT_EQ(requestsFor(OrderFulfillmentService::kMyTasksProcedure).size(), taskLoads);
    ProviderContainer::instance().invalidate(ofMyTasksProvider);
}

// An e-mail address too long for the details column is cut with "…" inside its card and shown whole
// in its tooltip.
TEST_F(OrderView, ALongEmailIsCutInsideItsCardWithItsTooltip) {
    RukOrderCustomerAddresscontactInformation address;
    address.address1 = "12 Harbour Road";
    address.city = "Port Ellery";
    // The address has no spaces, so it offers no word break and has to be cut instead.
    address.emailAddress = "receiving.department.northvale@halvane-provisions.example";
    openView(processing().copyWith({.addressAndContactInfoList = QList{address}}));
    // Both widths fall in the range from 768 to 1023, where the details column is only 300 wide.
    for (const int width : {1000, 800}) {
        SCOPED_TRACE(width);
        root->resize(width, 720);
        ASSERT_TRUE(waitUntil([&] { return shownView->width() == width; }));
        QCoreApplication::processEvents();
        test::saveGrabIfAsked(root.get(), QStringLiteral("plant_order_view_email_%1.png").arg(width));
        // Looked up again at each width, starting from null, so a row that has disappeared fails
        // the assertion below instead of passing with an old pointer.
        ElidedLabel* email = nullptr;
        // The value labels share one object name, and the rowLabel property tells them apart. The
        // cast gives null for a plain QLabel, so the assertion also checks that the row uses an
        // eliding label.
        for (auto* value : shownView->findChildren<QLabel*>("orderViewValue")) {
            if (value->property("rowLabel") == "Email") {
                email = qobject_cast<ElidedLabel*>(value);
            }
        }
        ASSERT_NE(email, nullptr);
        // The label keeps the full address as its text and exposes the cut form separately, so
        // copying code that reads the text is unaffected by the width.
        EXPECT_EQ(email->text(), address.emailAddress);
        EXPECT_EQ(email->toolTip(), address.emailAddress);
        EXPECT_TRUE(email->shownText().endsWith(QStringLiteral("…"))) << email->shownText().toStdString();
        auto* card = inView<QWidget>("orderViewAddress");
        ASSERT_NE(card, nullptr);
        // The label's corner is mapped into the card's coordinates first, since the two rectangles
        // can only be compared in the same system.
        EXPECT_TRUE(card->rect().contains(QRect(email->mapTo(card, QPoint()), email->size())));
    }
}

// Tests both sides of each breakpoint: 767 is stacked, 768 and 1023 have a 300 wide column, and
// 1024 widens it to 360.
TEST_F(OrderView, TheDetailsStandBesideTheItemsFrom768) {
    struct Case {
        int width;
        bool sideBySide;
        // -1 marks the stacked case, where no column width is checked.
        int column;
    };
    openView(processing());
    for (const Case& c :
         QList<Case>{{767, false, -1}, {768, true, 300}, {1023, true, 300}, {1024, true, 360}}) {
        SCOPED_TRACE(c.width);
        root->resize(c.width, 800);
        ASSERT_TRUE(waitUntil([&] { return shownView->width() == c.width; }));
        QCoreApplication::processEvents();
        EXPECT_EQ(shownView->isSideBySide(), c.sideBySide);
        const QRect details = shownView->detailsColumn()->geometry();
        const QRect items = shownView->itemsCard()->geometry();
        // Side by side, the details are the left column; stacked, they move below the items.
        if (c.sideBySide) {
            EXPECT_EQ(details.width(), c.column);
            EXPECT_LT(details.right(), items.left());
        } else {
            EXPECT_LT(items.bottom(), details.top());
        }
    }
}

// A saved comment reloads the order; the view stays where the user scrolled to, at the log.
TEST_F(OrderView, ASavedCommentKeepsTheScrollPosition) {
    // One width on each side of the 768 breakpoint, so both the stacked and the side-by-side
    // layout are tried.
    for (const int width : {700, 1100}) {
        SCOPED_TRACE(width);
        openView(processing());
        // The low window makes the content overflow, without which there would be nothing to
        // scroll.
        root->resize(width, 560);
        ASSERT_TRUE(waitUntil([&] { return shownView->width() == width; }));
        auto* scroll = shownView->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        auto* field = inView<QPlainTextEdit>("commentField");
        ASSERT_NE(field, nullptr);
        QCoreApplication::processEvents();
        scroll->ensureWidgetVisible(field);
        const int before = scroll->verticalScrollBar()->value();
        // From a position of 0 the later comparison would prove nothing, since a view that jumps
        // to its top would also end at 0.
        ASSERT_GT(before, 0);
        test::saveGrabIfAsked(shownView, QStringLiteral("order_view_comment_before_%1.png").arg(width));

        // Both replies are in place before Confirm: the empty list accepts the save, and the
        // scripted log is what the reload then finds, with the new entry in it.
        backend->setReplyForProcedure(kComment, StandinReply::success("[]"));
        scriptLog({entry(1, 1), entry(3, 0, "Box 3 re-taped")});
        field->setFocus();
        QTest::keyClicks(field, "Box 3 re-taped");
        click(inView<QPushButton>("addCommentButton"));
        DialogPopup* confirm = waitForDialog("Confirm Save");
        ASSERT_NE(confirm, nullptr);
        ASSERT_TRUE(confirm->press("Confirm"));
        // A hidden overlay and an emptied field together mark the end of the save.
        ASSERT_TRUE(waitUntil([&] { return overlayHidden() && field->toPlainText().isEmpty(); }));
        // Handling one layout request can post another, so several rounds run before the scroll
        // position is read.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        test::saveGrabIfAsked(shownView, QStringLiteral("order_view_comment_after_%1.png").arg(width));
        EXPECT_NEAR(scroll->verticalScrollBar()->value(), before, 2);
        // The page is removed and the base page awaited, so the next width starts with a view of
        // its own.
        shownView->close();
        root->navigator().pop();
        ASSERT_TRUE(waitUntil([&] { return root->navigator().currentPage()->objectName() == "basePage"; }));
    }
}

// Shows a well-filled order first and then a sparse one in the same view, so cards and rows of the
// first must also disappear.
TEST_F(OrderView, CardsShowWhatTheOrderHas) {
    // The customer information is present but empty, which must leave out the Company row and not
    // show it blank.
    RukOrderCustomerInformation nameless = RukOrderCustomerInformation::empty();
    RukOrderCustomerAddresscontactInformation address;
    address.address1 = "12 Dock Rd";
    address.city = "Northvale";
    address.state = "ON";
    address.zipCode = "N1 2AB";
    address.emailAddress = "dock@example.com";
    const RukOrderModel store = processing().copyWith({.stellmarkStoreId = 1,
                                                       .shipMethodId = 1,
                                                       .customerInfo = nameless,
                                                       .addressAndContactInfoList = QList{address},
                                                       .deliveryDate = "tbd",
                                                       .assignedToName = "Avery Holt"});
    openView(store);
    // Collects the rows by label, so a check can look one up by name and also tell that a row is
    // absent.
    const auto values = [&] {
        QMap<QString, QString> rows;
        for (auto* v : shownView->findChildren<QLabel*>("orderViewValue")) {
            rows[v->property("rowLabel").toString()] = v->text();
        }
        return rows;
    };
    const auto titles = [&] {
        QStringList shown;
        for (auto* t : shownView->findChildren<QLabel*>("orderCardTitle")) {
            shown << t->text();
        }
        return shown;
    };
    EXPECT_EQ(titles(),
              (QStringList{"Shipment Details", "Store Information", "Delivery Address", "Activity Log"}));
    QMap<QString, QString> rows = values();
    // "tbd" cannot be read as a date and is shown unchanged, while the real date in the second
    // half is formatted as "Jun 20, 2025".
    EXPECT_EQ(rows.value("Delivery Date"), "tbd");
    EXPECT_EQ(rows.value("Ship Date"), "Jun 13, 2025");
    EXPECT_EQ(rows.value("Ship Via"), "SM NV Truck");
    // Street, city with state, and postal code each take a line of their own within one value.
    EXPECT_EQ(rows.value("Address"), "12 Dock Rd\nNorthvale, ON\nN1 2AB");
    EXPECT_EQ(rows.value("Email"), "dock@example.com");
    EXPECT_FALSE(rows.contains("Company"));
    EXPECT_FALSE(rows.contains("Phone"));
    EXPECT_EQ(inView<QLabel>("orderViewAssignee")->text(), "Avery Holt");
    EXPECT_EQ(inView<QLabel>("orderedItemsHeading")->text(), "Ordered Items (3)");
    QList<WidgetOrderFulfillmentCart*> carts = shownView->findChildren<WidgetOrderFulfillmentCart*>();
    ASSERT_EQ(carts.size(), 3);
    auto* list = inView<OrderFulfillmentOrderViewProductList>("orderFulfillmentOrderViewProductList");
    EXPECT_EQ(list->carts().size(), 3);

    // A customer order without lines, addresses or assignee, delivery on a real date.
    script(order315("", 2).copyWith({.deliveryDate = "2025-06-20T00:00:00"}), {});
    // Without a store, an address or lines, two of the four cards have to go and the item count
    // has to drop from 3 to 0.
    load(315);
    EXPECT_EQ(titles(), (QStringList{"Shipment Details", "Activity Log"}));
    rows = values();
    EXPECT_EQ(rows.value("Delivery Date"), "Jun 20, 2025");
    EXPECT_EQ(rows.value("Ship Via"), "Not Assigned");
    EXPECT_EQ(inView<QLabel>("orderViewAssignee")->text(), "Not Assigned");
    EXPECT_TRUE(inView<QLabel>("orderViewAssignee")->font().italic());
    EXPECT_EQ(inView<QLabel>("orderedItemsHeading")->text(), "Ordered Items (0)");
    // Widgets released with deleteLater stay children until this event is handled, so without it
    // the old carts could still be found.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(shownView->findChildren<WidgetOrderFulfillmentCart*>().isEmpty());
}

// Nothing is loaded before the view opens, so it can only show the reference of the order it was
// given, with a spinner and no start button. Closing must work in that state too.
TEST_F(OrderView, WithoutAHeldOrderItWaitsUnderTheOpenedReference) {
    auto* page = host(new OrderFulfillmentOrderView(order315()));
    EXPECT_TRUE(page->isShowingSpinner());
    EXPECT_EQ(page->subtitle(), "SO-1042");
    // Asks whether the button would show within the page, whatever the state of the window around
    // it.
    EXPECT_FALSE(findByName<QWidget>(page, "orderViewStartBuilding")->isVisibleTo(page));
    click(page->closeButton());
    ASSERT_TRUE(waitUntil([&] { return root->navigator().currentPage()->objectName() == "basePage"; }));
}

// With the demo's orders at 1280×720, scrolled down to the comment form: after "Comment added" the
// Activity Log's header stands where it stood and the comment field is still in view, the first
// comment of an order and a later one alike.
TEST_F(OrderView, AfterCommentAddedTheLogHeaderAndTheFieldStayInView) {
    root->resize(1280, 720);
    load(503);
    shownView = host(new OrderFulfillmentOrderView(view().order()));
    // Positions are only worth measuring once the view has its final width and its content has
    // replaced the spinner.
    ASSERT_TRUE(waitUntil([&] { return shownView->width() == 1280 && !shownView->isShowingSpinner(); }));
    auto* scroll = shownView->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // The title is looked up once and used in both rounds, so this relies on the Activity Log's
    // header label surviving the reload after a comment.
    QLabel* header = nullptr;
    for (auto* title : shownView->findChildren<QLabel*>("orderCardTitle")) {
        header = title->text() == "Activity Log" ? title : header;
    }
    ASSERT_NE(header, nullptr);
    // Gives a widget's top edge relative to the visible area; a negative value means that it has
    // been scrolled past the top.
    const auto inViewport = [&](QWidget* w) { return w->mapTo(scroll->viewport(), QPoint()).y(); };
    for (const QString& comment : {QStringLiteral("Box 3 re-taped"), QStringLiteral("Pallet 2 wrapped")}) {
        SCOPED_TRACE(comment.toStdString());
        auto* field = inView<QPlainTextEdit>("commentField");
        ASSERT_NE(field, nullptr);
        // The scroll range follows the layout, so pending layouts are finished before the maximum
        // is read.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        const int headerBefore = inViewport(header);
        // The comment's length keeps the image names apart: 14 for the first comment and 16 for
        // the second.
        test::saveGrabIfAsked(root.get(), QStringLiteral("order_view_comment_%1_before.png").arg(comment.size()));
        field->setFocus();
        QTest::keyClicks(field, comment);
        click(inView<QPushButton>("addCommentButton"));
        DialogPopup* confirm = waitForDialog("Confirm Save");
        ASSERT_NE(confirm, nullptr);
        ASSERT_TRUE(confirm->press("Confirm"));
        ASSERT_TRUE(waitUntil([&] { return overlayHidden() && field->toPlainText().isEmpty(); }));
        // An emptied field does not yet show that the log is in; the held order must end with this
        // very comment.
        ASSERT_TRUE(waitUntil([&] { return view().order().orderSessionList.last().remarks == comment; }));
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            QCoreApplication::processEvents();
        }
        test::saveGrabIfAsked(root.get(), QStringLiteral("order_view_comment_%1_after.png").arg(comment.size()));
        EXPECT_TRUE(snackTexts().contains("Comment added")) << snackTexts().join(", ").toStdString();
        EXPECT_NEAR(inViewport(header), headerBefore, 2);
        // Both ends are checked, so the field has to be visible in full and not just by an edge.
        const int fieldTop = inViewport(field);
        EXPECT_GE(fieldTop, 0);
        EXPECT_LE(fieldTop + field->height(), scroll->viewport()->height());
    }
}

// The week list holds orders 315 and 316. Assigning 315 from its view must change that row alone,
// without asking for the list again.
TEST_F(OrderView, AnAssignmentReachesTheWeekListWithoutAReload) {
    const RukOrderModel unassigned = order315("", 1);
    // The list reply stays unassigned throughout, so a reload could not produce the expected
    // assignee.
    backend->setReplyForProcedure(
        OrderFulfillmentService::kWeekListProcedure,
        StandinReply::success(json::writeCompactText(ordered_json::array(
            {unassigned.toJson(),
             order315("", 1).copyWith({.id = 316, .referenceNumber = "SO-1043"}).toJson()}))));
    WidgetPWeekSummaryList& week = ProviderContainer::instance().read(widgetPWeekSummaryListProvider);
    // The list is filled before the view opens, so there is a held row for the assignment to
    // change.
    runTask(week.refresh());
    ASSERT_EQ(week.list().items.size(), 2);
    openView(unassigned);
    backend->setReplyForProcedure(kUpdate, StandinReply::success("[]"));
    // The order that the view reloads after the update: assigned to 101 and moved on from status 1
    // to 2.
    script(order315("101", 2).copyWith({.assignedToName = "Avery Holt"}), {});
    const qsizetype weekLoads = requestsFor(OrderFulfillmentService::kWeekListProcedure).size();

    click(inView<QPushButton>("assignUserButton"));
    DialogPopup* users = waitForDialog("Select a user to assign");
    ASSERT_NE(users, nullptr);
    // The cards share an object name, so the button for the signed-in user is picked by its text.
    QPushButton* me = nullptr;
    for (auto* b : users->findChildren<QPushButton*>("assignCardButton")) {
        me = b->text() == "Assign to Me" ? b : me;
    }
    click(me);
    ASSERT_TRUE(waitForDialog("Assign User")->press("Ok"));
    ASSERT_TRUE(waitUntil([&] { return week.list().items.first().assignedTo == "101"; }));
    EXPECT_EQ(week.list().items.first().assignedToName, "Avery Holt");
    // The neighbouring row must keep its empty assignee.
    EXPECT_EQ(week.list().items.last().assignedTo, "");
    EXPECT_EQ(requestsFor(OrderFulfillmentService::kWeekListProcedure).size(), weekLoads);
    EXPECT_EQ(inView<QLabel>("orderViewAssignee")->text(), "Avery Holt");
    ProviderContainer::instance().invalidate(widgetPWeekSummaryListProvider);
}

} // namespace
} // namespace qv::test
