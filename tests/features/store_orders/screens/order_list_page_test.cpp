/*
 * Drives the store order lists and the full order view with a gateway that gives prepared replies,
 * and checks what is requested, laid out and drawn. A test prepares the reply for the list (kList)
 * or for one order (kById), opens a page, waits for a state, then clicks or resizes. A tapped
 * order is asked for by ID; the reply fills the panel in a wide window or opens the full view in a
 * narrow one. That view follows the order held by rukOrderViewProvider. Theme, palette and font
 * belong to the application, so tests that change them reset them.
 */
#include "features/store_orders/presentation/store_order_view.h"
#include "features/store_orders/screens/store_order_pages_fixture.h"
#include "features/store_orders/widgets/bottom_nav_bar_store_orders.h"
#include "features/store_orders/widgets/order_detail_panel.h"
#include "features/store_orders/widgets/order_list_tile.h"
#include "features/store_orders/widgets/order_status_badge.h"
#include "support/drawn_texts.h"
#include "support/find_by_name.h"
#include "support/grab_colors.h"
#include "support/whole_rows.h"
#include "widgets/elements/elided_label.h"
#include "widgets/elements/skeleton.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/navigation/navigator.h"
#include "widgets/theme/apply_theme.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace qv::test {
namespace {

// Access is granted after the base set-up and before a page opens. The helpers then work on the
// navigator: openPending pushes a page over the shell, and topPage tells whether a tap has put
// another one on top.
class OrderListPageTest : public StoreOrderPagesTest {
protected:
    void SetUp() override {
        StoreOrderPagesTest::SetUp();
        grantEveryPage();
    }
    // The in-process page as a full-window page, so resizing the window resizes only it.
    OrderListPage* openPending() {
        openShell();
        auto* page = new StoreOrderPending;
        root->navigator().push(page, QStringLiteral("/pending"), PageTransition::none());
        // EXPECT and not ASSERT, because a fatal assertion can stand only in a function that
        // returns void. If the wait runs out, the failure is recorded and the caller still gets
        // the page.
        EXPECT_TRUE(waitUntil([&] { return page->isVisible() && page->width() == root->width(); }));
        return page;
    }
    // Both halves are needed. The skeleton has tiles of its own, so tiles alone do not mean that
    // orders have come; and a page without its skeleton may be showing the empty state or an
    // error.
    static bool loaded(OrderListPage* page) { return !page->isSkeletonShown() && !page->tiles().isEmpty(); }
    QWidget* topPage() const { return root->navigator().currentPage(); }
    // The order has a count, both dates and a creator, but no customer and no assignee; tests that
    // need those set them. fullOrder(7) is "SO-7" with 3 items and the pick-up date Nov 11, 2025.
    static RukOrderModel fullOrder(qint64 id) {
        RukOrderModel order = listOrder(id, QStringLiteral("SO-%1").arg(id));
        order.itemCount = 3;
        order.shipDate = DateTime::fromParts(2025, 11, 11);
        order.createdDate = DateTime::fromParts(2025, 11, 3, 14, 5);
        order.createdBy = QStringLiteral("Rita Vance");
        return order;
    }
    // Queues a single reply, so it is called again before the next tap that should load an order.
    void answerById(const RukOrderModel& order) { gateway->queue(kById, {orderRows({order})}); }
};

TEST_F(OrderListPageTest, LayoutFollowsTheWidth) {
    gateway->answer(kList, orderRows({fullOrder(1)}));
    OrderListPage* page = openPending();
    ASSERT_TRUE(waitUntil([&] { return loaded(page); }));
    struct Case {
        int width;
        bool toggle;
        int listWidth; // 0: the whole width
    };
    // The widths stand on both sides of each step. At 699 the list fills the page; at 700 the
    // toggle appears and the list shrinks to 320 beside the panel; it keeps 320 up to 899 and
    // takes 380 from 900.
    for (const Case& c : {Case{699, false, 0}, Case{700, true, 320}, Case{899, true, 320}, Case{900, true, 380}}) {
        SCOPED_TRACE(c.width);
        makeWide(page, c.width);
        EXPECT_EQ(page->toggleBar()->isVisible(), c.toggle);
        EXPECT_TRUE(waitUntil([&] { return page->listColumn()->width() == (c.listWidth ? c.listWidth : c.width); }))
            << page->listColumn()->width();
        // No order has been tapped, so the panel shows its prompt as soon as there is room for a
        // panel, which is at the same widths as the toggle.
        EXPECT_EQ(page->isPanelEmptyShown(), c.toggle);
    }
}

// The colours the table is given show on screen under the application style sheet, in both
// variants: the shaded heading, "Not Assigned" muted and in italics, the "Draft" pill's dark text.
TEST_F(OrderListPageTest, TableColoursShowInBothVariants) {
    // Status 0 gives the "Draft" pill, and fullOrder sets no assignee, so this one row holds both
    // the pill and the muted "Not Assigned".
    RukOrderModel draft = fullOrder(1);
    draft.orderStatus = 0;
    gateway->answer(kList, orderRows({draft}));
    OrderListPage* page = openPending();
    ASSERT_TRUE(waitUntil([&] { return loaded(page); }));
    click(page->tableToggle());
    ASSERT_TRUE(waitUntil([&] { return page->isTableShown() && page->tableRows().size() == 1; }));
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        applyTheme(*qApp, ThemeState{AppColorPalette::navy, dark});
        page->tableView()->setStyleSheet(QStringLiteral("QWidget { }")); // re-polishes every row
        QCoreApplication::processEvents();
        // Read after the theme is applied, so the expected colours are those of the variant under
        // test and not of the one before.
        const AppColorScheme& c = AppTheme::current().colors;
        auto* header = findByName<QWidget>(page, "listTableHeader");
        ASSERT_NE(header, nullptr);
        // The shade has to cover more than half of the heading's area, which leaves room for the
        // titles: a heading of 1000 by 40 needs over 20,000 such pixels. Grounds are matched
        // closely, within 2; text gets 12, because smoothing blends the edges of letters into what
        // lies behind them.
        EXPECT_GT(pixelsNear(header, c.surfaceContainerHighest, 2), header->width() * header->height() / 2);
        auto* assignee = findByName<QLabel>(page->tableRows().first(), "orderTableAssignee");
        ASSERT_NE(assignee, nullptr);
        EXPECT_EQ(assignee->text(), "Not Assigned");
        EXPECT_TRUE(assignee->font().italic());
        EXPECT_GT(pixelsNear(assignee, c.onSurfaceVariant, 12), 10);
        auto* badge = page->tableRows().first()->findChild<OrderStatusBadge*>();
        ASSERT_NE(badge, nullptr);
        EXPECT_GT(pixelsNear(badge, c.surfaceContainerHighest, 2), 20);
        EXPECT_GT(pixelsNear(badge, c.onSurfaceVariant, 12), 10) << "the label reads on its pill";
        saveGrabIfAsked(page, dark ? "order_table_dark.png" : "order_table_light.png");
    }
    // Theme and style sheet would otherwise stay on the application and colour the tests that run
    // after this one.
    applyTheme(*qApp, ThemeState{});
    qApp->setStyleSheet(QString());
}

