#include "core/state/provider_container.h"
#include "features/order_fulfillment/presentation/of_screens.h"
#include "features/order_fulfillment/providers/of_my_tasks.h"
#include "features/order_fulfillment/providers/of_order_list.h"
#include "features/order_fulfillment/providers/widget_p_week_summary_list.h"
#include "features/order_fulfillment/widgets/of_desktop_order_row.h"
#include "features/orders/data/order_fulfillment_service.h"
#include "features/orders/providers/ruk_order_view.h"
#include "support/list_read_failures.h"
#include "support/run_task.h"
#include "support/standin_fixture.h"
#include "widgets/lists/list_error_view.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/root_window.h"

#include <QPushButton>
#include <QTest>
#include <algorithm>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using namespace std::chrono_literals;

// The List tab over HTTPS to the stand-in, which answers with one order.
class OFListFailuresTest : public StandinTest {
protected:
    static inline const QString kAll = OrderFulfillmentService::kAllOrdersProcedure;

    void SetUp() override {
        StandinTest::SetUp();
        invalidateLists();
        RukOrderModel order = RukOrderModel::empty();
        order.id = 31;
        order.referenceNumber = QStringLiteral("R-31");
        order.customerName = QStringLiteral("Harbor Deli");
        order.totalRecordCount = 1;
        order.orderStatus = 1;
        backend->setReplyForProcedure(kAll, standin::StandinReply::success(json::writeCompactText(
                                                ordered_json::array({order.toJson()}))));
        gateway = FaultingGateway::install();
        root = std::make_unique<RootWindow>();
        root->resize(1400, 900);
        root->show();
    }
    void TearDown() override {
        root.reset();
        // Objects released with deleteLater() go only when this event is delivered, and no event
        // loop is running here. Flushing it now finishes off the widgets before the providers are
        // invalidated and the gateway is released.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        invalidateLists();
        gateway.reset();
        StandinTest::TearDown();
    }
    static void invalidateLists() {
        for (const ProviderBase* p :
             std::initializer_list<const ProviderBase*>{&widgetPWeekSummaryListProvider, &ofMyTasksProvider,
                                                        &ofOrderListProvider, &rukOrderViewProvider}) {
            ProviderContainer::instance().invalidate(*p);
        }
    }
    static void click(QWidget* widget) {
        // A failed ASSERT returns from this helper only, so the calling test carries on to its
        // next check.
        ASSERT_NE(widget, nullptr);
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }
    // Order rows on screen, not the ones on their way out.
    static int rowsShown(const QWidget* screen) {
        int count = 0;
        for (const auto* row : screen->findChildren<OFDesktopOrderRow*>()) {
            // isVisible() is also false when an ancestor is hidden, so rows inside a hidden list
            // count as 0.
            count += row->isVisible() ? 1 : 0;
        }
        return count;
    }
    // The page footer on screen ("Showing …" and the pages), not one on its way out.
    static bool footerShown(const QWidget* screen) {
        const auto footers = screen->findChildren<QWidget*>(QStringLiteral("ofPaginationFooter"));
        // With no footer built at all, any_of over the empty list gives false, the same answer as
        // for a hidden one.
        return std::any_of(footers.begin(), footers.end(), [](const QWidget* f) { return f->isVisible(); });
    }

    std::shared_ptr<FaultingGateway> gateway;
    std::unique_ptr<RootWindow> root;
};

TEST_F(OFListFailuresTest, AFailedReadShowsItsReasonNeverTheEmptyStateAndTryAgainLoadsTheList) {
    for (const ListReadFailure& failure : listReadFailures()) {
        SCOPED_TRACE(failure.kind);
        failure.arrange(*backend, *gateway, kAll, 1);
        auto* screen = new OFOrderListScreen;
        root->navigator().push(screen, QStringLiteral("fulfil"), PageTransition::none());
        // Both conditions matter: the error may be set before the screen is visible, and the
        // isVisible() checks below would then fail for its children.
        ASSERT_TRUE(waitUntil([&] { return screen->isErrorShown() && screen->isVisible(); }, 30s));
        EXPECT_EQ(screen->errorView()->sentence(), "Failed to load orders");
        EXPECT_EQ(screen->errorView()->backEndMessage(), failure.message);
        EXPECT_TRUE(screen->errorView()->isVisible());
        EXPECT_FALSE(screen->findChild<QWidget*>(QStringLiteral("ofEmptyState"))->isVisible());
        EXPECT_EQ(rowsShown(screen), 0);
        EXPECT_FALSE(footerShown(screen)) << "a failure shows no count or pages";
        click(screen->errorView()->retryButton());
        // The count goes from 0 to 1 when order 31 arrives, which shows that the retry read again
        // and succeeded.
        ASSERT_TRUE(waitUntil([&] { return rowsShown(screen) == 1; }, 30s));
        EXPECT_TRUE(footerShown(screen));
        EXPECT_FALSE(screen->isErrorShown());
        EXPECT_FALSE(screen->findChild<QWidget*>(QStringLiteral("ofEmptyState"))->isVisible());
        root->navigator().pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Without this the next failure could meet the list this retry loaded, and its error would
        // not appear.
        invalidateLists();
    }
}

} // namespace
} // namespace qv::test
