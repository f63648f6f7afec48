/*
 * Drives the product search page inside the home shell and checks the requests it sends, the
 * session order it changes and the widgets it shows. Typically the session order and the gateway's
 * reply are set first, because opening the page already sends a request, and then the test types,
 * clicks or scrolls. Where exact delays matter, a DrivenClock is created before the page opens and
 * stepped by hand; other waits poll with waitUntil. The shell may build the page anew for another
 * width, so after a resize the tests go on with the pointer that widened returns.
 */
#include "features/store_orders/widgets/product_search_cart_button.h"
#include "features/store_orders/widgets/product_search_grid.h"
#include "features/store_orders/widgets/product_search_segments.h"
#include "product_pages_fixture.h"
#include "support/driven_clock.h"
#include "support/grab_colors.h"
#include "widgets/elements/skeleton.h"
#include "widgets/lists/recycle_list_view.h"

#include <QAction>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Kind = ProductGridEntry::Kind;
using namespace std::chrono_literals;

class ProductSearchPageTest : public ProductPagesTest {};

TEST_F(ProductSearchPageTest, KeystrokesWaitForTheLastOneAndTheClearButtonSearchesWithoutAKeyword) {
    orderFor(1, {"1", "3"});
    DrivenClock clock; // the page's debounce waits on it
    StoreOrderProductSearch* page = openSettledSearch();
    ASSERT_NE(page, nullptr);
    clock.advance(SelectedAppDrawerMenu::kHold); // the move's overlay holds the keyboard until then
    const qsizetype before = searches().size();
    QLineEdit* field = page->searchField();
    EXPECT_FALSE(page->clearAction()->isVisible());

    typeInto(field, "h");
    ASSERT_TRUE(page->debouncer().isActive());
    clock.advance(1000ms);
    typeInto(field, "am"); // the "m" starts the wait again
    EXPECT_TRUE(page->clearAction()->isVisible());
    // By now 2499 ms have passed since the "h" but only 1499 since the "m". Had the later keys not
    // restarted the 1500 ms wait, a search would have gone out 500 ms after them.
    clock.advance(1499ms);
    QCoreApplication::processEvents();
    EXPECT_EQ(searches().size(), before);
    EXPECT_TRUE(page->debouncer().isActive());
    clock.advance(1ms);
    ASSERT_TRUE(waitUntil([&] { return searches().size() > before; }, std::chrono::seconds(30)));
    ASSERT_TRUE(waitUntil([&] { return !searchList().list().isLoading; }));
    // The count is exact, so neither "h" nor "ha" was sent on its own.
    ASSERT_EQ(searches().size(), before + 1);
    const ordered_json sent = searches().last();
    EXPECT_EQ(sent["SearchKey"], "ham");
    EXPECT_EQ(sent["CustomerTypeID"], 1);
    // The storage areas travel as a JSON array of strings, not of numbers, in the order the
    // session holds them.
    EXPECT_EQ(json::writeCompact(sent["SearchSelectedInventory"]), R"(["1","3"])");
    EXPECT_EQ(sent["paging_page"], 1);
    EXPECT_EQ(order().searchKey, "ham");

    page->clearAction()->trigger();
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(page->debouncer().isActive());
    // The test neither steps the clock nor waits here: the clear button sends its search at once
    // and leaves no wait running.
    ASSERT_EQ(searches().size(), before + 2);
    EXPECT_EQ(searches().last()["SearchKey"], "");
    EXPECT_EQ(json::writeCompact(searches().last()["SearchSelectedInventory"]), R"(["1","3"])");
    // A rebuild shows the session's keyword, which is empty now.
    appSession().updateProductViewSession(RUKProductViewSession::empty().copyWith({.enteredQuantity = 3.0}));
    ASSERT_TRUE(waitUntil([&] { return !searchList().list().isLoading; }));
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(page->clearAction()->isVisible());
}

TEST_F(ProductSearchPageTest, TypedTextSurvivesARebuildWhileItsSearchWaits) {
    orderFor(2);
    StoreOrderProductSearch* page = openSettledSearch();
    typeInto(page->searchField(), "po");
    // The search for "po" is still waiting at this point. A rebuild that copied the session's
    // keyword into the field would wipe out what was typed.
    appSession().updateProductViewSession(RUKProductViewSession::empty().copyWith({.enteredQuantity = 2.0}));
    EXPECT_EQ(page->searchField()->text(), "po");
}