// The table's columns stand at the same place on every row, with or without a customer or a date.
TEST_F(OrderListPageTest, TableColumnsLineUpOnRowsWithoutACustomer) {
    // The two rows differ in what could push a column aside: one has a customer, a date and a
    // one-digit count, the other has neither customer nor date and a two-digit count.
    RukOrderModel full = fullOrder(1);
    full.customerInfo = RukOrderCustomerInformation{1, "Bramble Deli", "", ""};
    RukOrderModel bare = listOrder(2, "SO-2");
    bare.itemCount = 12;
    gateway->answer(kList, orderRows({full, bare}));
    OrderListPage* page = openPending();
    ASSERT_TRUE(waitUntil([&] { return loaded(page) && page->tiles().size() == 2; }));
    click(page->tableToggle());
    ASSERT_TRUE(waitUntil([&] { return page->isTableShown() && page->tableRows().size() == 2; }));
    QCoreApplication::processEvents();
    const QList<OrderTableRow*> rows = page->tableRows();
    // Where the first inked column of a cell's grab is: its text's left edge.
    const auto inkFrom = [](QWidget* cell) {
        const QImage image = cell->grab().toImage();
        // The top right pixel stands for the ground, so the text must not reach that corner. Ink
        // is what differs from it by more than 60 in lightness: on a ground of 250, anything
        // darker than 190. Fainter smoothing at the edge of a letter is passed over.
        const QColor ground = image.pixelColor(image.width() - 1, 0);
        // Columns are the outer loop, so the first hit is the leftmost ink at whatever height it
        // stands. Going row by row would find the topmost ink instead.
        for (int x = 0; x < image.width(); ++x) {
            for (int y = 0; y < image.height(); ++y) {
                if (std::abs(image.pixelColor(x, y).lightness() - ground.lightness()) > 60) {
                    // Given in window coordinates, so that results from cells of different rows
                    // can be compared.
                    return cell->mapTo(cell->window(), QPoint(x, 0)).x();
                }
            }
        }
        // Nothing in the cell stands out from its ground.
        return -1;
    };
    for (int column = 0; column < 7; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(rows[0]->cell(column)->mapTo(page, QPoint()).x(), rows[1]->cell(column)->mapTo(page, QPoint()).x());
    }
    // Cells can line up while their texts do not. Column 3 holds the item counts, 3 and 12; were
    // they centred or set to the right, the longer one would start further left.
    EXPECT_EQ(inkFrom(rows[0]->cell(3)), inkFrom(rows[1]->cell(3)));
    saveGrabIfAsked(page, "order_table_rows.png");
}

TEST_F(OrderListPageTest, SkeletonRowsWhileTheFirstPageLoadsIgnoreTaps) {
    // The reply is held back, which keeps the page in its first load until the test lets go of it.
    gateway->hold(kList, orderRows({}));
    OrderListPage* page = openPending();
    ASSERT_TRUE(waitUntil([&] { return page->isSkeletonShown() && page->tiles().size() == 5; }));
    Skeleton* cover = Skeleton::of(page->listView());
    ASSERT_NE(cover, nullptr);
    EXPECT_FALSE(cover->bones().isEmpty());
    // The click is sent to the cover, at the place where the first tile lies. QTest delivers a
    // click straight to the widget it is given, so clicking the tile itself would go round the
    // cover that a person's tap meets.
    QTest::mouseClick(cover, Qt::LeftButton, {}, page->tiles().first()->geometry().center());
    QCoreApplication::processEvents();
    // An ignored tap leaves no trace: no order is asked for and the loading overlay stays hidden.
    EXPECT_TRUE(gateway->callsTo(kById).isEmpty());
    EXPECT_EQ(root->loadingOverlay().mode(), LoadingOverlay::Mode::hidden);

    // Goes on until nothing is held, however many list calls the page has made by now. The
    // released reply has no rows, so the skeleton gives way to the empty state.
    while (gateway->heldCount() > 0) {
        gateway->release();
    }
    ASSERT_TRUE(waitUntil([&] { return page->isEmptyShown(); }));
    auto* empty = findByName<QLabel>(page, "orderListEmptyText");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), "No orders found");
}

