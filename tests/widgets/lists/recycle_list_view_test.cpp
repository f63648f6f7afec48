/*
 * Drives a shown RecycleListView and checks what a user would see: row geometry, selection, scroll
 * range and the number of row widgets. The fixture joins a model to a view with two row kinds,
 * cards and full-width bands. Tests change the model, the scroll position or the view's settings,
 * or send input events, then read the result back through rowWidget() and the scroll bars.
 * Geometry is compared once the view has been shown, and load-more requests and animations, which
 * finish through the event loop, are waited for.
 */
#include "list_rows.h"
#include "support/run_task.h"

#include "widgets/lists/recycle_list_view.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// A card and the spacing after it take 80 px, the step many expected positions are built from:
// without padding, row 3 starts at 3 * 80 = 240. Spacing stands between rows and not after the
// last, so n cards are n * 80 - 8 high.
constexpr int kCardHeight = 72;
constexpr int kSpacing = 8;
constexpr int kViewHeight = 600;

class RecycleListViewTest : public testing::Test {
protected:
    RecycleListViewTest() {
        view.setSpacing(kSpacing);
        view.setRowKind(0, rowKindFor<Card>(model, kCardHeight, [](Card& card, const Item& item, bool selected) {
                            card.bindTo(item, selected);
                        }));
        RowKind band = rowKindFor<Band>(model, 32, [](Band& row, const Item& item, bool s) { row.bindTo(item, s); });
        band.fullWidth = true;
        band.selectable = false;
        view.setRowKind(1, band);
        // The lambda looks the row up in the fixture's model, not in the index's own, so a test
        // that gives the view another model has to replace this function too.
        view.setKindOf([this](const QModelIndex& index) { return model.at(index.row()).band ? 1 : 0; });
        view.setModel(&model);
        view.resize(400, kViewHeight);
    }