// Both cases end without products but must look different: a failed search shows a toast and no
// no-results notice, an empty reply shows the notice and no toast.
TEST_F(ProductSearchPageTest, AFailureIsToldOnceAndAnEmptyResultShowsNoResults) {
    struct Case {
        const char* name;
        ApiResult reply;
        bool noResults;
        QStringList toasts;
    };
    const QList<Case> cases{
        {"failed", RecordingOrderGateway::failure("SP-500", "Search unavailable"), false, {"Search unavailable"}},
        {"empty", RecordingOrderGateway::rows("[]"), true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        orderFor(2);
        // The host's history runs on across the cases. With one toast left from the failed case,
        // the empty case starts at 1 and mid(1) below yields just what is new.
        const auto toastsBefore = root->snackBarHost().history().size();
        gateway->answer(kSearch, c.reply);
        StoreOrderProductSearch* page = openSettledSearch(QString(), false);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->isNoResultsShown(), c.noResults);
        // Further rebuilds (the session changes twice) show nothing new.
        appSession().updateProductViewSession(RUKProductViewSession::empty().copyWith({.enteredQuantity = 2.0}));
        appSession().updateProductViewSession(RUKProductViewSession::empty().copyWith({.enteredQuantity = 4.0}));
        QCoreApplication::processEvents();
        // Only an expected toast can be waited for. Where none may come, the pending events are
        // worked off and the list is then compared with an empty one.
        if (!c.toasts.isEmpty()) {
            ASSERT_TRUE(waitUntil([&] { return root->snackBarHost().history().size() > toastsBefore; }));
        }
        QCoreApplication::processEvents();
        EXPECT_EQ(toastTexts().mid(qsizetype(toastsBefore)), c.toasts);
        // Without this the second case would open onto the list state that the failed search left
        // behind.
        leaveToMain();
    }
}

// The row of storage areas belongs to customer type 1: it is hidden for type 2 and appears when
// the session's order changes, without the page being opened again.
TEST_F(ProductSearchPageTest, StorageAreasShowForStoreOrdersAndKeepOneSelected) {
    orderFor(2);
    StoreOrderProductSearch* page = openSettledSearch();
    EXPECT_FALSE(page->segments()->isVisible());

    orderFor(1, {"1", "3"});
    ASSERT_TRUE(waitUntil([&] { return page->segments()->isVisible(); }));
    QStringList labels;
    QStringList checked;
    for (const StorageAreaSegments::Area& area : StorageAreaSegments::areas()) {
        QPushButton* segment = page->segments()->segment(area.code);
        labels << segment->text();
        if (segment->isChecked()) {
            checked << segment->text();
        }
    }
    EXPECT_EQ(labels, QStringList({"Dry Storage", "Frozen Products", "Cooler Products", "Fresh Meat"}));
    EXPECT_EQ(checked, QStringList({"Frozen Products", "Fresh Meat"}));

    const qsizetype before = searches().size();
    click(page->segments()->segment("4"));
    // A newly chosen area is appended to the list, so 1, 3 becomes 1, 3, 4. The same order goes
    // into the request, which starts over at page 1.
    EXPECT_EQ(order().selectedInventories, QStringList({"1", "3", "4"}));
    ASSERT_EQ(searches().size(), before + 1);
    EXPECT_EQ(json::writeCompact(searches().last()["SearchSelectedInventory"]), R"(["1","3","4"])");
    EXPECT_EQ(searches().last()["paging_page"], 1);

    click(page->segments()->segment("1"));
    click(page->segments()->segment("3"));
    EXPECT_EQ(order().selectedInventories, QStringList({"4"}));
    const qsizetype afterTwo = searches().size();
    click(page->segments()->segment("4")); // the last one selected stays
    EXPECT_TRUE(page->segments()->segment("4")->isChecked());
    EXPECT_EQ(order().selectedInventories, QStringList({"4"}));
    EXPECT_EQ(searches().size(), afterTwo);
}

