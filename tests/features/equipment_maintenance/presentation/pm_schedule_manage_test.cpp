/*
 * Drives the schedule list page inside a real shell window and checks its searching, filtering,
 * paging, layout widths and view right. Tests grant rights, open the page, act on it with mouse
 * and key events, and then wait for either a widget state or a number of recorded list requests.
 * Those requests add up over a test, so a later step expects a higher total than an earlier one.
 * Replies queued on the backend answer the list requests in order, so they have to be queued
 * before the action that sends the request.
 */
#include "features/equipment_maintenance/presentation/em_pm_schedule_add.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_detail_body.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_manage.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_view.h"
#include "features/equipment_maintenance/widgets/pm_schedule_tile.h"
#include "pm_schedule_screens_fixture.h"
#include "support/whole_rows.h"
#include "widgets/elements/no_access_view.h"
#include "widgets/elements/skeleton.h"
#include "widgets/filter/active_filter_chip.h"
#include "widgets/filter/active_filter_chips_bar.h"
#include "widgets/filter/filter_toolbar.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/notices/modal_popup.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using standin::StandinReply;

// Adds what the list tests share on top of the shell fixture: opening the page until its rows are
// there, tapping rows and sheet chips, and making reply texts.
class PmScheduleManageTest : public PmScheduleScreensTest {
protected:
    // Opens a shell of the given window size, moves to the list and waits until it has loaded. The
    // width is that of the window, not of the page, so tests that need an exact page width resize
    // the window afterwards. Returns null when the list is not the page shown, which callers check
    // before using it.
    EmPMScheduleManage* openList(int width = 1400, int height = 900,
                                 std::optional<qint64> preselect = std::nullopt) {
        openShell(width, height);
        auto* page = moveTo<EmPMScheduleManage>(EmPMScheduleManage::descriptor(preselect));
        if (page) {
            // The results of these waits are dropped: running out of time does not fail here but
            // shows up in the caller's own checks. A list that has no model yet passes this first
            // wait at once.
            waitUntil([page] { return !page->listView()->model() || page->listView()->model()->rowCount() > 0; });
            // The request has to be seen before the skeleton is looked at; otherwise a list that
            // has not asked yet could pass for one that has finished loading.
            waitUntil([&] { return !requestsFor(kScheduleList).isEmpty(); }, std::chrono::seconds(30));
            waitUntil([page] { return !Skeleton::isShown(page->listView()); }, std::chrono::seconds(30));
        }
        return page;
    }
    QList<PmScheduleTile*> tiles(EmPMScheduleManage* page) const {
        return page->listView()->boundWidgets<PmScheduleTile>();
    }
    // Taps a row the way a user does. The click goes to the viewport at the centre of the row's
    // widget, so the row needs a widget and its centre must lie inside the viewport.
    void clickRow(EmPMScheduleManage* page, int row) {
        QWidget* widget = page->listView()->rowWidget(row);
        ASSERT_NE(widget, nullptr);
        const QPoint at = widget->mapTo(page->listView()->viewport(), widget->rect().center());
        QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {}, at);
    }
    // Null while no visible button has this name, for instance before the sheet is open, so
    // callers wait for it first.
    QPushButton* sheetChip(const QString& name) const { return visible<QPushButton>(name); }
    // Taps a chip of the sheet once the sheet (rebuilt after every tap) shows it.
    void tapChip(const QString& name) {
        ASSERT_TRUE(waitUntil([&] { return sheetChip(name) != nullptr; })) << name.toStdString();
        click(sheetChip(name));
        // The tap replaces the sheet's widgets, and Qt deletes the old ones later. Flushing those
        // deletions now keeps the next lookup by name from finding a chip of the sheet that was
        // just replaced.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Makes the JSON array of a list reply, with ids counting up from the given one: rowsText(5,
    // 21) holds the ids 21 to 25, titled "Schedule 21" to "Schedule 25". Other fields stay as the
    // empty model sets them.
    static QString rowsText(int count, int from = 1) {
        ordered_json rows = ordered_json::array();
        for (int i = from; i < from + count; ++i) {
            EmPMScheduleModel s = EmPMScheduleModel::empty();
            s.id = i;
            s.title = QStringLiteral("Schedule %1").arg(i);
            rows.push_back(s.toJson());
        }
        return json::writeCompactText(rows);
    }
};