    void showWith(QList<Item> records) {
        model.setRecords(std::move(records));
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    // Null both for a row that has no widget at the moment and for a row whose widget is not a
    // Card. Look the card up again after scrolling or a model change, since widgets pass from row
    // to row.
    Card* card(int row) const { return qobject_cast<Card*>(view.rowWidget(row)); }
    QScrollBar* bar() const { return view.verticalScrollBar(); }
    // Delivers the queued load-more check, so "not asked" is a fact and not a guess.
    static void settle() { QCoreApplication::sendPostedEvents(); }
    // Final positions can be compared only after this, because a row on its way reports an
    // intermediate geometry.
    void settleAnimations() { ASSERT_TRUE(waitUntil([this] { return !view.isAnimating(); })); }

    // Declared before the view, so the view is destroyed first, while the model it points to still
    // exists.
    RecordListModel<Item> model;
    RecycleListView view;
};

TEST_F(RecycleListViewTest, TenThousandCardsScrollWithOnlyTheVisibleRowsAndTheMarginAlive) {
    showWith(items(10000));
    const int lineHeight = kCardHeight + kSpacing;
    // The 2 allows for lines cut at the edges: a 600 px viewport gives 600 / 80 = 7, plus 2 is 9,
    // and the overscan is then added above and below.
    const int visibleLines = view.viewport()->height() / lineHeight + 2;
    const int allowed = visibleLines + 2 * view.overscan();
    int steps = 0;
    int most = 0;
    for (;;) {
        SCOPED_TRACE(bar()->value());
        // Counts every card under the viewport, hidden ones included, so widgets kept for reuse
        // fall under the limit as well.
        const int alive = static_cast<int>(view.viewport()->findChildren<Card*>().size());
        most = std::max(most, alive);
        ASSERT_LE(alive, allowed);
        EXPECT_EQ(alive, view.rowWidgetCount());
        // Every row in sight has its own card showing its own record.
        const int first = bar()->value() / lineHeight;
        // The row whose 80 px step holds the bottom edge. At offset 600 in a 600 px viewport that
        // is 1200 / 80 = 15, a row starting exactly on the edge, so the margin below has to be
        // filled too.
        const int last = std::min((bar()->value() + view.viewport()->height()) / lineHeight, 9999);
        for (int row : {first, last}) {
            Card* shown = card(row);
            ASSERT_NE(shown, nullptr) << row;
            EXPECT_EQ(shown->id, row);
            EXPECT_EQ(shown->title->text(), QStringLiteral("Order %1").arg(row));
            EXPECT_TRUE(shown->isVisible());
            EXPECT_EQ(shown->geometry().top(), row * lineHeight - bar()->value());
        }
        if (bar()->value() == bar()->maximum()) {
            break;
        }
        bar()->setValue(bar()->value() + bar()->pageStep());
        ++steps;
    }
    // The cards are 799992 px high, so a 600 px viewport has a range of 799392, which pages of 600
    // px cross in 1333 steps. More than 1000 shows that the loop really walked the list.
    EXPECT_GT(steps, 1000);
    EXPECT_EQ(view.boundRows().second, 9999);
    // Without a lower bound, a view that creates too few cards would also stay within the limit
    // above.
    EXPECT_GE(most, view.viewport()->height() / lineHeight);
}

TEST_F(RecycleListViewTest, LoadMoreIsAskedOncePerEndReached) {
    int asked = 0;
    view.setLoadMore([&asked] { ++asked; }, 200);
    showWith(items(40));
    settle();
    EXPECT_EQ(asked, 0) << "the end is far";

    // 150 px before the end lies inside the 200 px given to setLoadMore(). At the start, 40 cards
    // in a 600 px viewport left 3192 - 600 = 2592 px to go, so nothing was asked.
    bar()->setValue(bar()->maximum() - 150);
    ASSERT_TRUE(waitUntil([&] { return asked == 1; }));
    // Still at the same end: wheel, key and scroll bar do not ask again.
    bar()->setValue(bar()->maximum());
    QTest::keyClick(&view, Qt::Key_End);
    settle();
    EXPECT_EQ(asked, 1);

    // The next page arrives: its end is asked for once it is reached.
    view.setLoaderVisible(true);
    // Twenty more cards push the end 1600 px further down, well beyond the 200 px, so the growth
    // alone must not ask again.
    QList<Item> more = items(60);
    model.setRecords(more);
    settle();
    EXPECT_EQ(asked, 1);
    bar()->setValue(bar()->maximum());
    ASSERT_TRUE(waitUntil([&] { return asked == 2; }));
    settle();
    EXPECT_EQ(asked, 2);

    // Away from the end and back (a failed page is tried again).
    bar()->setValue(0);
    settle();
    bar()->setValue(bar()->maximum());
    ASSERT_TRUE(waitUntil([&] { return asked == 3; }));

    // A list shorter than the view asks for its next page at once.
    model.setRecords(items(2));
    ASSERT_TRUE(waitUntil([&] { return asked == 4; }));
}

TEST_F(RecycleListViewTest, SelectionSurvivesScrollingAwayAndBackAndFollowsItsRecord) {
    showWith(items(500));
    QSignalSpy activated(&view, &RecycleListView::activated);
    QTest::mouseClick(card(3)->title, Qt::LeftButton);
    EXPECT_EQ(view.selectedRow(), 3);
    EXPECT_TRUE(card(3)->selected);
    EXPECT_EQ(activated.count(), 1);
    EXPECT_TRUE(view.hasFocus());

    bar()->setValue(bar()->maximum());
    // Row 3 is beyond the margin and has no widget now, so its selection cannot be kept in the
    // card; it has to be handed to whichever card shows the row next.
    EXPECT_EQ(view.rowWidget(3), nullptr);
    // The card that showed row 3 may now show another record and must have lost its mark. Hidden
    // cards are let off, as they may keep old state until they are bound again.
    for (Card* other : view.viewport()->findChildren<Card*>()) {
        EXPECT_FALSE(other->isVisible() && other->selected) << other->id;
    }
    bar()->setValue(0);
    ASSERT_NE(card(3), nullptr);
    EXPECT_TRUE(card(3)->selected);
    EXPECT_FALSE(card(4)->selected);

    // A click on a row's own button is the button's, not a selection.
    QTest::mouseClick(card(5)->title, Qt::LeftButton);
    card(6)->button->click();
    EXPECT_EQ(view.selectedRow(), 5);

    // The selection is tied to the record: inserting above shifts it from 5 to 6, and removing
    // that row leaves none (-1) instead of passing it to a neighbour.
    model.insert(0, {9000, QStringLiteral("New"), false});
    EXPECT_EQ(view.selectedRow(), 6);
    model.removeAt(6);
    EXPECT_EQ(view.selectedRow(), -1);
    settleAnimations();
}

TEST_F(RecycleListViewTest, KeyboardMovesTheSelectionSkippingBands) {
    showWith(items(200, 10)); // rows 0, 10, 20 ... are bands
    QSignalSpy activated(&view, &RecycleListView::activated);
    view.setFocus();
    // Rows 1 to 9 start at 40 + (row - 1) * 80, the band at 10 at 760; the viewport is 600 high.
    struct Case {
        const char* name;
        Qt::Key key;
        int expected;
    };
    // Each case starts from the selection the one before left, so their order matters. 600 px
    // below the top of row 1 is 640, inside row 8 (600 to 672). 600 px below the top of row 8 is
    // 1200, where row 16 starts, as the band at 10 puts row 11 at 800.
    const Case cases[] = {
        {"down from none", Qt::Key_Down, 1}, {"down", Qt::Key_Down, 2},       {"up", Qt::Key_Up, 1},
        {"up at the top", Qt::Key_Up, 1},    {"end", Qt::Key_End, 199},      {"home", Qt::Key_Home, 1},
        {"page down", Qt::Key_PageDown, 8},  {"page down over a band", Qt::Key_PageDown, 16},
        {"page up", Qt::Key_PageUp, 8},      {"down", Qt::Key_Down, 9},      {"down over a band", Qt::Key_Down, 11},
        {"up over a band", Qt::Key_Up, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTest::keyClick(&view, c.key);
        EXPECT_EQ(view.selectedRow(), c.expected);
        ASSERT_NE(card(view.selectedRow()), nullptr) << "scrolled into sight";
        EXPECT_TRUE(card(view.selectedRow())->selected);
    }
    QTest::keyClick(&view, Qt::Key_Return);
    // Moving with the keys selects without activating, so the single signal is the one from
    // Return.
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated.at(0).at(0).toInt(), 9);

    // The wheel scrolls too.
    const int before = bar()->value();
    // An angle delta of 120 is one notch of a common wheel and a negative one scrolls down, so
    // this is two notches down, sent to the viewport as the widget under the pointer.
    QWheelEvent wheel(QPointF(50, 50), view.viewport()->mapToGlobal(QPointF(50, 50)), {}, {0, -240},
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(view.viewport(), &wheel);
    EXPECT_GT(bar()->value(), before);
}

TEST_F(RecycleListViewTest, GridTakesItsColumnsFromTheWidthAndBandsTakeWholeLines) {
    view.setMode(RecycleListView::Mode::grid);
    showWith(items(40, 10));
    const std::pair<int, int> cases[] = {{500, 2}, {700, 3}, {1000, 4}, {1700, 6}};
    for (const auto& [width, columns] : cases) {
        SCOPED_TRACE(width);
        view.resize(width, kViewHeight);
        ASSERT_EQ(view.columnCount(), columns);
        const QRect band = view.rowWidget(0)->geometry();
        EXPECT_EQ(band.width(), view.viewport()->width());
        const QRect first = view.rowWidget(1)->geometry();
        // QRect::bottom() is top + height - 1, hence the + 1 in these sums: a 32 px band at 0 has
        // bottom() 31, and the next line starts at 31 + 1 + 8 = 40.
        EXPECT_EQ(first.top(), band.bottom() + 1 + kSpacing);
        EXPECT_EQ(first.left(), 0);
        // The rest of the first line, then the next line starts in column 0.
        for (int col = 1; col < columns; ++col) {
            EXPECT_EQ(view.rowWidget(1 + col)->geometry().top(), first.top());
            EXPECT_GT(view.rowWidget(1 + col)->geometry().left(), view.rowWidget(col)->geometry().left());
        }
        const QRect nextLine = view.rowWidget(1 + columns)->geometry();
        EXPECT_EQ(nextLine.left(), 0);
        EXPECT_EQ(nextLine.top(), first.bottom() + 1 + kSpacing);
        EXPECT_LE(view.rowWidget(columns)->geometry().right(), view.viewport()->width());
    }
    // Down keeps the column; Right moves along the line.
    view.resize(700, kViewHeight);
    // With three columns, row 0 is the band and the lines are 1 2 3 and 4 5 6. Row 2 is in the
    // middle, Down reaches 5 below it and Right goes on to 6.
    view.setSelectedRow(2);
    QTest::keyClick(&view, Qt::Key_Down);
    EXPECT_EQ(view.selectedRow(), 5);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.selectedRow(), 6);
}

TEST_F(RecycleListViewTest, TableRowsLineUpWithTheColumnHeader) {
    RowKind kind;
    kind.height = 40;
    // The cells are built here and refilled by bind, whose static_casts depend on this order:
    // labels at 0 and 1, the button at 2.
    kind.create = [](QWidget* parent) -> QWidget* {
        auto* row = new TableRow(parent);
        row->setCells({new QLabel, new QLabel, new QPushButton(QStringLiteral("..."))});
        return row;
    };
    kind.bind = [this](QWidget* widget, const QModelIndex& index, bool) {
        auto* row = static_cast<TableRow*>(widget);
        static_cast<QLabel*>(row->cell(0))->setText(QString::number(model.at(index.row()).id));
        static_cast<QLabel*>(row->cell(1))->setText(model.at(index.row()).title);
    };
    view.setRowKind(0, kind);
    view.setKindOf({});
    view.setMode(RecycleListView::Mode::table);
    // ID keeps its 60 px, the last column ends at the viewport's right edge, and Title, with width
    // 0 and stretch 1, takes what is left between them.
    view.setTableColumns({{QStringLiteral("ID"), 60, 0}, {QStringLiteral("Title"), 0, 1}, {QString(), 40, 0}});
    showWith(items(100));

    auto* header = view.findChild<TableRow*>(QStringLiteral("listTableHeader"));
    ASSERT_NE(header, nullptr);
    EXPECT_TRUE(header->isVisible());
    EXPECT_EQ(static_cast<QLabel*>(header->cell(1))->text(), "Title");
    auto* row = qobject_cast<TableRow*>(view.rowWidget(7));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(static_cast<QLabel*>(row->cell(1))->text(), "Order 7");
    for (int column = 0; column < 3; ++column) {
        SCOPED_TRACE(column);
        EXPECT_EQ(row->cell(column)->geometry().left(), header->cell(column)->geometry().left());
        EXPECT_EQ(row->cell(column)->width(), header->cell(column)->width());
    }
    EXPECT_EQ(row->cell(0)->width(), 60);
    EXPECT_EQ(row->cell(2)->geometry().right(), view.viewport()->width() - 1);
    EXPECT_GE(view.viewport()->geometry().top(), header->geometry().bottom());
}

TEST_F(RecycleListViewTest, EmptyViewAndLoaderRow) {
    auto* empty = new QLabel(QStringLiteral("No orders"));
    view.setEmptyView(empty);
    showWith({});
    EXPECT_TRUE(empty->isVisible());

    // Having no rows is not enough for the empty view: it gives way while the loader shows and
    // returns once both rows and loader are gone.
    view.setLoaderVisible(true); // the first page is on its way
    EXPECT_FALSE(empty->isVisible());
    auto* loader = view.viewport()->findChild<QWidget*>(QStringLiteral("listLoaderRow"));
    ASSERT_NE(loader, nullptr);
    EXPECT_TRUE(loader->isVisible());

    model.setRecords(items(3));
    EXPECT_FALSE(empty->isVisible());
    EXPECT_GT(loader->geometry().top(), view.rowWidget(2)->geometry().bottom());
    view.setLoaderVisible(false);
    EXPECT_FALSE(loader->isVisible());
    model.setRecords({});
    EXPECT_TRUE(empty->isVisible());
}

TEST_F(RecycleListViewTest, RowsOfDifferentHeights) {
    RowKind kind = rowKindFor<Card>(model, 0, [](Card& card, const Item& item, bool s) { card.bindTo(item, s); });
    kind.heightFor = [](const QModelIndex& index, int) { return index.row() % 2 ? 100 : 60; };
    view.setRowKind(0, kind);
    showWith(items(1000));
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(view.rowWidget(row)->height(), row % 2 ? 100 : 60) << row;
    }
    EXPECT_EQ(view.rowWidget(3)->geometry().top(), 60 + 100 + 60 + 3 * kSpacing);
    // 500 pairs of 60 + 100 px and 999 gaps of 8 px make 87992, so a 600 px viewport leaves a
    // maximum of 87392. The range has to count the heights of rows not yet in sight.
    EXPECT_EQ(bar()->maximum(), 500 * 160 + 999 * kSpacing - view.viewport()->height());
}