TEST_F(OrderListPageTest, TilesTableAndPanelShowTheOrder) {
    RukOrderModel full = fullOrder(1);
    full.customerInfo = RukOrderCustomerInformation{1, "Bramble Deli", "", ""};
    full.assignedToName = "Ken Ode";
    RukOrderModel bare = listOrder(2, "SO-2");
    bare.itemCount = 1;
    gateway->answer(kList, orderRows({full, bare}));
    OrderListPage* page = openPending();
    ASSERT_TRUE(waitUntil([&] { return loaded(page) && page->tiles().size() == 2; }));
    const QList<OrderListTile*> tiles = page->tiles();
    EXPECT_EQ(tiles[0]->referenceText(), "SO-1");
    EXPECT_EQ(tiles[0]->itemsText(), "3 items");
    EXPECT_EQ(tiles[0]->pickUpText(), "Pick-up: Nov 11, 2025");
    EXPECT_EQ(tiles[0]->companyText(), "Bramble Deli");
    EXPECT_EQ(tiles[0]->badge()->text(), "Order Placed");
    // The number is written with its alpha first. QColor built from such a number takes the lower
    // three bytes, E3, F2 and FD, and is opaque.
    EXPECT_EQ(tiles[0]->badge()->colors().background, QColor(0xFFE3F2FD));
    EXPECT_EQ(tiles[1]->itemsText(), "1 items");
    EXPECT_EQ(tiles[1]->companyText(), "");
    EXPECT_EQ(tiles[1]->pickUpText(), "");

    click(page->tableToggle());
    ASSERT_TRUE(waitUntil([&] { return page->isTableShown() && page->tableRows().size() == 2; }));
    const QList<OrderTableRow*> rows = page->tableRows();
    // The third and seventh cells give no text. The second row shows how gaps are filled: a dash
    // for a missing customer or date, words for a missing assignee. The tiles above leave a
    // missing company or date blank instead.
    EXPECT_EQ(rows[0]->cellTexts(), QStringList({"SO-1", "Bramble Deli", "", "3", "Nov 11, 2025", "Ken Ode", ""}));
    EXPECT_EQ(rows[1]->cellTexts(), QStringList({"SO-2", "—", "", "1", "—", "Not Assigned", ""}));
    EXPECT_TRUE(rows[1]->assigneeIsMuted());
    EXPECT_FALSE(rows[0]->assigneeIsMuted());

    // Back to the list: the panel asks for a choice; a tap fills it.
    click(page->listToggle());
    ASSERT_TRUE(page->isPanelEmptyShown());
    auto* prompt = findByName<QLabel>(page, "orderPanelEmptyText");
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->text(), "Select an order to view details");
    // Queued before the click, because the tap itself sends the request for the order.
    answerById(bare);
    click(page->tiles()[1]);
    ASSERT_TRUE(waitUntil([&] { return page->detailPanel() != nullptr && page->detailPanel()->isVisible(); }));
    EXPECT_EQ(gateway->callsTo(kById).last().jsonText, R"({"ID":2})");
    QStringList values;
    // A value label carries the title of its row in the property "rowLabel", so the list reads as
    // title=value. For the bare order a single row is left: rows without a value are dropped,
    // while the assignee falls back to "Not Assigned".
    for (auto* value : page->detailPanel()->findChildren<QLabel*>("orderPanelValue")) {
        values << value->property("rowLabel").toString() + "=" + value->text();
    }
    EXPECT_EQ(values, QStringList({"Assigned To=Not Assigned"}));
    ASSERT_TRUE(waitUntil([&] { return page->tiles()[1]->isSelected(); }));
    EXPECT_FALSE(page->tiles()[0]->isSelected());

    answerById(full);
    click(page->tiles()[0]);
    // The panel is already visible with order 2, so waiting for it to be visible would pass at
    // once and read the old rows. Its order ID tells when the new order has arrived.
    ASSERT_TRUE(waitUntil([&] { return page->detailPanel() && page->detailPanel()->orderId() == 1; }));
    values.clear();
    for (auto* value : page->detailPanel()->findChildren<QLabel*>("orderPanelValue")) {
        values << value->property("rowLabel").toString() + "=" + value->text();
    }
    EXPECT_EQ(values, QStringList({"Created=Nov 03, 2025 14:05", "Created By=Rita Vance", "Assigned To=Ken Ode",
                                   "Pick-up Date=Nov 11, 2025"}));

    // "View Full" pushes the order view over the shell.
    click(page->detailPanel()->openFullButton());
    // No reply is queued for this click: the view has its content at once, from the order that the
    // tap on the tile loaded.
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<StoreOrderView*>(topPage()) != nullptr; }));
    EXPECT_EQ(static_cast<StoreOrderView*>(topPage())->shown(), StoreOrderView::Shown::content);
    root->navigator().pop();

    // The table empties the choice.
    click(page->tableToggle());
    // The selection is dropped by the change to the table, not just hidden, so the panel asks for
    // a choice again when the list comes back.
    EXPECT_FALSE(page->selectedOrder().has_value());
    click(page->listToggle());
    EXPECT_TRUE(page->isPanelEmptyShown());
}

TEST_F(OrderListPageTest, ScrollingToTheEndAsksForTheNextPage) {
    QList<RukOrderModel> orders;
    for (int i = 1; i <= 10; ++i) {
        orders << fullOrder(i);
    }
    gateway->queue(kList, {orderRows(orders)});
    OrderListPage* page = openPending();
    makeWide(page, 600);
    // Ten tiles are taller than a window of 500, which gives the scroll bar a range. The width set
    // by makeWide is kept.
    root->resize(root->width(), 500);
    ASSERT_TRUE(waitUntil([&] { return loaded(page); }));
    // Counted once the first page is in, so the calls made while opening do not matter; the scroll
    // has to add exactly one.
    const qsizetype before = listCallsWithStatuses({1, 2}).size();
    // Held before the scroll, so that the next page stays on its way long enough for the loader at
    // the end of the list to be seen.
    gateway->hold(kList, orderRows({fullOrder(11)}));
    QScrollBar* bar = page->listView()->verticalScrollBar();
    bar->setValue(bar->maximum());
    ASSERT_TRUE(waitUntil([&] { return listCallsWithStatuses({1, 2}).size() == before + 1; }));
    // The request for more keeps the statuses and the empty search of the first one and moves on
    // to page 2.
    const ordered_json params = listCallsWithStatuses({1, 2}).last().parameters();
    EXPECT_EQ(params.at("SearchKey"), "");
    EXPECT_EQ(params.at("paging_page"), 2);
    ASSERT_TRUE(waitUntil([&] { return page->listView()->isLoaderVisible(); }));
    gateway->releaseAll();
    ASSERT_TRUE(waitUntil([&] { return !page->listView()->isLoaderVisible(); }));
}

