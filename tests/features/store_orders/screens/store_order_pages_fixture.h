/*
 * Sets up a home window with the store-order pages for tests that move between them and read what
 * they show. SetUp fills the gateway answers, the page list and the routes but opens nothing; a
 * test grants its rights, calls openShell and then moves to a page or reads the session. The page
 * list, the providers and the selected page are shared by the whole process, so TearDown puts them
 * back in a fixed order.
 */
#pragma once

#include "core/async/spawn.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "features/home/pages/pages_utility.h"
#include "features/home/presentation/bar_code_scan_page.h"
#include "features/home/presentation/home_page.h"
#include "features/home/presentation/home_routes.h"
#include "features/orders/data/order_fulfillment_service.h"
#include "features/orders/providers/ruk_order_view.h"
#include "features/store_orders/presentation/order_list_screens.h"
#include "features/store_orders/providers/order_session_fixture.h"
#include "features/store_orders/providers/store_order_lists.h"
#include "support/shown_page.h"
#include "widgets/navigation/root_window.h"
#include "widgets/navigation/route_names.h"
#include "widgets/notices/loading_overlay.h"

#include <QCoreApplication>
#include <QTest>

namespace qv::test {

// The home shell of user 102 with the store-order pages registered, over a recording gateway whose
// order lists are empty unless a test says otherwise. Rights are granted per test.
class StoreOrderPagesTest : public OrderSessionTest {
protected:
    static inline const QString kList = RukStoresService::kOrderListProcedure;
    static inline const QString kById = RukStoresService::kOrderByIdProcedure;
    static inline const QString kStore = RukStoresService::kStoreByIdProcedure;
    static inline const QString kLog = OrderFulfillmentService::kSessionListProcedure;
    // TearDown unregisters these kinds. A store-order kind registered in SetUp but left out here
    // would stay registered for the next test.
    static inline const QStringList kStoreOrderKinds{
        PageKinds::StoreOrderMain,    PageKinds::StoreOrderManage,  PageKinds::StoreOrderPending,
        PageKinds::StoreOrderShipped, PageKinds::StoreOrderProcessed, PageKinds::StoreOrderReturns,
        PageKinds::StoreOrderCancellations};