// Rows added after the last one are laid out from the last line on, which must come out as laying
// out the whole list would: a grid's unfilled last line takes the first new rows, a band starts its own.
TEST_F(RecycleListViewTest, RowsAppendedLieWhereTheWholeListWouldPutThem) {
    const RecycleListView::Mode modes[] = {RecycleListView::Mode::list, RecycleListView::Mode::grid};
    for (const RecycleListView::Mode mode : modes) {
        SCOPED_TRACE(int(mode));
        view.setMode(mode);
        view.resize(700, 4000);
        showWith(items(5, 6)); // at 700 px a grid's last line holds one of its three cells
        // In the grid, row 4 stands alone on its line. Row 5 has to join it, while row 6 is a band
        // and starts a new line, leaving the third cell empty.
        model.setRecords(items(16, 6)); // the first five again, then eleven more
        RecordListModel<Item> wholeModel;
        wholeModel.setRecords(items(16, 6));
        RecycleListView whole;
        whole.setSpacing(kSpacing);
        whole.setRowKind(0, rowKindFor<Card>(wholeModel, kCardHeight, [](Card& c, const Item& i, bool s) {
                             c.bindTo(i, s);
                         }));
        RowKind band = rowKindFor<Band>(wholeModel, 32, [](Band& row, const Item& i, bool s) { row.bindTo(i, s); });
        band.fullWidth = true;
        whole.setRowKind(1, band);
        whole.setKindOf([&wholeModel](const QModelIndex& index) { return wholeModel.at(index.row()).band ? 1 : 0; });
        whole.setMode(mode);
        whole.setModel(&wholeModel);
        whole.resize(view.size());
        whole.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&whole));
        for (int row = 0; row < 16; ++row) {
            ASSERT_NE(view.rowWidget(row), nullptr) << row;
            EXPECT_EQ(view.rowWidget(row)->geometry(), whole.rowWidget(row)->geometry()) << row;
        }
        // Lets the next mode build its five rows from an empty list instead of cutting sixteen
        // down.
        model.setRecords({});
    }
}