TEST_F(OrderListPageTest, ATapOpensOnlyTheOrderThatWasTapped) {
    gateway->answer(kList, orderRows({fullOrder(1)}));
    OrderListPage* page = openPending();
    // At 650 there is no panel beside the list, so a loaded order has to open in the full view.
    makeWide(page, 650);
    ASSERT_TRUE(waitUntil([&] { return loaded(page); }));
    // The page on top before any tap. A refused tap must leave this same page there, and closing
    // the full view must bring it back.
    QWidget* shell = topPage();

    struct Case {
        const char* name;
        ApiResult reply;
        QString toast;
    };
    // Three ways in which a tap on order 1 gets no order 1: the call fails, it returns no rows, or
    // it returns a row with the ID 9. The last is refused like the missing order, so the reply's
    // ID has to be compared with the one tapped.
    const QList<Case> cases{
        {"failed load", RecordingOrderGateway::failure("SP-1", "down"), RukOrderView::kUnexpectedMessage},
        {"no such order", RecordingOrderGateway::rows("[]"), "Order not found."},
        {"another order", orderRows({fullOrder(9)}), "Order not found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied in each round, otherwise the wait below would be met by the message of the round
        // before.
        overlayErrors.clear();
        gateway->queue(kById, {c.reply});
        click(page->tiles().first());
        ASSERT_TRUE(waitUntil([&] { return !overlayErrors.isEmpty(); }));
        EXPECT_EQ(overlayErrors, QStringList({c.toast}));
        EXPECT_EQ(topPage(), shell);
    }

    // Narrow: the loaded order opens in the full view.
    answerById(fullOrder(1));
    // The same tile is tapped again after the three refusals, which also shows that they leave the
    // list usable.
    click(page->tiles().first());
    ASSERT_TRUE(waitUntil([&] { return qobject_cast<StoreOrderView*>(topPage()) != nullptr; }));
    auto* view = static_cast<StoreOrderView*>(topPage());
    EXPECT_EQ(view->shown(), StoreOrderView::Shown::content);
    EXPECT_EQ(view->subtitle(), "SO-1");
    EXPECT_EQ(root->loadingOverlay().mode(), LoadingOverlay::Mode::hidden);
    click(view->closeButton());
    ASSERT_TRUE(waitUntil([&] { return topPage() == shell; }));
}

// At its top, in the home shell, a list shows at least four of its tallest tiles whole at 1280×720
// and two at 420×720.
TEST_F(OrderListPageTest, ListsShowFourWholeRowsAt1280By720AndTwoAt420) {
    // Applying the theme changes the application's font, so the one in use is kept here and put
    // back at the end.
    const QFont appFont = qApp->font();
    applyTheme(*qApp, ThemeState{}); // the client's fonts and paddings
    grantEveryPage({"ORM_ORDER_MANAGE_PAGE"}); // with the create-order bar
    QList<RukOrderModel> orders;
    // Thirty orders are more than the window can hold, so the number of whole rows depends on the
    // tile's height and not on the data. The customer gives a tile its company line, which makes
    // it as tall as the check needs.
    for (qint64 id = 1; id <= 30; ++id) {
        RukOrderModel order = fullOrder(id);
        order.customerInfo = RukOrderCustomerInformation{1, "Bramble Deli", "", ""};
        order.totalRecordCount = 30;
        orders << order;
    }
    gateway->answer(kList, orderRows(orders));
    struct Page {
        const char* name;
        QString kind;
    };
    struct Size {
        int width;
        int height;
        int rows;
    };
    openShell();
    for (const Page& p : {Page{"pending", PageKinds::StoreOrderPending}, Page{"completed", PageKinds::StoreOrderProcessed},
                          Page{"shipped", PageKinds::StoreOrderShipped}}) {
        for (const Size& size : {Size{1280, 720, 4}, Size{420, 720, 2}}) {
            SCOPED_TRACE(QStringLiteral("%1 at %2×%3").arg(p.name).arg(size.width).arg(size.height).toStdString());
            root->resize(size.width, size.height);
            auto* page = moveTo<OrderListPage>(p.kind);
            ASSERT_NE(page, nullptr);
            // The viewport needs a height before rows can be counted in it; the tiles may be there
            // earlier.
            ASSERT_TRUE(waitUntil([&] { return loaded(page) && page->listView()->viewport()->height() > 0; }));
            QCoreApplication::processEvents();
            // The count holds for an unscrolled list. With an offset, a tile cut at the top could
            // take one from the result.
            ASSERT_EQ(page->listView()->verticalScrollBar()->value(), 0);
            saveGrabIfAsked(root.get(), QStringLiteral("store_%1_%2.png").arg(p.name).arg(size.width));
            // Rows are counted against the viewport, so a tile cut by its lower edge does not
            // count as whole.
            EXPECT_GE(wholeRowsIn(page->listView()->viewport(), page->tiles()), size.rows);
        }
    }
    qApp->setStyleSheet(QString());
    qApp->setPalette(QPalette());
    qApp->setFont(appFont);
}

// Where the label's ink lies across the badge's grab: its first and last columns holding text colour.
std::pair<int, int> inkColumns(OrderStatusBadge* badge) {
    const QImage image = badge->grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The badge's own text colour is the measure, so the search works for the colours of any
    // status.
    const QColor ink = badge->colors().text;
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor p = image.pixelColor(x, y);
            // The three channel differences are added up. A pixel that is off by 30 in each makes
            // 90 and counts as ink; one off by 50 in each makes 150 and does not. Half-blended
            // edges of letters can so be left out.
            if (std::abs(p.red() - ink.red()) + std::abs(p.green() - ink.green()) + std::abs(p.blue() - ink.blue()) <
                120) {
                // The first hit is kept, while the last one moves along with each inked column.
                // One pixel is enough, so the rest of the column is skipped. Without any ink both
                // stay at -1, which the caller tests for.
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// The "Order Placed" pill of every tile keeps the same room beside its text, also on the tiles laid
// out while the first page was loading, before the page had its place in the window, and after
// the window widens to the list beside the panel.
TEST_F(OrderListPageTest, EveryTilesStatusPillKeepsItsSidePadding) {
    const QFont appFont = qApp->font();
    applyTheme(*qApp, ThemeState{});
    QList<RukOrderModel> orders;
    for (qint64 id = 1; id <= 8; ++id) {
        RukOrderModel order = fullOrder(id);
        order.totalRecordCount = 8;
        orders << order;
    }
    gateway->answer(kList, orderRows(orders));
    // The standing answer serves later calls; the held one keeps the first page loading while the
    // tiles are laid out.
    gateway->hold(kList, orderRows(orders));
    root->resize(420, 900);
    openShell(420);
    auto* page = moveTo<OrderListPage>(PageKinds::StoreOrderPending);
    ASSERT_NE(page, nullptr);
    // The skeleton must have been on screen before the reply is let go, otherwise the test would
    // not cover tiles laid out during loading.
    ASSERT_TRUE(waitUntil([&] { return page->isSkeletonShown(); }));
    gateway->releaseAll();
    // The same page is used for both widths: it is widened from 420 to 1280 and not opened again,
    // so its tiles pass through the change of layout.
    for (const int width : {420, 1280}) {
        SCOPED_TRACE(width);
        root->resize(width, 900);
        ASSERT_TRUE(waitUntil([&] {
            // The page must have changed to the layout of this width as well; right after the
            // resize the tiles of the old layout may still be there.
            return loaded(page) && page->isNarrow() == (width < OrderListPage::kNarrowBelow) &&
                   page->tiles().size() >= 6;
        }));
        QCoreApplication::processEvents();
        saveGrabIfAsked(root.get(), QStringLiteral("store_pending_pills_%1.png").arg(width));
        const QList<OrderListTile*> tiles = page->tiles();
        // Starts empty for each width, so tiles are compared with others at the same width. The
        // first tile sets the measure and the other five must match it exactly.
        std::optional<std::pair<int, int>> first;
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(tiles[i]->referenceText().toStdString());
            OrderStatusBadge* badge = tiles[i]->badge();
            // Equal texts are what makes the paddings comparable from tile to tile.
            ASSERT_EQ(badge->text(), "Order Placed");
            const auto [left, right] = inkColumns(badge);
            ASSERT_GE(left, 0) << "no text on the pill";
            const int leftPad = left;
            // Columns count from 0, so a badge 80 wide ends at column 79. With ink from 9 to 70
            // the room is 9 on the left and 79 - 70 = 9 on the right.
            const int rightPad = badge->width() - 1 - right;
            // The text stands inside the pill with room on both sides, the same on every tile.
            EXPECT_GE(leftPad, 6);
            EXPECT_GE(rightPad, 6);
            // Two pixels are allowed between the sides, since the first and last letters need not
            // fill their own widths alike.
            EXPECT_NEAR(leftPad, rightPad, 2);
            if (!first) {
                first = {leftPad, rightPad};
            }
            EXPECT_EQ(std::pair(leftPad, rightPad), *first);
        }
    }
    qApp->setStyleSheet(QString());
    qApp->setPalette(QPalette());
    qApp->setFont(appFont);
}

// The texts of each row a person sees cut, named by the row's order.
template <typename Row>
QStringList cutTextsOf(const QList<Row*>& rows, const std::function<QString(Row*)>& order) {
    // A row without cut texts adds nothing, so an empty list means that all rows passed. Otherwise
    // an entry names its order, which tells the row apart in the failure message.
    QStringList cut;
    for (Row* row : rows) {
        for (const QString& text : cutTexts(*row)) {
            cut << order(row) + QStringLiteral(": ") + text;
        }
    }
    return cut;
}

// Where a cell's content starts across the page: the left edge of the first text it draws, or of
// its status pill; -1 when it shows nothing.
int contentLeft(QWidget* cell, QWidget* page) {
    // The pill's own edge counts and not the text inside it, which starts further right by the
    // pill's padding.
    if (auto* badge = cell->findChild<OrderStatusBadge*>()) {
        return badge->mapTo(page, QPoint()).x();
    }
    // The cell is looked at together with its descendants, because either may paint the text.
    QList<QWidget*> parts{cell};
    parts += cell->findChildren<QWidget*>();
    std::optional<qreal> left;
    for (QWidget* part : parts) {
        if (!part->isVisible()) {
            continue;
        }
        TextRecordingDevice device(part->size());
        // The empty flags leave out child widgets, which are drawn by default. Children have their
        // own turn in this loop; drawn here as well, their runs would be recorded twice.
        part->render(&device, QPoint(), QRegion(), {});
        for (const DrawnRun& run : device.runs()) {
            // A run's box is relative to the part that drew it. A part at 200 across the page with
            // a run starting at 4.5 gives 204.5.
            const qreal x = part->mapTo(page, QPoint()).x() + run.box.left();
            left = std::min(left.value_or(x), x);
        }
    }
    // Rounded down to a whole pixel, so 204.5 becomes 204. Titles and cells go through the same
    // rounding and can be compared for equality.
    return left ? int(std::floor(*left)) : -1;
}

// The table's cells whose content does not start where their column's title does.
QStringList misplacedCells(OrderListPage* page) {
    // The heading is a table row too, so its titles are reached by the same column numbers as the
    // cells.
    auto* header = findByName<TableRow>(page->tableView(), "listTableHeader");
    QStringList misplaced;
    for (OrderTableRow* row : page->tableRows()) {
        for (int column = 0; column < 7; ++column) {
            const int title = contentLeft(header->cell(column), page);
            const int cell = contentLeft(row->cell(column), page);
            // A cell that draws nothing gives -1 and has no start to compare, so it is passed
            // over.
            if (cell >= 0 && cell != title) {
                misplaced << QStringLiteral("%1, %2: at %3, its title at %4")
                                 .arg(row->cellTexts().first(),
                                      header->cell(column)->property("text").toString())
                                 .arg(cell)
                                 .arg(title);
            }
        }
    }
    return misplaced;
}

// Every text of the order rows is whole, or cut with "…" where its room is short, also on the rows
// made and bound while the first page loaded: the skeleton's rows hold texts of other widths (today's
// date or none, "SO-0000000") and were laid out before the page had its place in the window. In the
// list at 420 and 1280, in the table at 800 and 1280, on the pages with and without dated skeleton
// rows; in the table every cell's content starts where its column's title does.
TEST_F(OrderListPageTest, RowTextsAreWholeOrElidedAlsoOnRowsMadeDuringTheSkeleton) {
    const QFont appFont = qApp->font();
    applyTheme(*qApp, ThemeState{});
    QList<RukOrderModel> orders;
    for (qint64 id = 1; id <= 8; ++id) {
        RukOrderModel order = fullOrder(id);
        order.totalRecordCount = 8;
        // The orders 1 to 8 get the statuses 1, 2, 3, 4, 0, 1, 2, 3, so the pills hold texts of
        // different lengths.
        order.orderStatus = id % 5;
        orders << order;
    }
    // The second order is too long in its reference, customer, count and assignee, to force texts
    // to be cut. The third has no dates, so its row has to cope with a missing text.
    orders[1].referenceNumber = QStringLiteral("SO-2025-000000000000000000000000000000000000000000000002");
    orders[1].customerInfo =
        RukOrderCustomerInformation{1, "Bramble Delicatessen and Fine Grocers of the Harbour", "", ""};
    orders[1].itemCount = 1234567;
    orders[1].assignedToName = QStringLiteral("Rita Vance-Okonkwo of the Night Shift");
    orders[2].shipDate.reset();
    orders[2].createdDate.reset();
    gateway->answer(kList, orderRows(orders));
    struct Flow {
        const char* name;
        QString kind;
        int openAt;
        OrderViewMode mode;
        QList<int> widths;
    };
    // The lists are opened at 420 and widened later. The tables are opened at 1280, because the
    // toggle that leads to them is hidden in a narrow window; they are then narrowed to 800 and
    // widened again.
    const QList<Flow> flows{
        {"manage list", PageKinds::StoreOrderManage, 420, OrderViewMode::list, {420, 1280}},
        {"in-process list", PageKinds::StoreOrderPending, 420, OrderViewMode::list, {420, 1280}},
        {"manage table", PageKinds::StoreOrderManage, 1280, OrderViewMode::table, {800, 1280}},
        {"in-process table", PageKinds::StoreOrderPending, 1280, OrderViewMode::table, {800, 1280}},
    };
    openShell(420);
    for (const Flow& flow : flows) {
        SCOPED_TRACE(flow.name);
        // From a page outside the module, so the list starts anew.
        spawn(selectedAppDrawerMenu().moveToWidget(HomePage::descriptor()));
        ASSERT_NE(shown<HomePage>(), nullptr);
        // Deferred deletions wait for control to return to the event loop, so they are sent by
        // hand. Otherwise the previous round's page could outlive this step and its loaded list
        // could be met again.
        QCoreApplication::sendPostedEvents(nullptr,
                                           QEvent::DeferredDelete); // the module's pages and their lists
        QCoreApplication::processEvents();
        // Resized before the page is made, so that its skeleton rows are laid out at the opening
        // width.
        root->resize(flow.openAt, 900);
        // Several replies are held, so that the list is still loading when the page is changed to
        // the table below.
        for (int i = 0; i < 4; ++i) {
            gateway->hold(kList, orderRows(orders));
        }
        auto* page = moveTo<OrderListPage>(flow.kind);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitUntil([&] { return page->isSkeletonShown(); }));
        if (flow.mode == OrderViewMode::table) {
            click(page->tableToggle());
            // Both conditions at once: the table's rows must exist while the skeleton is still
            // shown, since rows made in that state are what is tested.
            ASSERT_TRUE(waitUntil([&] { return page->isSkeletonShown() && !page->tableRows().isEmpty(); }));
        }
        gateway->releaseAll();
        for (const int width : flow.widths) {
            SCOPED_TRACE(width);
            root->resize(width, 900);
            ASSERT_TRUE(waitUntil([&] {
                const qsizetype rows =
                    flow.mode == OrderViewMode::table ? page->tableRows().size() : page->tiles().size();
                // Waits until the orders have replaced the skeleton and the layout fits the width;
                // 800 already counts as wide.
                return !page->isSkeletonShown() && rows >= 6 && page->isNarrow() == (width < 800);
            }));
            QCoreApplication::processEvents();
            saveGrabIfAsked(root.get(), QStringLiteral("store_row_texts_%1_%2.png")
                                            .arg(QString::fromLatin1(flow.name).replace(' ', '_'))
                                            .arg(width));
            // Rows are named by their reference, which a table row gives as its first cell and a
            // tile through referenceText.
            const QStringList cut =
                flow.mode == OrderViewMode::table
                    ? cutTextsOf<OrderTableRow>(page->tableRows(),
                                                [](auto* row) { return row->cellTexts().first(); })
                    : cutTextsOf<OrderListTile>(page->tiles(),
                                                [](auto* tile) { return tile->referenceText(); });
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral("\n")).toStdString();
            if (flow.mode == OrderViewMode::table) {
                // Compared with an empty list instead of asking for isEmpty, so a failure prints
                // the misplaced cells. Tiles have no columns and are left out.
                EXPECT_EQ(misplacedCells(page), QStringList());
            }
        }
    }
    qApp->setStyleSheet(QString());
    qApp->setPalette(QPalette());
    qApp->setFont(appFont);
}

