#include "app/shell_pages_fixture.h"
#include "features/order_fulfillment/presentation/of_list_screen.h"
#include "features/order_fulfillment/providers/fulfillment_list_notifier.h"
#include "features/store_orders/presentation/order_list_page.h"
#include "features/store_orders/widgets/order_list_tile.h"
#include "support/grab_colors.h"
#include "support/shown_page.h"
#include "support/whole_rows.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/theme/apply_theme.h"
#include "widgets/theme/theme_state.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The lists as the signed-in client shows them: in the home shell, under its bar and beside its
// drawer, with the module's own bottom bar and the stand-in's demo orders, the client's theme on.
class ShellRows : public ShellPagesTest {
protected:
    // The font is saved before the theme is applied, or tear-down would restore the themed one.
    // The base leaves the window at 1400 by 800, so the wait covers the new size as well as the
    // shell's page.
    void SetUp() override {
        ShellPagesTest::SetUp();
        appFont_ = qApp->font();
        applyTheme(*qApp, ThemeState{});
        signInWithPin("1001", "1234");
        root->resize(1280, 720);
        root->navigator().pushNamedAndRemoveAll(routes::home, PageTransition::none());
        ASSERT_TRUE(waitUntil([&] { return root->size() == QSize(1280, 720) && shellPage() != nullptr; }));
    }
    void TearDown() override {
        ShellPagesTest::TearDown();
        qApp->setStyleSheet(QString());
        qApp->setPalette(QPalette());
        qApp->setFont(appFont_);
    }
    // The move is spawned, not awaited, so the menu's own counter tells when it is over. settle()
    // comes after that, once the new page has had its chance to send requests. The result is null
    // if the shell shows no page.
    QWidget* open(const PageDescriptor& descriptor) {
        spawn(selectedAppDrawerMenu().moveToWidget(descriptor));
        EXPECT_TRUE(waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; }));
        settle();
        return shellPage();
    }

private:
    QFont appFont_;
};

// Every fulfillment tab and store order list shows at least four whole rows at its top at
// 1280×720, nothing of the window's or the module's bars over them.
TEST_F(ShellRows, EveryOrderListShowsFourWholeRowsAt1280By720) {
    for (const OFTab tab : {OFTab::home, OFTab::myTasks, OFTab::list}) {
        const PageDescriptor descriptor = OFListScreen::descriptorOf(tab);
        SCOPED_TRACE(descriptor.kind().toStdString());
        open(descriptor);
        OFListScreen* screen = shownPage<OFListScreen>(*root);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->tab(), tab);
        QList<QWidget*> rows;
        // Pending layout requests are delivered on each try, so the rows are collected with their
        // final geometry. A list that is still loading doesn't count, even with four rows present.
        ASSERT_TRUE(waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            rows = shownFulfillmentRows(screen);
            return !screen->state().notifier().list().isLoading && rows.size() >= 4;
        }));
        auto* scroll = screen->findChild<QScrollArea*>("ofOrderList");
        ASSERT_EQ(scroll->verticalScrollBar()->value(), 0);
        saveGrabIfAsked(root.get(), QStringLiteral("shell_%1.png").arg(descriptor.kind()));
        // Having four row widgets is not enough, since one cut off at the viewport's edge is not
        // whole; hence the second count against the viewport.
        EXPECT_GE(wholeRowsIn(scroll->viewport(), rows), 4);
    }
    for (const QString& kind : {PageKinds::StoreOrderManage, PageKinds::StoreOrderPending,
                                PageKinds::StoreOrderShipped, PageKinds::StoreOrderProcessed}) {
        SCOPED_TRACE(kind.toStdString());
        auto* page = qobject_cast<OrderListPage*>(open(PageDescriptor(kind)));
        ASSERT_NE(page, nullptr);
        // Tiles count only once the skeleton is gone, so placeholders can't satisfy the check.
        ASSERT_TRUE(waitUntil([&] { return !page->isSkeletonShown() && page->tiles().size() >= 4; }));
        QCoreApplication::processEvents();
        ASSERT_EQ(page->listView()->verticalScrollBar()->value(), 0);
        saveGrabIfAsked(root.get(), QStringLiteral("shell_%1.png").arg(kind));
        EXPECT_GE(wholeRowsIn(page->listView()->viewport(), page->tiles()), 4);
    }
}

} // namespace
} // namespace qv::test