TEST_F(RecycleListViewTest, PaddingKeepsRowsAndTheLoaderOffTheEdgesInListAndGrid) {
    const QMargins padding(16, 12, 20, 24);
    view.setPadding(padding);
    showWith(items(100));
    const int inner = view.viewport()->width() - 36;
    const QRect first = view.rowWidget(0)->geometry();
    EXPECT_EQ(first, QRect(16, 12, inner, kCardHeight));
    EXPECT_EQ(view.rowWidget(1)->geometry().top(), 12 + kCardHeight + kSpacing);
    // Both paddings scroll with the rows: 12 + 7200 + 792 + 24 = 8028, which leaves 7428 in a 600
    // px viewport.
    EXPECT_EQ(bar()->maximum(), 12 + 100 * kCardHeight + 99 * kSpacing + 24 - view.viewport()->height());
    bar()->setValue(bar()->maximum());
    EXPECT_EQ(view.rowWidget(99)->geometry().bottom() + 1, view.viewport()->height() - 24);

    view.setLoaderVisible(true);
    // The loader lengthens the content, so the old maximum is no longer the end; the bottom
    // padding now follows the loader instead of the last row.
    bar()->setValue(bar()->maximum());
    ASSERT_TRUE(waitUntil([&] { return view.rowWidget(99) != nullptr; }));
    const QRect last = view.rowWidget(99)->geometry();
    const QWidget* loader = view.viewport()->findChild<QWidget*>("listLoaderRow");
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->geometry().left(), 16);
    EXPECT_EQ(loader->geometry().top(), last.bottom() + 1 + kSpacing);
    EXPECT_EQ(loader->geometry().bottom() + 1, view.viewport()->height() - 24);
    view.setLoaderVisible(false);

    view.setMode(RecycleListView::Mode::grid);
    view.resize(700, kViewHeight);
    bar()->setValue(0);
    const int columns = view.columnCount();
    ASSERT_GE(columns, 2);
    EXPECT_EQ(view.rowWidget(0)->geometry().left(), 16);
    // The last column ends at the right padding, give or take the rounding of the cell width.
    const int end = view.rowWidget(columns - 1)->geometry().right() + 1;
    EXPECT_LE(end, view.viewport()->width() - 20);
    EXPECT_GE(end, view.viewport()->width() - 20 - columns);
}