// Fixture for the full order view. push puts a view on screen for an order, while load fills the
// provider that the view reads, so their sequence decides what is shown: loaded first, the content
// is there at once; pushed while another order is held, the view shows a spinner; pushed with none
// held, it says that the order was not found.
class StoreOrderViewTest : public StoreOrderPagesTest {
protected:
    StoreOrderView* push(const RukOrderModel& order) {
        auto* view = new StoreOrderView(order);
        root->navigator().push(view, StoreOrderView::kRouteName, PageTransition::none());
        return view;
    }
    RukOrderView& orders() { return ProviderContainer::instance().read(rukOrderViewProvider); }
    void load(const RukOrderModel& order) {
        // The reply has to be queued before the load starts. The tests check the view straight
        // after load returns, without a wait, so the task must have finished by then.
        gateway->queue(kById, {orderRows({order})});
        runTask(orders().loadOrder(QStringLiteral(R"({"ID":%1})").arg(order.id)));
    }
    static QStringList rowsOf(StoreOrderView* view) {
        QStringList rows;
        for (auto* value : view->findChildren<QLabel*>("orderViewValue")) {
            rows << value->property("rowLabel").toString() + "=" + value->text();
        }
        return rows;
    }
    static RUKStoreProductModel optionLine(double quantity, double prePacked, const QString& symbol,
                                           const QString& unit) {
        // The option's ID and the line's selected ID are both 3, so they point at the same option.
        // The entered quantity of 1250 is large enough to show the thousands separator.
        ProductScanOptionModel option;
        option.ID = 3;
        option.Quantity = quantity;
        option.PrePackedQty = prePacked;
        option.PrePackedUnitSymbol = symbol;
        option.OptionUnitName = unit;
        option.CreatedDate = DateTime::fromParts(2025, 1, 1);
        return RUKStoreProductModel::empty().copyWith(
            {.name = "Pork loin", .selectedScanOptionID = 3, .selectedScanOption = option, .enteredQuantity = 1250});
    }
};

