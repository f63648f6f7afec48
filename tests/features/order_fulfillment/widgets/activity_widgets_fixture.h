#pragma once

#include "core/json/json.h"
#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/auth/model/mobile_user_model.h"
#include "features/orders/data/order_fulfillment_service.h"
#include "features/orders/data/ruk_stores_service.h"
#include "features/orders/providers/ruk_order_view.h"
#include "standin_backend/demo_backend.h"
#include "support/find_by_name.h"
#include "support/run_task.h"
#include "support/snack_texts.h"
#include "support/standin_fixture.h"
#include "support/test_paths.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/notices/loading_overlay.h"
#include "widgets/notices/snack_bar_host.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTest>
#include <memory>

namespace qv::test {

// A shown root window over the stand-in serving its demo orders, signed in as Avery Holt (101). The
// app's order view starts empty; tests load an order of the demo or one they script.
class ActivityWidgetsTest : public StandinTest {
protected:
    // Procedure names key both the scripted replies and the search through recorded requests.
    // These first four come from the services, so a change there carries over, while the users
    // procedure below is spelled out.
    static inline const QString kById = RukStoresService::kOrderByIdProcedure;
    static inline const QString kLog = OrderFulfillmentService::kSessionListProcedure;
    static inline const QString kComment = OrderFulfillmentService::kSessionLogInsertProcedure;
    static inline const QString kUpdate = OrderFulfillmentService::kOrderUpdateProcedure;
    static inline const QString kUsers = QStringLiteral("dbo.sp_mb_user_assigned_list_select");
    // Demo order 502 is placed and unassigned; its log holds the one created entry.
    static constexpr qint64 kUnassignedDemoOrder = 502;

    // The user is set and the providers are invalidated before the window is built, so nothing in
    // it starts from the state of an earlier test.
    void SetUp() override {
        StandinTest::SetUp();
        demo = std::make_unique<standin::DemoBackend>(qv::test::besideTestExecutable(QV_STANDIN_DEMO_DIR), std::nullopt);
        // The handler reaches the demo through this fixture, so the demo has to outlive the
        // backend's last request. Teardown therefore resets it at the very end.
        backend->setHandler([this](const standin::RecordedRequest& r) { return demo->answer(r); });
        UserInfoModel avery;
        avery.ID = 101;
        avery.EmployeeID = QStringLiteral("1001");
        avery.FirstName = QStringLiteral("Avery");
        avery.LastName = QStringLiteral("Holt");
        avery.ProfileCode = QStringLiteral("QV_M_ADMIN");
        CCommon::currentUser = avery;
        ProviderContainer::instance().invalidate(rukOrderViewProvider);
        ProviderContainer::instance().invalidate(rukBackOrderMarksProvider);
        root = std::make_unique<RootWindow>();
        root->resize(1280, 800);
        root->show();
        root->activateWindow();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test clicks in a
        // window that never became active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    }
    // Held replies are released first, since a load still waiting for one could not finish. The
    // window goes next, while its providers still exist, and the user is cleared after the pending
    // events have run.
    void TearDown() override {
        backend->releaseHeld();
        waitUntil([] { return !view().state().isLoading(); });
        root.reset();
        // Objects given to deleteLater() wait for an event loop to destroy them. Sending the event
        // here destroys them before the providers are invalidated.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProviderContainer::instance().invalidate(rukOrderViewProvider);
        ProviderContainer::instance().invalidate(rukBackOrderMarksProvider);
        QCoreApplication::processEvents();
        CCommon::currentUser.reset();
        StandinTest::TearDown();
        demo.reset();
    }

    // Asks the container on each call instead of keeping a pointer, because setup and teardown
    // invalidate the provider.
    static RukOrderView& view() { return ProviderContainer::instance().read(rukOrderViewProvider); }

    // Shows the widget as the page.
    template <typename W> W* host(W* widget) {
        root->navigator().push(widget, QStringLiteral("/"), PageTransition::none());
        return widget;
    }

    // Runs the load to its end, so the view holds the order on return. A failed ASSERT leaves just
    // this helper, and the calling test carries on.
    void load(qint64 orderId) {
        const RukOrderModel loaded =
            runTask(view().loadOrder(json::writeCompactText(ordered_json{{"ID", orderId}})));
        ASSERT_EQ(loaded.bresp.status, 1) << loaded.bresp.message.toStdString();
    }
    // Makes the stand-in answer loads with this order and log.
    void script(const RukOrderModel& order, const QList<RUKOrderSessionModel>& log) {
        // The reply is a list of rows even for a single order, hence the array of one.
        ordered_json rows = ordered_json::array({order.toJson()});
        backend->setReplyForProcedure(kById, standin::StandinReply::success(json::writeCompactText(rows)));
        scriptLog(log);
    }
    // Separate from script() so that a test can change the log and keep the order. An empty list
    // is sent as "[]".
    void scriptLog(const QList<RUKOrderSessionModel>& log) {
        ordered_json rows = ordered_json::array();
        for (const RUKOrderSessionModel& entry : log) {
            rows.push_back(entry.toJson());
        }
        backend->setReplyForProcedure(kLog, standin::StandinReply::success(json::writeCompactText(rows)));
    }
    // Fields not named here keep their values from empty(). The defaults give an unassigned order
    // in status 1.
    static RukOrderModel order315(const QString& assignedTo = {}, qint64 status = 1) {
        return RukOrderModel::empty().copyWith({.id = 315,
                                                .orderStatus = status,
                                                .referenceNumber = QStringLiteral("SO-1042"),
                                                .assignedTo = assignedTo});
    }
    // The id is built from type and status, so type 2 with status 5 gives 205. Two entries with
    // the same pair share an id.
    static RUKOrderSessionModel entry(qint64 type, qint64 status, const QString& remarks = {}) {
        RUKOrderSessionModel e;
        e.id = type * 100 + status;
        e.orderID = 315;
        e.sessionTypeID = type;
        e.orderStatus = status;
        e.remarks = remarks;
        e.createdDate = DateTime::fromParts(2025, 2, 14, 9, 30);
        e.createdByName = QStringLiteral("Dana Wu");
        return e;
    }

    QStringList snackTexts() const { return shownSnackTexts(*root); }
    DialogPopup* dialog() const { return root->dialogHost().topDialog(); }
    // The title is checked again after the wait, because a timeout can leave another dialog in
    // found. The result is then null, which callers assert on.
    DialogPopup* waitForDialog(const QString& title) const {
        DialogPopup* found = nullptr;
        waitUntil([&] {
            found = dialog();
            return found && found->title() == title;
        });
        return found && found->title() == title ? found : nullptr;
    }
    bool overlayHidden() const { return root->loadingOverlay().mode() == LoadingOverlay::Mode::hidden; }
    // A null widget is recorded as a failure and not clicked, so lookups by name can be passed in
    // directly.
    static void click(QWidget* widget) {
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

    std::unique_ptr<standin::DemoBackend> demo;
    std::unique_ptr<RootWindow> root;
};

} // namespace qv::test
