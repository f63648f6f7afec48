/*
 * Opens the clients page over a gateway that can be made to fail and takes it through each kind of
 * failed list read. For each kind a search meets the failure, the error view must show its reason
 * in place of the empty state, and the retry button must bring the rows back. The rounds share one
 * page, so each starts from the recovered list the round before left.
 */
#include "features/holiday/holiday_pages_fixture.h"
#include "features/manage_clients/data/manage_clients_service.h"
#include "features/manage_clients/presentation/clients_list.h"
#include "features/manage_clients/providers/client_list.h"
#include "support/list_read_failures.h"
#include "widgets/lists/list_error_view.h"
#include "widgets/lists/recycle_list_view.h"

#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using namespace std::chrono_literals;

class ClientListFailuresTest : public HolidayPagesTest {
protected:
    // The page goes first, since it keeps the list provider alive. The base fixture is torn down
    // after the provider has ended or 30 seconds have passed, so a late read does not meet a
    // backend that is gone.
    void TearDown() override {
        page.reset();
        waitUntil([] { return !ProviderContainer::instance().isAlive(clientListProvider); }, 30s);
        HolidayPagesTest::TearDown();
    }
    std::unique_ptr<ClientsList> page;
};

// The page reads its first page twice as it opens (the list's own start and the page's), so each
// failure is met by a search, which reads once.
TEST_F(ClientListFailuresTest, AFailedReadShowsItsReasonNeverTheEmptyStateAndTryAgainLoadsTheList) {
    const std::shared_ptr<FaultingGateway> gateway = FaultingGateway::install();
    page = std::make_unique<ClientsList>();
    page->resize(900, 700);
    page->show();
    // The opening reads must be over before a failure is arranged, or one of them could use it up.
    ASSERT_TRUE(waitUntil([&] { return !page->isLoadingShown() && !page->tiles().isEmpty(); }, 30s));
    for (const ListReadFailure& failure : listReadFailures()) {
        SCOPED_TRACE(failure.kind);
        failure.arrange(*backend, *gateway, ManageClientsService::kListProcedure, 1);
        page->searchField()->clear();
        QTest::keyClick(page->searchField(), Qt::Key_Return);
        ASSERT_TRUE(waitUntil([&] { return page->isErrorShown(); }, 30s));
        EXPECT_EQ(page->errorView()->sentence(), "Failed to load clients");
        EXPECT_EQ(page->errorView()->backEndMessage(), failure.message);
        EXPECT_TRUE(page->errorView()->isVisible());
        EXPECT_FALSE(page->isEmptyStateShown());
        // The retry must succeed, so the arranged failure has to be spent by the search alone.
        click(page->errorView()->retryButton());
        ASSERT_TRUE(waitUntil([&] { return !page->isLoadingShown() && !page->tiles().isEmpty(); }, 30s));
        EXPECT_FALSE(page->isErrorShown());
        EXPECT_FALSE(page->isEmptyStateShown());
    }
}

} // namespace
} // namespace qv::test