// In a narrow window each storage-area segment still shows its whole label, on two lines if need be.
TEST_F(ProductSearchPageTest, StorageAreaLabelsStayWholeInNarrowWindows) {
    orderFor(1, {"1", "3"});
    openSettledSearch();
    for (const int width : {420, 600, 1280}) {
        SCOPED_TRACE(width);
        StoreOrderProductSearch* page = widened<StoreOrderProductSearch>(width);
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitUntil([&] { return page->segments()->isVisible(); }));
        // A segment counts as whole when it is at least as large as its size hint both ways. The
        // height matters as much as the width, since a label broken over two lines needs more
        // height.
        const auto whole = [&](QPushButton* segment) {
            return segment->width() >= segment->sizeHint().width() &&
                   segment->height() >= segment->sizeHint().height();
        };
        EXPECT_TRUE(waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            const QList<StorageAreaSegments::Area>& areas = StorageAreaSegments::areas();
            return std::all_of(areas.begin(), areas.end(),
                               [&](const auto& area) { return whole(page->segments()->segment(area.code)); });
        }));
        for (const StorageAreaSegments::Area& area : StorageAreaSegments::areas()) {
            QPushButton* segment = page->segments()->segment(area.code);
            // simplified() turns the line break of a two-line label into a single space, so the
            // text compares equal to the one-line label of the area.
            EXPECT_EQ(segment->text().simplified(), area.label);
            EXPECT_TRUE(whole(segment)) << area.label.toStdString() << " " << segment->width() << "x"
                                        << segment->height();
        }
        EXPECT_LE(page->segments()->width(), page->width());
        test::saveGrabIfAsked(page, QStringLiteral("product_search_%1.png").arg(width));
    }
}

TEST_F(ProductSearchPageTest, ResultsAreGroupedByTypeThenCategoryInTheOrderTheyCome) {
    useAppThemeForScreenshots();
    orderFor(1, {"3", "2"});
    // Gamma arrives after Beta but shares Alpha's type. Grouping has to move it up into Xtype's
    // group; a plain walk through the reply would give Xtype twice.
    gateway->answer(kSearch, productRows({product(1, "Alpha", "Xtype", "P"), product(2, "Beta", "Ytype", "Q"),
                                          product(3, "Gamma", "Xtype", "R")}));
    StoreOrderProductSearch* page = openSettledSearch();
    const ProductGridModel& model = page->gridModel();
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QString text = model.data(model.index(row), Qt::DisplayRole).toString();
        switch (model.entry(row).kind) {
        case Kind::typeBand:
            rows << "type " + text;
            break;
        case Kind::categoryBand:
            rows << "category " + text;
            break;
        case Kind::product:
            rows << text;
            break;
        }
    }
    // Three products make eight rows: two type bands, three category bands and the products. Xtype
    // comes first because its first product does, and P precedes R for the same reason.
    EXPECT_EQ(rows, QStringList({"type Xtype", "category P", "Alpha", "category R", "Gamma", "type Ytype",
                                 "category Q", "Beta"}));
    ASSERT_TRUE(waitUntil([&] { return !page->grid()->boundWidgets<ProductGroupBand>().isEmpty(); }));
    const QList<ProductGroupBand*> bands = page->grid()->boundWidgets<ProductGroupBand>();
    EXPECT_EQ(bands.first()->text(), "XTYPE");
    EXPECT_TRUE(bands.first()->isTypeBand());
    EXPECT_EQ(bands.first()->width(), page->grid()->viewport()->width());
    EXPECT_FALSE(page->isNoResultsShown());
    saveScreenshot(page, "product_search_1400.png");
    page = widened<StoreOrderProductSearch>(700);
    saveScreenshot(page, "product_search_700.png");
}

TEST_F(ProductSearchPageTest, ColumnsFollowTheResultAreasWidthAndCardsAreTallerThanWide) {
    orderFor(2);
    QList<RUKStoreProductModel> lines;
    for (int i = 1; i <= 8; ++i) {
        lines << product(i, QString("Cut %1").arg(i), "Fresh", "Beef");
    }
    gateway->answer(kSearch, productRows(lines));
    openSettledSearch();
    // The pair 599 and 600 pins the edge between two and three columns; the others check one width
    // for each further count.
    for (const auto& [width, columns] : QList<std::pair<int, int>>{{599, 2}, {600, 3}, {900, 4}, {1280, 5}, {1600, 6}}) {
        SCOPED_TRACE(width);
        // The width asked for is that of the grid, not of the window or the page, because the
        // columns depend on the room the cards have. If a 600 px window leaves the grid 560 px,
        // widened makes the window 40 px wider and measures again.
        StoreOrderProductSearch* page =
            widened<StoreOrderProductSearch>(width, [](StoreOrderProductSearch* p) { return p->grid(); });
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(waitUntil([&] { return page->grid()->columnCount() == columns; })) << page->grid()->columnCount();
        ASSERT_TRUE(waitUntil([&] { return !page->grid()->boundWidgets<ProductCard>().isEmpty(); }));
        const ProductCard* card = page->grid()->boundWidgets<ProductCard>().first();
        EXPECT_NEAR(double(card->width()) / card->height(), ProductCard::kWidthToHeight, 0.01);
    }
}