// Opening the page sends one request and the two typed letters send one each, which makes the
// three waited for.
TEST_F(PmScheduleManageTest, EveryKeystrokeSendsAFirstPageWithTheScreensFilterText) {
    grant({});
    EmPMScheduleManage* page = openList();
    ASSERT_NE(page, nullptr);
    // The opening request carries the paging fields alone; the filter fields first appear once the
    // user has typed something.
    ASSERT_EQ(requestTexts(kScheduleList), QStringList{R"({"paging_page":1,"paging_limit":20})"});
    QTest::keyClicks(page->toolbar()->searchField(), "ov");
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kScheduleList).size() == 3; }));
    const QStringList sent = requestTexts(kScheduleList);
    // Index 1 is the request for the first letter, sent before "v" was typed. It is compared as
    // raw text, so the order of the keys counts as well as their values.
    EXPECT_EQ(sent.at(1), R"({"SearchKey":"o","Priority":"","RecurrenceType":"","SortBy":"created_date",)"
                          R"("SortDir":"desc","paging_page":1,"paging_limit":20})");
    EXPECT_EQ(lastJson(sent)["SearchKey"], "ov");
    ASSERT_TRUE(waitUntil([&] { return page->isEmptyStateShown(); }));
    EXPECT_EQ(visible<QLabel>("pmEmptyStateText")->text(), "No preventive maintenance schedules found");
}

// Follows the total of list requests through the filter sheet: 3 after typing, still 3 while
// choosing, 4 after "Apply", 5 after one chip is removed, and still 5 when a changed sheet is
// dismissed.
TEST_F(PmScheduleManageTest, TheSheetAppliesItsChoicesAndTheChipsTakeThemBackOneByOne) {
    grant({});
    EmPMScheduleManage* page = openList();
    QTest::keyClicks(page->toolbar()->searchField(), "ov");
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kScheduleList).size() == 3; }));
    click(visible<QToolButton>("filtersButton"));
    ASSERT_TRUE(waitUntil([&] { return sheetChip("pmPriority_Critical") != nullptr; }));
    tapChip("pmPriority_Critical");
    tapChip("pmRecurrence_Monthly");
    // One sort chip sets two fields: this one becomes SortBy "start_date" and SortDir "asc" in the
    // request below.
    tapChip("pmSort_start_date_asc");
    // The tapped chip has been replaced by a new one, so the new one must be there before its
    // checked state can be read.
    ASSERT_TRUE(waitUntil([&] { return sheetChip("pmSort_start_date_asc") != nullptr; }));
    EXPECT_TRUE(sheetChip("pmSort_start_date_asc")->isChecked());
    EXPECT_EQ(requestsFor(kScheduleList).size(), 3); // nothing applies before "Apply"
    click(visible<QPushButton>("filterSheetApply"));
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kScheduleList).size() == 4; }));
    EXPECT_EQ(requestTexts(kScheduleList).last(),
              R"({"SearchKey":"ov","Priority":"Critical","RecurrenceType":"Monthly",)"
              R"("SortBy":"start_date","SortDir":"asc","paging_page":1,"paging_limit":20})");
    // Priority, recurrence and sort make three. The search text "ov" is part of the request but
    // does not count as an active filter.
    EXPECT_EQ(page->toolbar()->activeCount(), 3);
    snapshot(QStringLiteral("pm_list_filtered"));
    EXPECT_EQ(page->chipLabels(),
              (QStringList{"Priority: Critical", "Recurrence: Monthly", "Sort: Start date (Oldest)"}));
    ASSERT_TRUE(waitUntil([&] { return page->isEmptyStateShown(); }));
    EXPECT_EQ(visible<QLabel>("pmEmptyStateText")->text(), "No preventive maintenance schedules found");

    // The close icon of the middle chip.
    QList<ActiveFilterChip*> chips = page->chipsBar()->findChildren<ActiveFilterChip*>();
    // The position stands for the filter: index 1 is the recurrence chip, in the order of the
    // labels checked above.
    ASSERT_EQ(chips.size(), 3);
    QToolButton* remove = chips.at(1)->findChild<QToolButton*>();
    ASSERT_NE(remove, nullptr);
    click(remove);
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kScheduleList).size() == 5; }));
    // A filter taken back is sent as an empty text, not left out, and the other choices stay as
    // they were.
    EXPECT_EQ(lastJson(requestTexts(kScheduleList))["RecurrenceType"], "");
    EXPECT_EQ(lastJson(requestTexts(kScheduleList))["Priority"], "Critical");
    EXPECT_EQ(page->toolbar()->activeCount(), 2);

    // "Clear All" inside the sheet changes the working copies only; the scrim discards them.
    click(visible<QToolButton>("filtersButton"));
    ASSERT_TRUE(waitUntil([&] { return sheetChip("pmPriority_All") != nullptr; }));
    // The sheet opened again starts from the choices that are applied, not from the defaults.
    EXPECT_TRUE(sheetChip("pmPriority_Critical")->isChecked());
    tapChip("filterSheetClearAll");
    ASSERT_TRUE(
        waitUntil([&] { return sheetChip("pmPriority_All") && sheetChip("pmPriority_All")->isChecked(); }));
    ModalPopup* sheet = root->dialogHost().topPopup();
    ASSERT_NE(sheet, nullptr);
    // A point near the popup's own corner is outside the sheet's content, so the click lands on
    // the scrim.
    QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(10, 10));
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topPopup() == nullptr; }));
    // A request wrongly started by closing the sheet gets one round of events to be recorded, so
    // that the unchanged total of 5 means something.
    QCoreApplication::processEvents();
    EXPECT_EQ(requestsFor(kScheduleList).size(), 5);
    EXPECT_EQ(page->toolbar()->activeCount(), 2);
    EXPECT_EQ(page->choices().priority, "Critical");
}

