/*
 * Checks moving tiles in a ReorderableColumn, first the index arithmetic of reorderedIndex() and
 * then the widget on a shown page. Gaps are counted from 0 to the number of tiles before anything
 * moves, and the moved signal reports the starting index and that gap, not the index where the
 * tile ends up. Drags are mouse events sent to a tile's handle with global positions. Layout and
 * the outcome of a drag may arrive through the event loop, so tests wait for them.
 */
#include "support/handle_drag.h"
#include "support/run_task.h"
#include "widgets/lists/reorderable_column.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(ReorderedIndex, FollowsTheGapCountedBeforeTheMove) {
    // Taking the tile out shifts the gaps after it down by one: from 0 into gap 3 ends at 2, while
    // from 2 into gap 0 stays 0. The gaps on both sides of the tile, from and from + 1, move
    // nothing, and an index or gap outside the range gives nullopt too.
    const struct {
        int from, gap, count;
        std::optional<int> to;
    } cases[] = {
        {0, 3, 3, 2}, {2, 0, 3, 0}, {1, 2, 3, std::nullopt}, {1, 1, 3, std::nullopt}, {0, 2, 3, 1},
        {2, 1, 3, 1}, {0, 0, 1, std::nullopt}, {0, 1, 1, std::nullopt}, {3, 0, 3, std::nullopt},
        {0, 4, 3, std::nullopt}, {-1, 0, 3, std::nullopt}, {0, -1, 3, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " into gap " << c.gap << " of " << c.count);
        EXPECT_EQ(reorderedIndex(c.from, c.gap, c.count), c.to);
    }
}

// Tiles 40 high, named A, B, C…, each with a handle at its right.
struct Column {
    QWidget page;
    // Owned by the page through Qt's parent link, so it is declared after the page and not deleted
    // here.
    ReorderableColumn* column = new ReorderableColumn(&page);

    explicit Column(int tiles, int maxHeight = 0) {
        auto* layout = new QVBoxLayout(&page);
        layout->addWidget(column);
        // The stretch takes the spare height of the page, so the column can keep the height its
        // tiles ask for.
        layout->addStretch();
        column->setSpacing(4);
        column->setMaximumListHeight(maxHeight);
        for (int i = 0; i < tiles; ++i) {
            auto* tile = new QWidget;
            tile->setObjectName(QString(QChar('A' + i)));
            tile->setFixedHeight(40);
            auto* row = new QHBoxLayout(tile);
            row->addWidget(new QLabel(tile->objectName(), tile));
            auto* handle = new QLabel(QStringLiteral("::"), tile);
            handle->setObjectName(QStringLiteral("handle"));
            row->addWidget(handle);
            column->addTile(tile, handle);
        }
        page.resize(300, 600);
        page.show();
    }
    QString order() const {
        QString s;
        for (int i = 0; i < column->count(); ++i) {
            s += column->tile(i)->objectName();
        }
        return s;
    }
    QWidget* handle(int i) const { return column->tile(i)->findChild<QWidget*>(QStringLiteral("handle")); }
};

using test::dragHandle;
using test::sendMouse;

TEST(ReorderableColumn, ADragByTheHandleMovesTheTileOnceIntoTheGapUnderThePointer) {
    const struct {
        int from;
        int onto;   // the tile whose upper or lower part the pointer is released over
        bool lower;
        const char* order;
        int gap; // -1: no move
    } cases[] = {
        {0, 2, true, "BCA", 3},
        {2, 0, false, "CAB", 0},
        {1, 2, false, "ABC", -1},
        {1, 0, true, "ABC", -1},
        {0, 1, true, "BAC", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.order);
        Column f(3);
        // Until the layout has run, tile 2 is still at y 0 and the release point would be mapped
        // to the wrong place.
        ASSERT_TRUE(test::waitUntil([&] { return f.column->tile(2)->y() > 0; }));
        QSignalSpy moved(f.column, &ReorderableColumn::moved);
        QWidget* onto = f.column->tile(c.onto);
        // In a 40 px tile, y 34 is in the lower part and picks the gap after it, y 6 the gap
        // before it. B released on the upper part of C means gap 2, directly below B itself, so
        // nothing moves.
        dragHandle(f.handle(c.from), onto->mapToGlobal(QPoint(10, c.lower ? 34 : 6)));
        EXPECT_EQ(f.order(), QString::fromLatin1(c.order));
        if (c.gap < 0) {
            EXPECT_EQ(moved.size(), 0);
        } else {
            ASSERT_EQ(moved.size(), 1);
            EXPECT_EQ(moved[0][0].toInt(), c.from);
            EXPECT_EQ(moved[0][1].toInt(), c.gap);
        }
        EXPECT_FALSE(f.column->dragging());
    }
}