TEST_F(ProductSearchPageTest, ACardTapRecordsTheProductAndOpensItsView) {
    orderFor(1, {"3"});
    gateway->answer(kSearch, productRows({product(31, "Ribeye", "Frozen Products", "Beef", 3)}));
    StoreOrderProductSearch* page = openSettledSearch();
    // The grid shows sample cards until the search's reply is in: wait for the card of the reply.
    ASSERT_TRUE(waitUntil(
        [&] {
            const QList<ProductCard*> cards = page->grid()->boundWidgets<ProductCard>();
            return !cards.isEmpty() && cards.first()->name() == "Ribeye";
        },
        std::chrono::seconds(30)));
    ProductCard* card = page->grid()->boundWidgets<ProductCard>().first();
    EXPECT_EQ(card->name(), "Ribeye");
    EXPECT_EQ(card->category(), "Beef");
    click(card);
    StoreOrderViewProduct* view = shown<StoreOrderViewProduct>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->product().id, 31);
    EXPECT_EQ(view->product().name, "Ribeye");
    EXPECT_EQ(order().selectedOrderProductID, 31);
    EXPECT_EQ(order().selectedCustomerTypeID, 1);
    ASSERT_TRUE(waitUntil([&] { return !gateway->callsTo(kDetail).isEmpty(); }));
    EXPECT_EQ(gateway->callsTo(kDetail).last().parameters()["ID"], 31);
}

TEST_F(ProductSearchPageTest, WhileTheFirstPageLoadsFiveSkeletonCardsIgnoreTaps) {
    orderFor(2);
    gateway->hold(kSearch, productRows({product(5, "Ham", "Cooler", "Deli")}));
    // openSettledSearch would wait here for a loading state that cannot end while the reply is
    // held.
    StoreOrderProductSearch* page = openSearch();
    ASSERT_TRUE(waitUntil([&] { return gateway->heldCount() == 1; }));
    EXPECT_TRUE(Skeleton::isShown(page->grid()));
    const ProductGridModel& model = page->gridModel();
    ASSERT_EQ(model.rowCount(), 7); // one type, one category, five cards
    EXPECT_EQ(model.lineOf(2).name, "Sample");
    ASSERT_TRUE(waitUntil([&] { return !page->grid()->boundWidgets<ProductCard>().isEmpty(); }));
    // Clicks at the card's position on whatever lies on top, as a person would. Sending the click
    // straight to the card would bypass the cover and prove nothing.
    clickWhere(page->grid()->boundWidgets<ProductCard>().first());
    QCoreApplication::processEvents();
    EXPECT_EQ(order().selectedOrderProductID, 0);
    EXPECT_EQ(currentKind(), PageKinds::StoreOrderProductSearch);

    EXPECT_EQ(searches().size(), 1); // the skeleton's end asks for no further page

    gateway->release();
    ASSERT_TRUE(waitUntil([&] { return !Skeleton::isShown(page->grid()); }));
    EXPECT_EQ(model.lineOf(2).name, "Ham");
}

TEST_F(ProductSearchPageTest, ScrollingNearTheEndLoadsTheNextPageWithASpinner) {
    orderFor(2);
    QList<RUKStoreProductModel> first;
    // One full page, 20 products: the single product of the second page brings the total to 21
    // below.
    for (int i = 1; i <= RukOrderProductsSearch::kPageSize; ++i) {
        first << product(i, QString("Cut %1").arg(i), "Fresh", i <= 10 ? "Beef" : "Pork");
    }
    gateway->answer(kSearch, productRows(first));
    openSettledSearch();
    StoreOrderProductSearch* page = widened<StoreOrderProductSearch>(700);
    gateway->hold(kSearch, productRows({product(21, "Lamb rack", "Fresh", "Lamb")}));
    QScrollBar* bar = page->grid()->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 400);
    bar->setValue(bar->maximum() - 300); // not yet near the end
    QCoreApplication::processEvents();
    EXPECT_EQ(gateway->heldCount(), 0);
    // 300 px before the end asks for nothing and 150 px does, so the limit lies between the two.
    bar->setValue(bar->maximum() - 150);
    ASSERT_TRUE(waitUntil([&] { return gateway->heldCount() == 1; }));
    EXPECT_EQ(searches().last()["paging_page"], 2);
    ASSERT_TRUE(waitUntil([&] { return page->grid()->isLoaderVisible(); }));
    gateway->release();
    ASSERT_TRUE(waitUntil([&] { return page->gridModel().lines().size() == 21; }));
    EXPECT_FALSE(page->grid()->isLoaderVisible());
}