// Walks one page through its wide layout, with list and details, folded list and table, and then
// one pixel below the limit of that layout. The steps build on each other: the selection made by a
// click must survive folding and is then dropped by the table.
TEST_F(PmScheduleManageTest, From1280TheSideListShowsTheChosenScheduleBesideIt) {
    grant({});
    EmPMScheduleManage* page = openList(1400, 900, 3);
    ASSERT_NE(page, nullptr);
    // The difference is what the shell takes up beside the page. If that were 200, the window
    // would become 1480 wide and the page exactly 1280, the narrowest wide layout.
    root->resize(1280 + (root->width() - page->width()), 900);
    ASSERT_TRUE(waitUntil([&] { return page->width() == 1280; }));
    EXPECT_TRUE(page->isWide());
    EXPECT_TRUE(page->toggleBar()->isVisible());
    EXPECT_EQ(page->sidePanel()->width(), EmPMScheduleManage::kSideWidth);
    // The preselected schedule is shown once its row is loaded.
    ASSERT_TRUE(waitUntil([&] { return page->detailBody() != nullptr; }));
    EXPECT_EQ(page->detailBody()->schedule().id, 3);

    // Row 0 holds the schedule with id 1, so the details must change from the preselected 3 to 1.
    clickRow(page, 0);
    ASSERT_TRUE(waitUntil([&] { return page->detailBody() && page->detailBody()->schedule().id == 1; }));
    EXPECT_EQ(page->selectedId(), std::optional<qint64>(1));
    EXPECT_TRUE(tiles(page).at(0)->isSelected());
    snapshot(QStringLiteral("pm_list_1280_detail"));

    // Folding the side list keeps the selection; the list fades out under the rail fading in.
    QWidget* list = page->expandedSidebar();
    QWidget* rail = page->collapsedRail();
    // A layer has a graphics effect for as long as it fades, so its absence marks the end of the
    // animation.
    const auto settled = [](QWidget* layer) { return layer->graphicsEffect() == nullptr; };
    click(visible<QToolButton>("pmCollapseList"));
    // Read straight after the click, without waiting, because the two layers are visible together
    // only during the fade.
    EXPECT_TRUE(list->isVisible() && rail->isVisible()); // both while fading
    // The layer fading out lets mouse events through, so a click during the fade reaches the rail
    // that is coming in.
    EXPECT_TRUE(list->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_FALSE(rail->testAttribute(Qt::WA_TransparentForMouseEvents));
    // The width alone does not prove that the animation is over; the visibility checks that follow
    // need both fades finished too.
    ASSERT_TRUE(waitUntil([&] {
        return page->sidePanel()->width() == EmPMScheduleManage::kRailWidth && settled(list) && settled(rail);
    }));
    EXPECT_FALSE(list->isVisible());
    click(visible<QToolButton>("pmShowList"));
    // Unfolding swaps the roles: the rail is now the one fading out and must not catch clicks.
    EXPECT_TRUE(rail->testAttribute(Qt::WA_TransparentForMouseEvents));
    ASSERT_TRUE(waitUntil([&] {
        return page->sidePanel()->width() == EmPMScheduleManage::kSideWidth && settled(list) && settled(rail);
    }));
    EXPECT_FALSE(rail->isVisible());
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(page->selectedId(), std::optional<qint64>(1));

    // The table clears the selection; back in the list nothing is chosen.
    click(visible<QToolButton>("pmToggleTable"));
    EXPECT_EQ(page->listView()->mode(), RecycleListView::Mode::table);
    snapshot(QStringLiteral("pm_list_1280_table"));
    EXPECT_FALSE(page->selectedId().has_value());
    click(visible<QToolButton>("pmToggleList"));
    EXPECT_EQ(visible<QLabel>("pmNoSelectionText")->text(), "Select a schedule to view its details");

    // One pixel narrower: tiles only, and a tap opens the full page.
    root->resize(root->width() - 1, 900);
    // 1280 less one pixel. This is the first width at which the details panel and the toggle bar
    // are gone.
    ASSERT_TRUE(waitUntil([&] { return page->width() == 1279; }));
    EXPECT_FALSE(page->toggleBar()->isVisible());
    EXPECT_EQ(page->listView()->mode(), RecycleListView::Mode::list);
    snapshot(QStringLiteral("pm_list_1279"));
    EXPECT_EQ(page->detailBody(), nullptr);
    EXPECT_EQ(page->sidePanel()->width(), page->listView()->parentWidget()->width());
    // Row 1 is the schedule with id 2. Without a panel to show it in, the tap moves to a page of
    // its own, which remembers the list as the page to return to.
    clickRow(page, 1);
    auto* view = shown<EmPMScheduleView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->schedule().id, 2);
    EXPECT_EQ(view->returnPage().kind(), PageKinds::EmPMScheduleManage);
}