TEST_F(RecycleListViewTest, InsertMoveToTopAndRemoveAnimateToTheirPlaces) {
    view.setAnimationDuration(200);
    showWith(items(50));
    const int countBefore = view.rowWidgetCount();

    model.insert(1, {100, QStringLiteral("Inserted"), false});
    EXPECT_TRUE(view.isAnimating());
    // Read before the event loop runs again, so the card is still near the start of its way.
    EXPECT_LT(card(1)->geometry().left(), 0) << "slides in from the side";
    settleAnimations();
    EXPECT_EQ(card(1)->id, 100);
    EXPECT_EQ(card(1)->geometry().left(), 0);
    EXPECT_EQ(card(2)->geometry().top(), 2 * (kCardHeight + kSpacing));

    view.setSelectedRow(4);
    // After the insertion the ids run 0, 100, 1, 2, 3, so row 4 holds id 3.
    model.moveToTop(4);
    EXPECT_TRUE(view.isAnimating());
    EXPECT_GT(card(0)->geometry().top(), 0) << "starts where it was";
    settleAnimations();
    EXPECT_EQ(card(0)->id, 3);
    EXPECT_EQ(card(0)->geometry().top(), 0);
    EXPECT_EQ(view.selectedRow(), 0);
    EXPECT_TRUE(card(0)->selected);

    // Kept because card(2) stands for the next record once the row is removed. The pointer is used
    // again after the animation, so the view has to hide this card and not delete it.
    Card* leaving = card(2);
    model.removeAt(2);
    EXPECT_TRUE(view.isAnimating());
    EXPECT_TRUE(leaving->isVisible()) << "the removed card slides out";
    settleAnimations();
    EXPECT_FALSE(leaving->isVisible());
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(card(row)->id, model.at(row).id) << row;
        EXPECT_EQ(card(row)->geometry().top(), row * (kCardHeight + kSpacing)) << row;
    }
    EXPECT_LE(view.rowWidgetCount(), countBefore + 1);
}