TEST(ReorderableColumn, ShowsTheGapWhileDraggingAndIgnoresClicksAndTheTileBody) {
    Column f(3);
    ASSERT_TRUE(test::waitUntil([&] { return f.column->tile(2)->y() > 0; }));
    QSignalSpy moved(f.column, &ReorderableColumn::moved);
    auto* indicator = f.column->findChild<QWidget*>(QStringLiteral("reorderableColumnDropIndicator"));
    ASSERT_NE(indicator, nullptr);

    QWidget* handle = f.handle(0);
    const QPoint start = handle->mapToGlobal(handle->rect().center());
    sendMouse(handle, QEvent::MouseButtonPress, start);
    sendMouse(handle, QEvent::MouseMove, start + QPoint(0, 1)); // within the drag distance: a click
    EXPECT_FALSE(indicator->isVisible());
    sendMouse(handle, QEvent::MouseButtonRelease, start + QPoint(0, 1));
    QCoreApplication::processEvents();
    EXPECT_EQ(moved.size(), 0);

    const QPoint lowerC = f.column->tile(2)->mapToGlobal(QPoint(10, 34));
    sendMouse(handle, QEvent::MouseButtonPress, start);
    // The move still goes to the handle although the pointer is over C, as Qt keeps sending to the
    // pressed widget until release.
    sendMouse(handle, QEvent::MouseMove, lowerC);
    EXPECT_TRUE(indicator->isVisible());
    // The tiles start at 0, 44 and 88, so C ends at 127 and the marker for gap 3 may lie no higher
    // than 125.
    EXPECT_GE(indicator->y(), f.column->tile(2)->geometry().bottom() - 2);
    sendMouse(handle, QEvent::MouseButtonRelease, lowerC);
    EXPECT_FALSE(indicator->isVisible());
    EXPECT_TRUE(test::waitUntil([&] { return moved.size() == 1; }));

    // Tile 0 is B by now, since the drag above moved A to the end.
    QWidget* body = f.column->tile(0);
    sendMouse(body, QEvent::MouseButtonPress, body->mapToGlobal(QPoint(5, 5)));
    sendMouse(body, QEvent::MouseMove, lowerC);
    sendMouse(body, QEvent::MouseButtonRelease, lowerC);
    QCoreApplication::processEvents();
    EXPECT_EQ(moved.size(), 1);
    EXPECT_EQ(f.order(), QStringLiteral("BCA"));
}

TEST(ReorderableColumn, GrowsWithItsTilesOrScrollsPastItsMaximum) {
    Column grows(5);
    EXPECT_TRUE(test::waitUntil([&] { return grows.column->height() == 5 * 40 + 4 * 4; }))
        << grows.column->height();
    Column capped(5, 100);
    EXPECT_TRUE(test::waitUntil([&] { return capped.column->height() == 100; })) << capped.column->height();
    delete capped.column->takeTile(0);
    delete capped.column->takeTile(0);
    delete capped.column->tile(0); // a tile its owner deletes leaves the column too
    EXPECT_EQ(capped.column->count(), 2);
    // Two tiles need 84 px, less than the cap of 100, so the column has to shrink to fit them.
    EXPECT_TRUE(test::waitUntil([&] { return capped.column->height() == 2 * 40 + 4; })) << capped.column->height();
    capped.column->clear();
    EXPECT_TRUE(test::waitUntil([&] { return capped.column->height() == 0; }));
}

TEST(ReorderableColumn, ScrollsItsOwnAreaWhenTheDragNearsItsEdge) {
    Column f(6, 100);
    QScrollBar* bar = f.column->scrollArea()->verticalScrollBar();
    ASSERT_TRUE(test::waitUntil([&] { return bar->maximum() > 0 && f.column->height() == 100; }));
    QWidget* handle = f.handle(0);
    const QPoint start = handle->mapToGlobal(handle->rect().center());
    const QPoint nearBottom = f.column->mapToGlobal(QPoint(10, f.column->height() - 4));
    sendMouse(handle, QEvent::MouseButtonPress, start);
    sendMouse(handle, QEvent::MouseMove, nearBottom);
    // A single move is sent and the pointer then rests, so the scrolling has to go on by itself.
    // Six tiles are 260 px high, which leaves 160 px to cover.
    EXPECT_TRUE(test::waitUntil([&] { return bar->value() == bar->maximum(); }));
    sendMouse(handle, QEvent::MouseButtonRelease, nearBottom);
    // Fully scrolled, the pointer is at 160 + 96 = 256 in the content, the lower part of F (220 to
    // 260), so the gap is 6 and A goes last.
    EXPECT_TRUE(test::waitUntil([&] { return f.order() == QStringLiteral("BCDEFA"); })) << f.order().toStdString();
}

TEST(ReorderableColumn, MoveByCallMovesAndReportsLikeADrag) {
    Column f(3);
    QSignalSpy moved(f.column, &ReorderableColumn::moved);
    // The second argument is a gap, as in a drag: gap 2 lies directly below tile 1, so the next
    // call changes nothing and sends no signal.
    f.column->move(2, 0);
    f.column->move(1, 2); // stays
    f.column->move(5, 0); // outside
    EXPECT_EQ(f.order(), QStringLiteral("CAB"));
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(moved[0][0].toInt(), 2);
    EXPECT_EQ(moved[0][1].toInt(), 0);
}

} // namespace
} // namespace qv