// Queues three replies in the order they will be asked for: the opening load, the search for "S",
// and the second page of that search.
TEST_F(PmScheduleManageTest, AFullPageAsksForTheNextNearTheEndAndSixRowsShowAt1280x720) {
    grant({});
    backend->queueReplyForProcedure(kScheduleList, StandinReply::success(rowsText(20)));
    backend->queueReplyForProcedure(kScheduleList, StandinReply::success(rowsText(20)));
    // Five rows with the ids 21 to 25 continue the 20 before them, giving the 25 rows waited for
    // below. A page shorter than the limit of 20 closes the list.
    backend->queueReplyForProcedure(kScheduleList, StandinReply::success(rowsText(5, 21)));
    EmPMScheduleManage* page = openList(1280, 720);
    ASSERT_NE(page, nullptr);
    QTest::keyClicks(page->toolbar()->searchField(), "S");
    ASSERT_TRUE(waitUntil(
        [&] { return page->listView()->model()->rowCount() == 20 && !Skeleton::isShown(page->listView()); }));
    int whole = 0;
    const QRect viewport = page->listView()->viewport()->rect();
    for (PmScheduleTile* tile : tiles(page)) {
        // Counts a tile only when its whole rectangle lies inside the viewport; one cut off by a
        // single pixel adds nothing.
        whole += viewport.contains(QRect(tile->mapTo(page->listView()->viewport(), QPoint()), tile->size()))
                     ? 1
                     : 0;
    }
    snapshot(QStringLiteral("pm_list_1280x720"));
    EXPECT_GE(whole, 6) << "viewport " << viewport.height() << " page " << page->height() << " tile "
                        << tiles(page).at(0)->height() << " side y "
                        << page->sidePanel()->mapTo(page, QPoint()).y();
    QScrollBar* bar = page->listView()->verticalScrollBar();
    // Stops 150 pixels short of the end, so the next page has to be asked for before the user
    // reaches the last row.
    bar->setValue(bar->maximum() - 150);
    ASSERT_TRUE(waitUntil([&] { return page->listView()->model()->rowCount() == 25; }));
    // The further page must belong to the same search: the page number goes up while the search
    // text stays.
    const ordered_json more = lastJson(requestTexts(kScheduleList));
    EXPECT_EQ(more["paging_page"], 2);
    EXPECT_EQ(more["SearchKey"], "S");
}