TEST_F(StoreOrderViewTest, WaitsForItsOrderAndShowsItAsPlainText) {
    openShell();
    // Another order is loaded first, so the provider is not empty when the view for order 31
    // opens. The view must not take order 30 for its own.
    RukOrderModel thirty = listOrder(30, "SO-30");
    load(thirty);
    RukOrderModel order = listOrder(31, "SO-31");
    order.stellmarkStoreId = 2;
    // The company's name holds markup on purpose: it has to appear letter by letter and not in
    // bold.
    order.customerInfo = RukOrderCustomerInformation{1, "<b>Acme</b>", "Jo", ""};
    order.deliveryDate = "next Tuesday";
    order.shipMethodId = 2;
    order.contactPersonsList = {RukOrderContactPersonInformation{"Lee", "Ray", "", ""}};
    RUKStoreProductModel unitLine = RUKStoreProductModel::empty().copyWith(
        {.name = "Ground beef", .productRUKUnitName = "Pounds", .enteredQuantity = 2});
    order.products = {optionLine(6, 2.5, "lb", "Box"), unitLine, optionLine(1, 0.5, "kg", "Case")};

    StoreOrderView* view = push(order);
    EXPECT_EQ(view->shown(), StoreOrderView::Shown::spinner);
    // While it waits, the heading still names the order that the provider holds; the content of
    // that order is not shown.
    EXPECT_EQ(view->subtitle(), "SO-30");
    load(order);
    ASSERT_EQ(view->shown(), StoreOrderView::Shown::content);
    EXPECT_EQ(view->subtitle(), "SO-31");
    EXPECT_EQ(findByName<QLabel>(view, "orderViewItemCount")->text(), "3 items");
    const QStringList rows = rowsOf(view);
    EXPECT_TRUE(rows.contains("Delivery Date=next Tuesday")) << rows.join("|").toStdString();
    EXPECT_TRUE(rows.contains("Ship Method=SM KLO Truck"));
    EXPECT_TRUE(rows.contains("Company=<b>Acme</b>"));
    EXPECT_TRUE(rows.contains("Contact=Jo"));
    // A contact with neither phone nor e-mail keeps its row and shows a dash.
    EXPECT_TRUE(rows.contains("Lee Ray=—"));
    // The comparisons above cannot tell how a text is drawn, because text() returns the raw string
    // either way. A QLabel guesses the format by default and would draw the company's name in
    // bold, so the format itself is checked on all labels that have a text.
    for (auto* label : view->findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
        }
    }
    QStringList packaging, units;
    for (auto* label : view->findChildren<QLabel*>("orderViewItemPackaging")) {
        packaging << label->text();
    }
    for (auto* label : view->findChildren<QLabel*>("orderViewItemUnit")) {
        units << label->text();
    }
    // The first line has a quantity of 6, which stands before the size; the third has a quantity
    // of 1, which is left out. The middle line has no option and shows the product's unit. The
    // units beside the quantities are the same names in lower case.
    EXPECT_EQ(packaging, QStringList({"6  × 2.5 lb per Box", "Pounds", "0.5 kg per Case"}));
    EXPECT_EQ(units, QStringList({"box", "pounds", "case"}));
    EXPECT_EQ(findByName<QLabel>(view, "orderViewItemQuantity")->text(), "1,250");

    // One line: "1 item"; a customer order has no store card.
    order.products = {unitLine};
    order.stellmarkStoreId = 0;
    // Loads the same ID with other contents. The view already on screen follows the provider and
    // is not pushed again.
    load(order);
    EXPECT_EQ(findByName<QLabel>(view, "orderViewItemCount")->text(), "1 item");
    EXPECT_FALSE(rowsOf(view).contains("Company=<b>Acme</b>"));
}

