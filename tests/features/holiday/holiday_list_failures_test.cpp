/*
 * Runs the holiday page against failing reads of its list and checks which of three views it
 * shows: the error with its reason, the empty state, or the rows. Each test arranges the replies
 * before building the page, waits for the error, then clicks the retry button and waits for what
 * the next reply brings.
 */
#include "features/holiday/presentation/holiday_manage.h"
#include "holiday_pages_fixture.h"
#include "support/grab_colors.h"
#include "support/list_read_failures.h"
#include "widgets/lists/list_error_view.h"
#include "widgets/lists/recycle_list_view.h"

#include <QAbstractItemModel>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using namespace std::chrono_literals;
using HolidayListFailuresTest = HolidayPagesTest;

TEST_F(HolidayListFailuresTest, AFailedReadShowsItsReasonNeverTheEmptyStateAndTryAgainLoadsTheList) {
    // This is the standing good reply; each round lays a failure over it, so the retry finds the
    // row without further setup.
    backend->setReplyForProcedure(
        kList,
        standin::StandinReply::success(R"([{"id":1,"title":"Founders Day","year":2027,"month":3,"day":4}])"));
    const std::shared_ptr<FaultingGateway> gateway = FaultingGateway::install();
    for (const ListReadFailure& failure : listReadFailures()) {
        SCOPED_TRACE(failure.kind);
        failure.arrange(*backend, *gateway, kList, 1);
        auto page = std::make_unique<HolidayManage>();
        page->resize(900, 700);
        page->show();
        ASSERT_TRUE(waitUntil([&] { return page->isErrorShown(); }, 30s));
        EXPECT_EQ(page->errorView()->sentence(), "Failed to load holidays");
        EXPECT_EQ(page->errorView()->backEndMessage(), failure.message);
        EXPECT_TRUE(page->errorView()->isVisible());
        EXPECT_FALSE(page->isEmptyStateShown());
        saveGrabIfAsked(page.get(), QStringLiteral("holiday_error_%1.png").arg(QString::fromLatin1(failure.kind).replace(' ', '_')));
        click(page->errorView()->retryButton());
        ASSERT_TRUE(waitUntil(
            [&] { return page->listView()->model()->rowCount() > 0 && !page->isErrorShown(); }, 30s));
        EXPECT_FALSE(page->isEmptyStateShown());
        EXPECT_TRUE(page->listView()->isVisible());
        // The list provider outlives the page. Each round drops the page, waits for any running
        // load and invalidates the provider, or the next page would start with the rows already
        // loaded.
        page.reset();
        ASSERT_TRUE(waitUntil([] { return !holidays().isLoading(); }, 30s));
        ProviderContainer::instance().invalidate(holidayListProvider);
    }
}

// A list that was read once and then failed to reload keeps its rows; a reload that brings no rows
// after a failure shows the empty state, not the old failure.
TEST_F(HolidayListFailuresTest, TheEmptyStateIsForAReplyWithNoRowsOnly) {
    // Queued replies are used in order: the first read gets the 401, the retry gets a successful
    // reply without rows.
    backend->queueReplyForProcedure(kList, standin::StandinReply::text("token expired", 401));
    backend->queueReplyForProcedure(kList, standin::StandinReply::success("[]"));
    auto page = std::make_unique<HolidayManage>();
    page->resize(900, 700);
    page->show();
    ASSERT_TRUE(waitUntil([&] { return page->isErrorShown(); }, 30s));
    click(page->errorView()->retryButton());
    ASSERT_TRUE(waitUntil([&] { return page->isEmptyStateShown(); }, 30s));
    EXPECT_FALSE(page->isErrorShown());
}

} // namespace
} // namespace qv::test
