#include "core/settings/box_names.h"
#include "features/store_orders/screens/store_order_pages_fixture.h"
#include "support/list_read_failures.h"
#include "support/standin_fixture.h"
#include "widgets/lists/list_error_view.h"
#include "widgets/navigation/navigator.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using namespace std::chrono_literals;

// The pending orders over HTTPS to the stand-in, which answers the order list with one order. The
// user sees no other order list, so the pending list alone asks for orders.
class OrderListFailuresTest : public StoreOrderPagesTest {
protected:
    void SetUp() override {
        StoreOrderPagesTest::SetUp();
        box(kBoxUserAccessCache).clear();
        grantView({QStringLiteral("ORM_ORDER_PENDING_PAGE")});
        // Over the boxes this fixture opened.
        backend = startTrustedStandin(box(kBoxGeneralSettings));
        ordered_json rows = ordered_json::array({listOrder(7, QStringLiteral("SO-7")).toJson()});
        backend->setReplyForProcedure(kList, standin::StandinReply::success(json::writeCompactText(rows)));
        ApiGateway::setInstance(nullptr);
        faulting = FaultingGateway::install();
    }
    void TearDown() override {
        backend->releaseHeld();
        faulting.reset();
        StoreOrderPagesTest::TearDown();
        backend.reset();
    }

    std::unique_ptr<standin::StandinBackend> backend;
    std::shared_ptr<FaultingGateway> faulting;
};

TEST_F(OrderListFailuresTest, AFailedReadShowsItsReasonNeverTheEmptyStateAndTryAgainLoadsTheList) {
    // The page over a blank one: nothing else watches the pending list, so it goes with the page.
    root->resize(1400, 900);
    root->show();
    root->navigator().push(new QWidget, QStringLiteral("/blank"), PageTransition::none());
    for (const ListReadFailure& failure : listReadFailures()) {
        SCOPED_TRACE(failure.kind);
        failure.arrange(*backend, *faulting, kList, 1);
        auto* page = new StoreOrderPending;
        root->navigator().push(page, QStringLiteral("/pending"), PageTransition::none());
        ASSERT_TRUE(waitUntil([&] { return page->isErrorShown(); }, 30s));
        EXPECT_EQ(page->errorView()->sentence(), "Failed to load orders");
        EXPECT_EQ(page->errorView()->backEndMessage(), failure.message);
        EXPECT_TRUE(page->errorView()->isVisible());
        EXPECT_FALSE(page->isEmptyShown());
        click(page->errorView()->retryButton());
        ASSERT_TRUE(waitUntil([&] { return !page->isSkeletonShown() && !page->tiles().isEmpty(); }, 30s));
        EXPECT_FALSE(page->isErrorShown());
        EXPECT_FALSE(page->isEmptyShown());
        root->navigator().pop();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(waitUntil(
            [] { return !ProviderContainer::instance().isAlive(rukOrderPendingListProvider); }, 30s));
    }
}

} // namespace
} // namespace qv::test