TEST_F(StoreOrderViewTest, ColumnSitsBesideTheItemsFrom768) {
    openShell();
    RukOrderModel order = listOrder(12, "SO-12");
    load(order);
    StoreOrderView* view = push(order);
    ASSERT_EQ(view->shown(), StoreOrderView::Shown::content);
    // The second number is the width of the details column, and 0 means that it does not stand
    // beside the items. The pairs lie on both sides of the two steps: beside the items from 768
    // with 300, and 360 from 1024.
    for (const auto& [width, column] : {std::pair{767, 0}, std::pair{768, 300}, std::pair{1023, 300}, std::pair{1024, 360}}) {
        SCOPED_TRACE(width);
        makeWide(view, width);
        EXPECT_EQ(view->isSideBySide(), column != 0);
        if (column) {
            EXPECT_EQ(view->detailsColumn()->width(), column);
        }
    }
    EXPECT_NE(findByName<QLabel>(view, "orderViewNoItems"), nullptr);
}

// Narrow windows: every part of a full order keeps within the window, the status chips and the
// fact chips included; a long e-mail address is cut with "…" and shown whole in its tooltip.
TEST_F(StoreOrderViewTest, AFullOrderFitsNarrowWindows) {
    openShell();
    RukOrderModel order = listOrder(40, "SO-2025-000040");
    order.orderStatus = 5;
    order.itemCount = 12;
    order.createdDate = DateTime::fromParts(2025, 11, 3, 14, 5);
    order.createdChannel = QStringLiteral("Desktop client");
    order.createdBy = QStringLiteral("Rita Vance-Okonkwo");
    RukOrderCustomerAddresscontactInformation address;
    address.address1 = "12 Harbour Road";
    address.city = "Port Ellery";
    address.emailAddress = "purchasing.department@bramble-delicatessen-and-grocers.example";
    order.addressAndContactInfoList = {address};
    load(order);
    StoreOrderView* view = push(order);
    ASSERT_EQ(view->shown(), StoreOrderView::Shown::content);
    for (const int width : {420, 600, 900}) {
        SCOPED_TRACE(width);
        makeWide(view, width);
        QCoreApplication::processEvents();
        saveGrabIfAsked(view, QStringLiteral("order_view_%1.png").arg(width));
        // Looks at all visible descendants, however deeply nested, so a single chip that sticks
        // out is found and named in the message. The focus ring is left out of the check.
        for (QWidget* child : view->findChildren<QWidget*>()) {
            if (!child->isVisible() || child->objectName() == "focusRing") {
                continue;
            }
            // Positions are relative to the parent, so they are first mapped to the view.
            // QRect::right is the left edge plus the width minus 1: a child at 400 that is 20 wide
            // gives 419, inside a view of 420.
            const QRect inView(child->mapTo(view, QPoint(0, 0)), child->size());
            EXPECT_LE(inView.right(), view->width()) << child->metaObject()->className() << " "
                                                     << child->objectName().toStdString();
        }
    }
    for (auto* value : view->findChildren<QLabel*>("orderViewValue")) {
        if (value->property("rowLabel") == "Email") {
            // text() holds the whole address even when the label draws it cut, so these lines
            // check that nothing is lost and that the tooltip gives it in full.
            EXPECT_EQ(value->text(), address.emailAddress);
            EXPECT_EQ(value->toolTip(), address.emailAddress);
        }
    }
}