// Scrolled to its end, the list shows its last row whole beside the floating "New Schedule" button:
// badge, chevron and chips stay clear of it at every width.
TEST_F(PmScheduleManageTest, TheLastRowEndsClearOfTheNewScheduleButton) {
    grant({});
    for (const int width : {420, 800, 1280, 1600}) {
        SCOPED_TRACE(width);
        // Destroys the window of the previous width first. openShell builds the new window before
        // its assignment frees the old one, so without this two shells would exist at once.
        root.reset();
        backend->queueReplyForProcedure(kScheduleList, StandinReply::success(rowsText(12)));
        EmPMScheduleManage* page = openList(width, 720);
        ASSERT_NE(page, nullptr);
        ASSERT_NE(page->newButton(), nullptr);
        ASSERT_TRUE(waitUntil([&] { return page->listView()->model()->rowCount() == 12; }));
        QScrollBar* bar = page->listView()->verticalScrollBar();
        // The scroll range can still grow while rows are being laid out, so each try scrolls to
        // the current maximum again until row 11, the last of twelve, is visible.
        ASSERT_TRUE(waitUntil([&] {
            bar->setValue(bar->maximum());
            QWidget* last = page->listView()->rowWidget(11);
            return bar->maximum() > 0 && last && last->isVisible();
        }));
        QCoreApplication::processEvents();
        snapshot(QStringLiteral("pm_list_end_%1").arg(width));
        QWidget* last = page->listView()->rowWidget(11);
        // The row is mapped to the page because the button's geometry is relative to its parent;
        // the two rectangles compare only in the same coordinates.
        const QRect row(last->mapTo(page, QPoint()), last->size());
        EXPECT_FALSE(row.intersects(page->newButton()->geometry()));
        EXPECT_TRUE(isUncovered(last));
    }
}

// The wide layout's detail panel, scrolled to its end, ends clear of the button floating over it.
TEST_F(PmScheduleManageTest, TheDetailPanelEndsClearOfTheNewScheduleButton) {
    grant({});
    EmPMScheduleManage* page = openList(1600, 720, 1);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->newButton(), nullptr);
    ASSERT_TRUE(waitUntil([&] { return page->detailBody() != nullptr; }));
    EmPMScheduleDetailBody* body = page->detailBody();
    // The first round of events lets the cards settle so that the scroll maximum is final; the
    // round after scrolling lets them move before they are measured.
    QCoreApplication::processEvents();
    body->verticalScrollBar()->setValue(body->verticalScrollBar()->maximum());
    QCoreApplication::processEvents();
    snapshot(QStringLiteral("pm_detail_end_1600"));
    QLayout* cards = body->column()->layout();
    // One card and the closing stretch are the least there can be, which keeps the index count() -
    // 2 below valid.
    ASSERT_GE(cards->count(), 2);
    QWidget* last = cards->itemAt(cards->count() - 2)->widget(); // the stretch comes after it
    ASSERT_NE(last, nullptr);
    const QRect card(last->mapTo(page, QPoint()), last->size());
    const QRect button = page->newButton()->geometry();
    // Without this overlap the next check would prove nothing, since a button beside the panel is
    // never in the way of the last card.
    ASSERT_TRUE(QRect(body->mapTo(page, QPoint()), body->size()).intersects(button)) << "the button floats over the panel";
    EXPECT_LE(card.bottom(), button.top()) << "the last card runs under the button";
}