    void SetUp() override {
        OrderSessionTest::SetUp();
        gateway->answer(kList, RecordingOrderGateway::rows("[]"));
        gateway->answer(kLog, RecordingOrderGateway::rows("[]"));
        // Replaces the list instead of adding to it, so entries from an earlier test do not shift
        // the indexes that currentKind looks up.
        pageListMainMenu() = {HomePage::descriptor(), BarCodeScanPage::descriptor(),
                              PageDescriptor(PageKinds::TagScannerPage)};
        registerStoreOrderPages();
        registerStoreOrderLists();
        selectedStoreOrderPage().setState(0);
        ProviderContainer::instance().invalidate(rukOrderViewProvider);
        root = std::make_unique<RootWindow>();
        root->routes().add(routes::login, RouteRegistry::placeholder(routes::login));
        registerHomeRoutes(root->routes());
        // Error texts are collected as they appear, so a test can still read them after the
        // overlay has closed. The window is the connection's context, which ends the connection
        // with it.
        QObject::connect(&root->loadingOverlay(), &LoadingOverlay::shown, root.get(), [this] {
            if (root->loadingOverlay().mode() == LoadingOverlay::Mode::error) {
                overlayErrors << root->loadingOverlay().text();
            }
        });
    }
    void TearDown() override {
        // The result is ignored on purpose: after a timeout the cleanup below still has to run.
        waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; });
        // The session watch goes before the window, and both before the providers they use are
        // invalidated.
        session.reset();
        root.reset();
        // Deferred deletes are sent by hand, because processEvents does not run them outside the
        // event loop that would normally do so.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Answers still held are let go once the window is gone, so the work waiting on them ends
        // in this test and not in the next.
        gateway->releaseAll();
        QCoreApplication::processEvents();
        for (const QString& kind : kStoreOrderKinds) {
            PageKinds::unregisterForTesting(kind);
        }
        auto& container = ProviderContainer::instance();
        container.invalidate(rukOrderSessionProvider);
        container.invalidate(rukOrderViewProvider);
        selectedStoreOrderPage().setState(0);
        // A second pass, for objects given up by the released answers and the invalidated
        // providers.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        OrderSessionTest::TearDown();
    }

    // View rights only (no create) on these "ORM" codes.
    static void grantView(const QStringList& menuCodes) {
        // Adds to the cached rights without clearing them, so repeated calls build up.
        for (const QString& code : menuCodes) {
            box(kBoxUserAccessCache)
                .add(BoxValue::record(HiveUserMenuAccess{"CLERK", code, "ORM", true, false, false, false, false,
                                                         false, false}));
        }
    }
    // View rights on every store-order page, with create rights on the codes given.
    static void grantEveryPage(const QStringList& createRights = {}) {
        // Drops all rights granted earlier; further grants have to come after this call.
        box(kBoxUserAccessCache).clear();
        QStringList viewOnly;
        for (const char* code : {"ORM_ORDER_MAIN_PAGE", "ORM_ORDER_MANAGE_PAGE", "ORM_ORDER_PENDING_PAGE",
                                 "ORM_ORDER_SHIPPED_PAGE", "ORM_ORDER_COMPLETED_PAGE", "ORM_ORDER_RETURNED_PAGE",
                                 "ORM_ORDER_CANCELLED_PAGE"}) {
            // Codes with create rights are left to grant below, so a page does not also get a
            // view-only record.
            if (!createRights.contains(code)) {
                viewOnly << code;
            }
        }
        grantView(viewOnly);
        grant(createRights);
    }
    // The widget of the name on the page shown now.
    template <typename T = QWidget> T* visible(const QString& name) const {
        // A page that is hidden but still alive may hold a widget of the same name, so the first
        // visible match is taken; null if there is none.
        for (T* widget : root->findChildren<T*>(name)) {
            if (widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }

    void openShell(int width = 1400) {
        root->resize(width, 900);
        root->show();
        // Opened without a transition, so there is no animation to wait for.
        root->navigator().pushNamed(routes::home, PageTransition::none());
    }
    // The shown page of the type, once the move to it has ended.
    template <typename T> T* shown() const { return test::shownPage<T>(*root); }
    template <typename T> T* moveTo(const QString& kind) {
        // The move is started and not awaited here. The kind chooses the page while T is what is
        // looked for, so the two must belong together.
        spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(kind)));
        return shown<T>();
    }
    // Resizes the window, and with it the full-window page shown.
    void makeWide(QWidget* page, int width) {
        root->resize(width, root->height());
        // Waits until the page is as wide as the window. A page that shares the window with a
        // docked drawer would not get there, and the expectation would fail.
        EXPECT_TRUE(waitUntil([&] { return page->width() == width; }));
    }
    static QString currentKind() { return pageListMainMenu().at(selectedAppDrawerMenu().state()).kind(); }

    // The app's session, once built, kept alive by the test.
    RukOrderSession& appSession() {
        // The first call builds the watch and later calls reuse it until TearDown resets it. Every
        // call waits for loading to end, so the caller gets a settled session.
        if (!session.isActive()) {
            session = Watch<RukOrderSession>(ProviderContainer::instance(), rukOrderSessionProvider);
        }
        EXPECT_TRUE(waitUntil([this] { return session->state().hasValue() && !session->state().isLoading(); }));
        return *session;
    }

    static RukOrderModel listOrder(qint64 id, const QString& reference) {
        RukOrderModel order = RukOrderModel::empty();
        order.id = id;
        order.referenceNumber = reference;
        order.orderStatus = 1;
        order.itemCount = 2;
        // Each row says 1 whatever the length of the list; a test that needs another total sets it
        // on the order.
        order.totalRecordCount = 1;
        // A list row carries only what the back end set: no customer, no dates.
        order.customerInfo.reset();
        order.shipDate.reset();
        order.createdDate.reset();
        return order;
    }
    static ApiResult orderRows(const QList<RukOrderModel>& orders) {
        ordered_json rows = ordered_json::array();
        for (const RukOrderModel& order : orders) {
            rows.push_back(order.toJson());
        }
        return RecordingOrderGateway::rows(json::writeCompactText(rows));
    }
    QList<RecordingOrderGateway::Call> listCallsWithStatuses(const QList<qint64>& statuses) const {
        QList<RecordingOrderGateway::Call> found;
        for (const auto& call : gateway->callsTo(kList)) {
            const ordered_json p = call.parameters();
            // Compares the whole filter, order included: a call with [1, 2] is not found by {2,
            // 1}. Calls without a filter are skipped.
            if (p.contains("orderStatusFilter") && p.at("orderStatusFilter") == ordered_json(statuses)) {
                found << call;
            }
        }
        return found;
    }
    static void click(QWidget* widget) {
        // A failed assertion leaves this helper but not the test that called it, which goes on
        // with the failure recorded.
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    std::unique_ptr<RootWindow> root;
    Watch<RukOrderSession> session;
    QStringList overlayErrors;
};

} // namespace qv::test