// A contact's phone and e-mail keep to one line in the details column: too long for it, they are cut
// with "…" inside the card and shown whole in the tooltip, as the address's e-mail above; a short
// one is shown as it is.
TEST_F(StoreOrderViewTest, AContactTooLongForTheColumnIsCutWithItsTooltip) {
    openShell();
    RukOrderModel order = listOrder(41, "SO-41");
    order.contactPersonsList = {
        RukOrderContactPersonInformation{"Lee", "Ray", "555-0101",
                                         "lee.ray.purchasing@bramble-delicatessen.example"},
        RukOrderContactPersonInformation{"Ann", "Fox", "555 0102", ""}};
    load(order);
    StoreOrderView* view = push(order);
    ASSERT_EQ(view->shown(), StoreOrderView::Shown::content);
    // Phone and e-mail are joined by a bullet. The second contact has no e-mail, so the phone
    // stands there without one.
    const QString lee = QStringLiteral("555-0101 • lee.ray.purchasing@bramble-delicatessen.example");
    struct Case {
        int width;
        const char* person;
        QString whole;
        bool cut;
    };
    // Both widths lie between 768 and 1023, where the details column is 300 wide, so the room for
    // the text is the same and only the contact decides whether it is cut.
    for (const Case& c : {Case{800, "Lee Ray", lee, true}, Case{1000, "Lee Ray", lee, true},
                          Case{1000, "Ann Fox", QStringLiteral("555 0102"), false}}) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(c.person).arg(c.width).toStdString());
        makeWide(view, c.width);
        ASSERT_TRUE(waitUntil([&] { return view->isSideBySide() && view->detailsColumn()->width() == 300; }));
        QCoreApplication::processEvents();
        saveGrabIfAsked(view, QStringLiteral("order_view_contacts_%1.png").arg(c.width));
        ElidedLabel* value = nullptr;
        for (auto* label : view->findChildren<QLabel*>("orderViewValue")) {
            if (label->property("rowLabel") == c.person) {
                // A label of another type gives null here and stops the test at the assertion
                // below, before its elided text is asked for.
                value = qobject_cast<ElidedLabel*>(label);
            }
        }
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->text(), c.whole);
        EXPECT_EQ(value->toolTip(), c.whole);
        const int needed = int(std::ceil(QFontMetricsF(value->font()).horizontalAdvance(c.whole)));
        // Tests the premise before the result: with the font in use, the long text must really be
        // too wide and the short one must fit. A text that needs 380 in a room of 260 has to be
        // cut. Otherwise the checks below would prove nothing.
        ASSERT_EQ(needed > value->contentsRect().width(), c.cut)
            << needed << " in " << value->contentsRect().width();
        if (c.cut) {
            EXPECT_TRUE(value->shownText().endsWith(QStringLiteral("…"))) << value->shownText().toStdString();
        } else {
            EXPECT_EQ(value->shownText(), c.whole);
        }
        auto* card = findByName<QWidget>(view, "orderViewContacts");
        ASSERT_NE(card, nullptr);
        // The label's rectangle is mapped to the card and has to lie inside it whole, so the text
        // is cut within the card and not by its edge.
        EXPECT_TRUE(card->rect().contains(QRect(value->mapTo(card, QPoint()), value->size())));
    }
}

TEST_F(StoreOrderViewTest, NoOrderHeldShowsNotFound) {
    openShell();
    // Nothing is loaded before the push. The view does not wait for an order in that case, and it
    // shows the general heading although the order it was given has a reference.
    StoreOrderView* view = push(listOrder(5, "SO-5"));
    EXPECT_EQ(view->shown(), StoreOrderView::Shown::notFound);
    EXPECT_EQ(view->subtitle(), "View Order");
}

} // namespace
} // namespace qv::test