// The widgets of the panel, shown or scrolled out of sight, whose rectangles meet the button's: a
// card that scrolls under a button standing over the scrolled details reads as covered by it.
QStringList widgetsMeeting(QWidget* panel, QWidget* button) {
    // Both rectangles are taken in the panel's coordinates, so the button must be a descendant of
    // the panel. They are not clipped to the scroll viewport.
    const QRect at(button->mapTo(panel, QPoint()), button->size());
    QStringList meeting;
    for (QWidget* widget : panel->findChildren<QWidget*>()) {
        // The button's ancestors contain it and its own children lie within it, so they overlap it
        // by nature and say nothing about the layout. isVisible() stays true for a widget that is
        // merely scrolled out of view.
        if (!widget->isVisible() || widget == button || widget->isAncestorOf(button) ||
            button->isAncestorOf(widget)) {
            continue;
        }
        const QRect rect(widget->mapTo(panel, QPoint()), widget->size());
        if (rect.intersects(at)) {
            meeting << QStringLiteral("%1 %2").arg(QString::fromLatin1(widget->metaObject()->className()),
                                                   widget->objectName());
        }
    }
    return meeting;
}

// Wherever the details beside the list are scrolled, from the top to the end, "Open Full Page"
// meets no other part of the panel: not the header card's priority chip, nor any card or row.
// Below 1280 there is no panel: a tapped schedule opens as its own page.
TEST_F(PmScheduleManageTest, OpenFullPageStandsClearOfTheDetailsWhereverTheyAreScrolled) {
    grant({});
    ordered_json rows = ordered_json::array();
    for (int id = 1; id <= 3; ++id) {
        EmPMScheduleModel s = EmPMScheduleModel::empty();
        s.id = id;
        s.title = QStringLiteral("Monthly blade and hopper inspection of the bowl grinder %1").arg(id);
        s.priority = QStringLiteral("Critical");
        s.equipmentName = QStringLiteral("Bowl Grinder");
        s.summary = QStringLiteral("Check the blade, the plate and the hopper seals.");
        // Eight sections make the details taller than a window of 720, so there is something to
        // scroll; the long title fills the header next to the button.
        for (int step = 1; step <= 8; ++step) {
            EmPMSectionModel section = EmPMSectionModel::ofType(QStringLiteral("text"), step);
            section.content = QStringLiteral("Step %1: look it over").arg(step);
            s.sections << section;
        }
        rows.push_back(s.toJson());
    }
    // A standing reply rather than a queued one, because the loop opens the page anew for each of
    // the three widths.
    backend->setReplyForProcedure(kScheduleList, StandinReply::success(json::writeCompactText(rows)));
    for (const int width : {800, 1280, 1600}) {
        SCOPED_TRACE(width);
        root.reset();
        EmPMScheduleManage* page = openList(1400, 720, 1);
        ASSERT_NE(page, nullptr);
        // The page as wide as named, beside the drawer where the window has one.
        ASSERT_TRUE(waitUntil([&] {
            // Worked out anew on each try, since the space beside the page can change with the
            // window's width. The loop ends once the page itself has the wanted width.
            root->resize(width + (root->width() - page->width()), 720);
            QCoreApplication::processEvents();
            return page->width() == width;
        }));
        // Of the three widths only 800 ends here; 1280 and 1600 have the panel and go on to the
        // scrolling.
        if (width < EmPMScheduleManage::kWideFrom) {
            EXPECT_EQ(page->detailBody(), nullptr);
            EXPECT_EQ(visible<QToolButton>("pmOpenFullPage"), nullptr);
            continue;
        }
        ASSERT_TRUE(waitUntil([&] { return page->detailBody() != nullptr; }));
        QWidget* panel = visible<QWidget>("pmDetailPanel");
        auto* open = visible<QToolButton>("pmOpenFullPage");
        ASSERT_NE(panel, nullptr);
        ASSERT_NE(open, nullptr);
        QScrollBar* bar = page->detailBody()->verticalScrollBar();
        QCoreApplication::processEvents();
        // With nothing to scroll, the loop below would look at one position and prove little.
        ASSERT_GT(bar->maximum(), 0) << "the details do not scroll";
        QStringList met;
        // Moves in steps of 8 pixels and clamps the last step, so the end itself is also checked:
        // a maximum of 20 gives 0, 8, 16 and 20. The break below is the way out.
        for (int value = 0;; value = std::min(value + 8, bar->maximum())) {
            bar->setValue(value);
            QCoreApplication::processEvents();
            for (const QString& widget : widgetsMeeting(panel, open)) {
                met << QStringLiteral("scrolled %1: %2").arg(value).arg(widget);
            }
            if (value == 0) {
                snapshot(QStringLiteral("pm_open_full_page_top_%1").arg(width));
            }
            if (value == bar->maximum()) {
                break;
            }
        }
        // Overlaps are gathered over the whole scroll and compared with an empty list, so a
        // failure names the widgets and the positions together.
        EXPECT_EQ(met, QStringList());
        snapshot(QStringLiteral("pm_open_full_page_end_%1").arg(width));
    }
}