TEST_F(RecycleListViewTest, HorizontalRowsRunAcrossWithOnlyTheVisibleOnesAndTheMarginAlive) {
    constexpr int kRowWidth = 120;
    const QMargins padding(10, 8, 12, 8);
    view.setKindOf({});
    // In horizontal mode the kind's height argument becomes the row's width; the height comes from
    // the viewport less the padding, 8 + 8 = 16.
    view.setRowKind(0, rowKindFor<Card>(model, kRowWidth, [](Card& c, const Item& i, bool s) { c.bindTo(i, s); }));
    view.setMode(RecycleListView::Mode::horizontal);
    view.setPadding(padding);
    view.resize(600, 200);
    showWith(items(1000));
    QScrollBar* across = view.horizontalScrollBar();
    const int high = view.viewport()->height() - 16;
    EXPECT_EQ(view.rowWidget(0)->geometry(), QRect(10, 8, kRowWidth, high));
    EXPECT_EQ(view.rowWidget(1)->geometry().left(), 10 + kRowWidth + kSpacing);
    EXPECT_EQ(bar()->maximum(), 0);
    EXPECT_EQ(across->maximum(), 10 + 1000 * kRowWidth + 999 * kSpacing + 12 - view.viewport()->width());

    const int step = kRowWidth + kSpacing;
    const int allowed = view.viewport()->width() / step + 2 + 2 * view.overscan();
    for (int offset : {0, 5000, 77777, across->maximum()}) {
        SCOPED_TRACE(offset);
        across->setValue(offset);
        EXPECT_LE(static_cast<int>(view.viewport()->findChildren<Card*>().size()), allowed);
        // The row whose 128 px step holds the left edge, after the 10 px padding. At 5000 that is
        // 4990 / 128 = 38, expected at 10 + 4864 - 5000 = -126. Being 120 wide, it ends 6 px
        // before the edge, so the margin has to provide it.
        const int first = std::max(offset - 10, 0) / step;
        ASSERT_NE(card(first), nullptr);
        EXPECT_EQ(card(first)->id, first);
        EXPECT_EQ(card(first)->geometry().left(), 10 + first * step - offset);
        EXPECT_EQ(card(first)->geometry().top(), 8);
    }
    EXPECT_EQ(card(999)->geometry().right() + 1, view.viewport()->width() - 12);

    // Left and right move along the row and bring the selection into sight.
    across->setValue(0);
    view.setSelectedRow(0);
    QTest::keyClick(&view, Qt::Key_Right);
    EXPECT_EQ(view.selectedRow(), 1);
    EXPECT_EQ(across->value(), 0);
    QTest::keyClick(&view, Qt::Key_End);
    EXPECT_EQ(view.selectedRow(), 999);
    QTest::keyClick(&view, Qt::Key_Left);
    EXPECT_EQ(view.selectedRow(), 998);
    EXPECT_LT(card(998)->geometry().right(), view.viewport()->width());
    QTest::keyClick(&view, Qt::Key_Home);
    ASSERT_NE(card(0), nullptr);
    EXPECT_GE(card(0)->geometry().left(), 0);

    // Back to a list: the rows run down again, the whole width.
    view.setMode(RecycleListView::Mode::list);
    EXPECT_EQ(across->maximum(), 0);
    EXPECT_GT(bar()->maximum(), 0);
    EXPECT_EQ(view.rowWidget(0)->geometry(), QRect(10, 8, view.viewport()->width() - 22, kRowWidth));
}

TEST_F(RecycleListViewTest, AModelThatGoesFirstLeavesAnEmptyList) {
    auto other = std::make_unique<RecordListModel<Item>>();
    other->setRecords(items(30));
    // The fixture's function would look these rows up in the fixture's model, which has no records
    // in this test.
    view.setKindOf({});
    view.setRowKind(0, rowKindFor<Card>(*other, kCardHeight, [](Card& c, const Item& i, bool s) { c.bindTo(i, s); }));
    view.setModel(other.get());
    view.setSelectedRow(2);
    view.show();
    ASSERT_NE(view.rowWidget(2), nullptr);
    // No row may be bound from here on, since the card kind was built on the model that is now
    // gone.
    other.reset();
    EXPECT_EQ(view.model(), nullptr);
    EXPECT_EQ(view.rowWidget(2), nullptr);
    EXPECT_EQ(view.selectedRow(), -1);
    EXPECT_EQ(bar()->maximum(), 0);
}

} // namespace
} // namespace qv::test