// The page takes two settings at opening: the page to return to, which brings the back arrow, and
// whether to announce a product just added. Neither brings the other.
TEST_F(ProductSearchPageTest, TheBackArrowAndTheAddedToCartMessageFollowHowThePageWasOpened) {
    orderFor(2);
    StoreOrderProductSearch* plain = openSettledSearch();
    EXPECT_EQ(plain->backButton(), nullptr);

    leaveToMain();
    {
        DrivenClock clock; // the message's delay and showing wait on it
        StoreOrderProductSearch* added = openSettledSearch(QString(), true);
        EXPECT_EQ(added->backButton(), nullptr);
        // The message appears 1000 ms after opening, checked at 999 and 1000, and stays for 3000
        // ms, checked at 2999 and 3000.
        clock.advance(999ms);
        QCoreApplication::processEvents();
        // Both the page's flag and the widget are checked, since they part at the end: the flag
        // drops at once while the band is still fading.
        EXPECT_FALSE(added->isCartMessageVisible());
        EXPECT_FALSE(added->cartMessage()->isVisible());
        clock.advance(1ms);
        EXPECT_TRUE(added->isCartMessageVisible());
        EXPECT_TRUE(added->cartMessage()->isVisible());
        EXPECT_EQ(qobject_cast<QLabel*>(added->cartMessage())->text(),
                  "✅ Product added to cart successfully!");
        clock.advance(2999ms);
        QCoreApplication::processEvents();
        EXPECT_TRUE(added->isCartMessageVisible());
        EXPECT_TRUE(added->cartMessage()->isVisible());
        clock.advance(1ms);
        EXPECT_FALSE(added->isCartMessageVisible());
        // The band then fades out.
        ASSERT_TRUE(waitUntil([&] { return !added->cartMessage()->isVisible(); }, std::chrono::seconds(30)));
    }

    leaveToMain();
    StoreOrderProductSearch* fromNewOrder = openSettledSearch(PageKinds::StoreOrderAddNew);
    ASSERT_NE(fromNewOrder->backButton(), nullptr);
    click(fromNewOrder->backButton());
    ASSERT_TRUE(waitUntil([] { return currentKind() == PageKinds::StoreOrderAddNew; }));
}

TEST_F(ProductSearchPageTest, TheCartBadgeCountsOnlyLinesThatCanShipOnTheShipDate) {
    orderFor(2);
    RukOrderModel next = order();
    // One of the three lines is to be counted: the first has stock, the second has none, and the
    // third has none either and is next available on July 30, after the ship date of July 16.
    const RUKStoreProductModel inStock = line(1, 0, 1).copyWith({.isProcessedProduct = 2, .stockQty = 5.0});
    const RUKStoreProductModel noStock = line(2, 0, 1).copyWith({.isProcessedProduct = 2, .stockQty = 0.0});
    const RUKStoreProductModel later = line(3, 0, 1).copyWith(
        {.isProcessedProduct = 1, .nearestAvailableShipDate = july(30).toIso8601(), .stockQty = 0.0});
    next.products = {inStock, noStock, later};
    next.shipDate = july(16);
    runTask(appSession().updateSession(next));
    StoreOrderProductSearch* page = openSettledSearch();
    ASSERT_TRUE(waitUntil([&] { return page->cartButton()->count() == "1"; })) << page->cartButton()->count().toStdString();
    EXPECT_EQ(order().products.size(), 3);
    click(page->cartButton());
    ASSERT_TRUE(waitUntil([] { return currentKind() == PageKinds::StoreOrderAddNew; }));
}

} // namespace
} // namespace qv::test