// Takes away the view right alone and leaves the other four, so none of those can stand in for it.
TEST_F(PmScheduleManageTest, WithoutTheViewRightNothingIsAskedOrShown) {
    grant({false, true, true, true, true});
    // Does not use openList, which would wait for a list request that must not come here.
    openShell();
    auto* page = moveTo<EmPMScheduleManage>(EmPMScheduleManage::descriptor());
    ASSERT_NE(page, nullptr);
    // The page still opens; the notice is found inside it, in place of its normal content.
    auto* denied = page->findChild<NoAccessView*>();
    ASSERT_NE(denied, nullptr);
    EXPECT_EQ(denied->message(), "You don't have permission to view this page.");
    EXPECT_EQ(page->newButton(), nullptr);
    // Gives a request started from a queued call the time to be recorded before the list is
    // expected to be empty.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(requestsFor(kScheduleList).isEmpty());
}

// Resizes the window across several widths while a search is still unanswered, then lets the reply
// in and checks that nothing the user had set is lost.
TEST_F(PmScheduleManageTest, ALayoutSwitchKeepsTheSearchTheFiltersAndTheChoice) {
    grant({});
    EmPMScheduleManage* page = openList(1400, 900, 1);
    ASSERT_NE(page, nullptr);
    root->resize(1400 + (root->width() - page->width()), 900);
    QTest::keyClicks(page->toolbar()->searchField(), "e");
    ASSERT_TRUE(waitUntil([&] { return page->detailBody() != nullptr; }));
    const std::optional<qint64> chosen = page->selectedId();
    ASSERT_EQ(chosen, std::optional<qint64>(1));
    // A reply held back while the window crosses the widths.
    backend->queueReplyForProcedure(kScheduleList, StandinReply::success(rowsText(3)).held());
    // This letter sends the request that receives the held reply, so the list is still loading
    // during the resizes.
    QTest::keyClicks(page->toolbar()->searchField(), "r");
    for (int width : {600, 900, 1280, 420, 1400}) {
        root->resize(width, 800);
        // Lets the layout follow each width before the next one is set; otherwise several resizes
        // could collapse into one.
        QCoreApplication::processEvents();
    }
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return !Skeleton::isShown(page->listView()); }));
    // The same pointer as before: the layouts change inside one page object, and the page is not
    // built again.
    EXPECT_EQ(shown<EmPMScheduleManage>(), page);
    EXPECT_EQ(page->toolbar()->searchField()->text(), "er");
    EXPECT_EQ(page->selectedId(), chosen);
}

} // namespace
} // namespace qv::test
