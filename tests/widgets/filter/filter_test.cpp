/*
 * Drives the search toolbar, the bar of filter chips and the filter sheet with simulated clicks,
 * keys and drags, and checks what they show and which callbacks run. The sheet tests share a
 * fixture that owns a root window with one page; its open() shows a sheet whose callbacks count
 * into fixture fields. The task for a shown sheet stays pending while a test works on it; the test
 * then closes the sheet and runs the task to its end. Deferred deletes are flushed where a later
 * lookup must not find old widgets.
 */
#include "support/run_task.h"
#include "widgets/filter/active_filter_chip.h"
#include "widgets/filter/active_filter_chips_bar.h"
#include "widgets/filter/filter_sheet.h"
#include "widgets/filter/filter_sheet_section.h"
#include "widgets/filter/filter_toolbar.h"
#include "widgets/layout/flow_layout.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/draggable_sheet.h"
#include "widgets/notices/modal_popup.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace qv {
namespace {

// Finds the tool button that shows an action, such as the one a line edit makes for an action
// added to it. The action's associated objects include the line edit too, so the cast skips
// whatever isn't a tool button; null means none was found.
QToolButton* buttonOf(QAction* action) {
    for (QObject* o : action->associatedObjects()) {
        if (auto* b = qobject_cast<QToolButton*>(o)) {
            return b;
        }
    }
    return nullptr;
}

TEST(FilterToolbar, BadgeAndClearAllFollowTheCount) {
    int cleared = 0;
    FilterToolbar bar({QStringLiteral("Search"), nullptr, 0, nullptr, [&] { ++cleared; }});
    bar.resize(600, 48);
    // The bar has to be shown first: isVisible() is false for the children of a hidden window, so
    // the checks for hidden parts would pass for the wrong reason.
    bar.show();
    auto* badge = bar.findChild<QLabel*>("filtersBadge");
    auto* clearAll = bar.findChild<QToolButton*>("clearAllFiltersButton");
    EXPECT_FALSE(badge->isVisible());
    EXPECT_FALSE(clearAll->isVisible());
    bar.setActiveCount(12);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(badge->text(), "12");
    ASSERT_TRUE(clearAll->isVisible());
    EXPECT_EQ(clearAll->toolTip(), "Clear all filters");
    QTest::mouseClick(clearAll, Qt::LeftButton);
    EXPECT_EQ(cleared, 1);
}

TEST(FilterToolbar, ClearButtonShowsWhileTextAndReportsEmpty) {
    QStringList changes;
    int opened = 0;
    FilterToolbar bar({QStringLiteral("Search by title"), [&](const QString& t) { changes << t; }, 0,
                       [&] { ++opened; }, nullptr});
    bar.resize(600, 48);
    bar.show();
    QLineEdit* field = bar.searchField();
    EXPECT_EQ(field->placeholderText(), "Search by title");
    auto* clear = bar.findChild<QAction*>("filterSearchClear");
    ASSERT_NE(clear, nullptr);
    QToolButton* clearButton = buttonOf(clear);
    ASSERT_NE(clearButton, nullptr);
    EXPECT_FALSE(clearButton->isVisible());
    QTest::keyClicks(field, QStringLiteral("p"));
    ASSERT_TRUE(clearButton->isVisible());
    QTest::mouseClick(clearButton, Qt::LeftButton);
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(clearButton->isVisible());
    // Typing reports "p" and the clear button reports an empty text, so clearing reaches the
    // callback as an ordinary change.
    EXPECT_EQ(changes, (QStringList{"p", ""}));
    QTest::mouseClick(bar.findChild<QToolButton*>("filtersButton"), Qt::LeftButton);
    EXPECT_EQ(opened, 1);
}

TEST(ActiveFilterChips, EmptyBarTakesNoSpaceAndChipsCloseThemselves) {
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    auto* bar = new ActiveFilterChipsBar({}, &page);
    column->addWidget(bar);
    column->addWidget(new QLabel(QStringLiteral("list")));
    page.resize(400, 300);
    page.show();
    // An empty bar must give up its height in the layout as well as in its size hint, or the
    // column would keep a gap above the list.
    EXPECT_EQ(bar->height(), 0);
    EXPECT_EQ(bar->sizeHint().height(), 0);

    QStringList deleted;
    // The first callback only records, so both chips are still there for the second click. The
    // second empties the bar from within its own click, so the chip must survive until its click
    // has been handled.
    bar->setChips({new ActiveFilterChip(QStringLiteral("Room: Cooler 1"), [&] { deleted << "room"; }),
                   new ActiveFilterChip(QStringLiteral("<b>Due</b>"), [&] {
                       deleted << "due";
                       bar->setChips({}); // a chip's own click may rebuild the bar
                   })});
    // Lets the pending layout work run; a height read before it could still be that of the empty
    // bar.
    QApplication::processEvents();
    EXPECT_GT(bar->height(), 0);
    const auto chips = bar->findChildren<ActiveFilterChip*>();
    ASSERT_EQ(chips.size(), 2);
    for (const ActiveFilterChip* chip : chips) {
        // Whole, not a sliver: the bar is measured with its new chips shown.
        EXPECT_GE(bar->height(), chip->sizeHint().height());
        EXPECT_GE(chip->height(), chip->sizeHint().height());
    }
    // The second label holds tags on purpose: the plain text format shows them as characters
    // instead of making the word bold.
    EXPECT_EQ(chips[1]->findChild<QLabel*>("activeFilterChipLabel")->textFormat(), Qt::PlainText);
    QTest::mouseClick(chips[0]->findChild<QToolButton*>("activeFilterChipDelete"), Qt::LeftButton);
    QTest::mouseClick(chips[1]->findChild<QToolButton*>("activeFilterChipDelete"), Qt::LeftButton);
    EXPECT_EQ(deleted, (QStringList{"room", "due"}));
    EXPECT_EQ(bar->height(), 0);
}

class FilterSheetTest : public testing::Test {
protected:
    void SetUp() override {
        root = std::make_unique<RootWindow>();
        root->resize(600, 800);
        page = new QLabel(QStringLiteral("schedules"));
        root->navigator().push(page, QStringLiteral("/"), PageTransition::none());
        root->show();
    }
    void TearDown() override {
        // The window goes first, then the deletions still posted, so no widget waiting to be
        // deleted is carried into the next test.
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the sheet with one section whose chip counts its rebuilds.
    QCoro::Task<> open() {
        // The callbacks go in the order apply, clear all, section builder. The last two receive
        // setState, which runs the change it is given and then builds the sections again: a click
        // on the chip raises draft from 0 to 1, and the new chip reads "Weekly 1".
        return FilterSheet::show(
            page, [this] { ++applied; },
            [this](const FilterSheet::SetState& setState) {
                ++clearedAll;
                setState([this] { draft = 0; });
            },
            [this](const FilterSheet::SetState& setState) {
                ++builds;
                auto* chip = new QPushButton(QStringLiteral("Weekly %1").arg(draft));
                chip->setObjectName(QStringLiteral("weeklyChip"));
                // setState is captured by value because the click comes after the builder has
                // returned, when the reference it was given may no longer be valid.
                QObject::connect(chip, &QPushButton::clicked,
                                 [this, setState] { setState([this] { ++draft; }); });
                return QList<QWidget*>{new FilterSheetSection(QStringLiteral("Frequency"), chip)};
            });
    }
    DraggableSheet* sheet() const { return root->findChild<DraggableSheet*>(); }
    QPushButton* button(const char* name) const { return root->findChild<QPushButton*>(name); }
    // Sends press, move and release straight to the header; a positive dy drags down and makes the
    // sheet shorter. The global start point is taken once, because the header moves as the sheet
    // resizes, and each event maps its global point to wherever the header is by then.
    void dragHeader(int dy) const {
        QWidget* header = root->findChild<QWidget*>("filterSheetHeader");
        const QPoint at = header->mapToGlobal(QPoint(10, 10));
        const auto send = [header](QEvent::Type type, QPoint global, Qt::MouseButtons buttons) {
            QMouseEvent event(type, header->mapFromGlobal(global), global, Qt::LeftButton, buttons, {});
            QApplication::sendEvent(header, &event);
        };
        send(QEvent::MouseButtonPress, at, Qt::LeftButton);
        send(QEvent::MouseMove, at + QPoint(0, dy), Qt::LeftButton);
        send(QEvent::MouseButtonRelease, at + QPoint(0, dy), Qt::NoButton);
    }

    std::unique_ptr<RootWindow> root;
    QLabel* page = nullptr;
    int applied = 0, clearedAll = 0, builds = 0, draft = 0;
};

TEST_F(FilterSheetTest, OpensAtItsShareAndAHeaderDragOnlyResizes) {
    auto task = open();
    ASSERT_NE(sheet(), nullptr);
    // 65% of the window's 800.
    EXPECT_EQ(sheet()->height(), 520);
    EXPECT_NE(root->findChild<QLabel*>("filterSheetTitle"), nullptr);
    EXPECT_EQ(root->findChild<QLabel*>("filterSheetTitle")->text(), "Filters & Sort");
    if (const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !dir.isEmpty()) {
        root->grab().save(dir + QStringLiteral("/filter_sheet.png"));
    }
    dragHeader(400);
    // 520 less 400 would leave 120, but the sheet stops at 360, 45% of 800, and its popup stays
    // open.
    EXPECT_EQ(sheet()->height(), 360);
    EXPECT_NE(root->dialogHost().topPopup(), nullptr);
    dragHeader(-800);
    // 360 plus 800 would be taller than the window; the sheet stops at 736, 92% of 800.
    EXPECT_EQ(sheet()->height(), 736);
    // The drags left the sheet open, so it is dismissed here; otherwise the pending task would not
    // end.
    root->dialogHost().topPopup()->dismissByScrim();
    test::runTask(std::move(task));
}

TEST_F(FilterSheetTest, ClearAllRebuildsAndStaysApplyCallsOnceAndCloses) {
    auto task = open();
    EXPECT_EQ(builds, 1);
    QTest::mouseClick(root->findChild<QPushButton*>("weeklyChip"), Qt::LeftButton);
    EXPECT_EQ(builds, 2);
    // The chip from the earlier build may still be waiting for its deletion under the same object
    // name, and findChild could return it with its old text.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(root->findChild<QPushButton*>("weeklyChip")->text(), "Weekly 1");
    QTest::mouseClick(button("filterSheetClearAll"), Qt::LeftButton);
    EXPECT_EQ(clearedAll, 1);
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(draft, 0);
    EXPECT_NE(root->dialogHost().topPopup(), nullptr);
    EXPECT_EQ(applied, 0);
    QTest::mouseClick(button("filterSheetApply"), Qt::LeftButton);
    EXPECT_EQ(applied, 1);
    // Apply closes the sheet itself, so the task ends here with no dismissal.
    test::runTask(std::move(task));
    EXPECT_EQ(root->dialogHost().topPopup(), nullptr);
}

TEST_F(FilterSheetTest, ScrimAndEscapeCloseWithNeitherCallback) {
    // The counters are not reset between the two passes, so zeros after the second pass cover both
    // ways of closing.
    for (const bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "escape" : "scrim");
        auto task = open();
        ModalPopup* popup = root->dialogHost().topPopup();
        ASSERT_NE(popup, nullptr);
        if (byEscape) {
            // The key goes to a chip inside the sheet, so closing can't depend on the popup itself
            // having the focus.
            QTest::keyClick(popup->findChild<QPushButton*>("weeklyChip"), Qt::Key_Escape);
        } else {
            // The sheet sits at the bottom of the window, so a point near the popup's top left
            // corner lands on the scrim.
            QTest::mouseClick(popup, Qt::LeftButton, {}, QPoint(10, 10));
        }
        test::runTask(std::move(task));
        EXPECT_EQ(applied, 0);
        EXPECT_EQ(clearedAll, 0);
    }
}

// Sections of chip rows whose smallest size is one chip a line: where they fit the sheet shows no
// scroll bar and scrolls nowhere; Tab goes round its own controls, never stopping on the list.
TEST_F(FilterSheetTest, SectionsThatFitNeitherScrollNorTakeATabStop) {
    for (const QSize size : {QSize(1280, 720), QSize(1600, 900)}) {
        SCOPED_TRACE(size.width());
        root->resize(size);
        // The window system may apply a new size later, and the sheet should be laid out in the
        // final one.
        ASSERT_TRUE(test::waitUntil([&] { return root->size() == size; }));
        auto task = FilterSheet::show(page, {}, {}, [](const FilterSheet::SetState&) {
            QList<QWidget*> sections;
            for (int s = 0; s < 3; ++s) {
                QList<QWidget*> chips;
                for (int c = 0; c < 8; ++c) {
                    chips << new QPushButton(QStringLiteral("Choice %1").arg(c));
                }
                auto* flow = new FlowBox(chips, 8);
                flow->flow()->setSmallestFromWidest();
                sections << new FilterSheetSection(QStringLiteral("Section %1").arg(s), flow);
            }
            return sections;
        });
        ASSERT_TRUE(test::waitUntil([&] { return sheet() != nullptr && sheet()->isVisible(); }));
        auto* list = root->findChild<QScrollArea*>("filterSheetList");
        ASSERT_NE(list, nullptr);
        // The layout may need several rounds of events to settle, so the fit is awaited rather
        // than checked once; on failure both heights are printed.
        ASSERT_TRUE(test::waitUntil([&] {
            QCoreApplication::processEvents();
            return list->widget()->height() <= list->viewport()->height();
        })) << list->widget()->height()
            << " in " << list->viewport()->height();
        EXPECT_EQ(list->verticalScrollBar()->maximum(), 0);
        EXPECT_FALSE(list->verticalScrollBar()->isVisible());

        QStringList stops;
        QWidget* start = QApplication::focusWidget();
        // Walks the Tab order until it comes back to the start or to a stop already seen. The 24
        // chips alone take 24 presses, and the limit of 40 keeps a broken order from looping
        // forever.
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            ASSERT_NE(now, nullptr);
            EXPECT_EQ(qobject_cast<QScrollArea*>(now), nullptr) << "a Tab stop on the list";
            EXPECT_NE(now, root->dialogHost().topPopup()) << "a Tab stop on the sheet's layer";
            // The chips have no object name, so the address is added to tell them apart.
            if (now == start || stops.contains(now->objectName() + QString::number(quintptr(now)))) {
                break;
            }
            stops << now->objectName() + QString::number(quintptr(now));
        }
        root->dialogHost().topPopup()->finish(std::nullopt);
        test::runTask(std::move(task));
        // Removes what is left of this sheet before the next size, so the lookups by type and name
        // find the new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
} // namespace
} // namespace qv
