/*
 * Drives the location, room and work order list screens against a test back end and checks three
 * things together: the requests they send, the view they show and the selection they keep. A
 * typical test sets rights, replies and a stored view mode, opens the screen, waits for the
 * loading skeleton to go, then types, taps, scrolls or resizes. Replies can be set as standing,
 * queued for one request, or held until released, which lets a test stop a screen in the middle of
 * a load. Loads finish asynchronously, so results are awaited with waitUntil, and the request log
 * is cleared just before the step whose requests are counted. The three aliases name one shared
 * fixture, so the tests differ only in how they are grouped in the output.
 */
#include "em_list_screens_fixture.h"
#include "features/equipment_maintenance/presentation/em_work_order_view.h"
#include "features/equipment_maintenance/widgets/em_expandable_fab.h"
#include "features/equipment_maintenance/widgets/em_location_detail_panel.h"
#include "features/equipment_maintenance/widgets/em_place_rows.h"
#include "features/equipment_maintenance/widgets/em_room_detail_panel.h"
#include "features/equipment_maintenance/widgets/em_work_order_rows.h"
#include "features/equipment_maintenance/widgets/em_work_order_status.h"
#include "support/scoped_time_zone.h"
#include "support/whole_rows.h"
#include "widgets/elements/no_access_view.h"
#include "widgets/theme/apply_theme.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using EmLocationManageTest = EmListScreensTest;
using EmRoomManageTest = EmListScreensTest;
using EmWorkOrderMainTest = EmListScreensTest;

QString firstPage(const QString& search) {
    return QStringLiteral(R"({"SearchKey":"%1","paging_page":1,"paging_limit":20})").arg(search);
}

TEST_F(EmLocationManageTest, EverySearchChangeSendsAFirstPageWithItsTextAsAJsonString) {
    EmLocationManage* screen = openOwn<EmLocationManage>(1000);
    // Forgetting what opening sent makes the counts below start from the first key press: two
    // after "do", three after the clear, seven after four more characters.
    backend->clearRequests();
    QTest::keyClicks(screen->searchField(), "d");
    QTest::keyClicks(screen->searchField(), "o");
    ASSERT_TRUE(waitUntil([&] { return sent(kLocations).size() == 2; }));
    QStringList both = sent(kLocations);
    // Two loads are under way at once and may arrive in either order. Sorting puts "d" before
    // "do", because the closing quote after d has a lower code than the letter o.
    both.sort();
    EXPECT_EQ(both, (QStringList{firstPage("d"), firstPage("do")}));
    ASSERT_TRUE(screen->clearButton()->isVisible());
    click(screen->clearButton());
    // Clearing the field counts as one change of the text, so it adds a single request with an
    // empty search key, however many characters it removed.
    ASSERT_TRUE(waitUntil([&] { return sent(kLocations).size() == 3; }));
    EXPECT_EQ(sent(kLocations).last(), firstPage(""));
    EXPECT_FALSE(screen->clearButton()->isVisible());

    QTest::keyClicks(screen->searchField(), R"(a"b\)");
    // The loads overlap, so they may reach the back end in any order.
    ASSERT_TRUE(waitUntil([&] { return sent(kLocations).size() == 7; }));
    EXPECT_TRUE(sent(kLocations)
                    .contains(QStringLiteral(R"({"SearchKey":"a\"b\\","paging_page":1,"paging_limit":20})")))
        << sent(kLocations).join('\n').toStdString();
    ASSERT_TRUE(waitUntil([&] { return screen->isEmptyShown(); }));
    EXPECT_EQ(screen->findChild<QLabel*>("emLocationEmptyText")->text(), "No locations found");
}

// The mode and the view are two separate things: a narrow screen shows the list alone while
// viewMode() still reports the stored grid or table. Below 700 the list stands alone, from 700 it
// has a detail pane beside it.
TEST_F(EmLocationManageTest, TheStoredModeAndTheWidthChooseTheView) {
    backend->setReplyForProcedure(kLocations, StandinReply::success(locations(4)));
    struct Case {
        const char* stored;
        int width;
        EmViewMode mode;
        const char* shown; // "split", "list" (alone), "grid", "table"
        // Width expected of the list column. 0 means that no list is on show, and the width check
        // is skipped.
        int listWidth;
    };
    // The widths sit on both sides of the borders: 699 gives the list the full width, 700 a column
    // of 300, 900 a column of 360. "LIST" ends up as grid, since the stored text is matched by its
    // exact case and an unknown text falls back to grid.
    const Case cases[] = {
        {"list", 699, EmViewMode::list, "list", 699},   {"list", 700, EmViewMode::list, "split", 300},
        {"list", 900, EmViewMode::list, "split", 360},  {"LIST", 1000, EmViewMode::grid, "grid", 0},
        {"table", 1000, EmViewMode::table, "table", 0}, {"table", 699, EmViewMode::table, "list", 699},
        {"grid", 650, EmViewMode::grid, "list", 650},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " at " + std::to_string(c.width));
        store(EmLocationManage::kViewModeKey, QString::fromLatin1(c.stored));
        EmLocationManage* screen = openOwn<EmLocationManage>(c.width);
        ASSERT_TRUE(waitUntil([&] { return screen->viewMode() == c.mode; }));
        const QString shown = QString::fromLatin1(c.shown);
        // Master-detail counts as shown for the split and for the list alone. What tells them
        // apart is the empty panel, which needs a visible detail pane.
        EXPECT_EQ(screen->isMasterDetailShown(), shown == "split" || shown == "list");
        EXPECT_EQ(screen->isEmptyPanelShown(), shown == "split");
        EXPECT_EQ(screen->isGridShown(), shown == "grid");
        EXPECT_EQ(screen->isTableShown(), shown == "table");
        if (c.listWidth > 0) {
            EXPECT_TRUE(waitUntil([&] { return screen->listColumn()->width() == c.listWidth; }))
                << screen->listColumn()->width();
        }
        // Lets go of this page before the next case stores its mode, so that the next screen
        // starts fresh and reads the new value.
        page.reset();
    }
}

TEST_F(EmLocationManageTest, ATapInTheSplitReadsTwiceAndARefusedReadKeepsTheSelection) {
    grantAll();
    backend->setReplyForProcedure(kLocations,
                                  StandinReply::success("[" + locationRow(12, "Cold Store B", 3, 12) + "," +
                                                        locationRow(13, "Dock") + "]"));
    backend->setReplyForProcedure(kLocationById,
                                  StandinReply::success("[" + locationRow(12, "Cold Store B", 3, 12) + "]"));
    store(EmLocationManage::kViewModeKey, "list");
    auto* screen = openOwn<EmLocationManage>(1000);
    ASSERT_TRUE(waitUntil([&] { return screen->isMasterDetailShown() && !screen->isSkeletonShown(); }));
    EXPECT_NE(screen->createButton(), nullptr);
    EXPECT_TRUE(screen->createButton()->isVisible());
    EXPECT_EQ(screen->createButton()->text(), "Add Location");
    auto* tile = static_cast<EmPlaceListTile*>(screen->listView()->rowWidget(0));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->subtitleText(), "3 rooms  ·  12 equipment");
    EXPECT_EQ(screen->findChild<QLabel*>("emLocationEmptyPanelText")->text(),
              "Select a location to view details");

    backend->clearRequests();
    click(tile);
    ASSERT_TRUE(waitUntil([&] { return screen->panel() != nullptr; }));
    // One tap sends two reads of the same record, the first with the id as a string and the second
    // with it as a number. The order is part of the check, and both must succeed before the
    // selection moves.
    EXPECT_EQ(sent(kLocationById), (QStringList{R"({"ID":"12"})", R"({"ID":12})"}));
    EXPECT_EQ(screen->selected()->id, 12);
    EXPECT_TRUE(static_cast<EmPlaceListTile*>(screen->listView()->rowWidget(0))->isSelected());
    // Kept to compare by address further down: the same pointer means the panel was left in place
    // and not built again.
    QWidget* firstPanel = screen->panel();

    backend->clearRequests();
    // The two queued replies serve the two reads of one tap. The first delivers location 13 and
    // the second is refused, so a screen that moved on after the first read alone would wrongly
    // end up at 13.
    backend->queueReplyForProcedure(kLocationById,
                                    StandinReply::success("[" + locationRow(13, "Dock") + "]"));
    backend->queueReplyForProcedure(kLocationById, StandinReply::failure("SP-1", "Not now"));
    click(screen->listView()->rowWidget(1));
    // The count alone would be reached as soon as the second read is sent. Waiting for the overlay
    // to go as well makes sure that the refusal has been handled before the selection is checked.
    ASSERT_TRUE(waitUntil([&] { return sent(kLocationById).size() == 2 && !overlayShown(); }));
    EXPECT_EQ(screen->selected()->id, 12);
    EXPECT_EQ(screen->panel(), firstPanel);
    EXPECT_EQ(screen->listView()->selectedRow(), 0);
    // The refusal is told, not swallowed.
    EXPECT_TRUE(waitUntil([&] { return snackTexts() == QStringList{"Not now"}; })) << snackTexts().join('|').toStdString();

    // Narrowing hides the panel and keeps the selection; widening brings both back.
    screen->resize(600, 720);
    EXPECT_FALSE(screen->detailPane()->isVisible());
    EXPECT_EQ(screen->selected()->id, 12);
    screen->resize(1000, 720);
    EXPECT_TRUE(screen->detailPane()->isVisible());
    // The same address as before the narrowing: the pane was only hidden, so no new read was
    // needed to bring the panel back.
    EXPECT_EQ(screen->panel(), firstPanel);

    // Grid clears the selection: back in list the empty panel shows.
    click(screen->modeButton(EmViewMode::grid));
    EXPECT_TRUE(screen->isGridShown());
    click(screen->modeButton(EmViewMode::list));
    EXPECT_TRUE(screen->isEmptyPanelShown());
    EXPECT_FALSE(screen->selected().has_value());
    // Preferences are read through a task, so each try runs one to its end and compares the text
    // it returns.
    EXPECT_TRUE(waitUntil([] {
        return runTask(PreferencesStore::getInstance())->getText(EmLocationManage::kViewModeKey) ==
               QStringLiteral("list");
    }));
}

// Under the floating action button every view of the locations ends with room for it: scrolled to
// its end, the last row (tile, card) is clear of the button in the narrow list, the grid and the
// table, and so is the end of the chosen location's panel beside the list.
TEST_F(EmLocationManageTest, TheLastRowOfEveryViewEndsClearOfTheActionButton) {
    grantAll();
    backend->setReplyForProcedure(kLocations, StandinReply::success(locations(14)));
    struct Case {
        const char* mode;
        int width;
    };
    // The first three cases check only the view. The wide list goes on to open the panel of its
    // last location, because only there do a list and a panel share the screen.
    for (const Case& c : {Case{"list", 600}, Case{"grid", 1280}, Case{"table", 1280}, Case{"list", 1280}}) {
        SCOPED_TRACE(QStringLiteral("%1 at %2").arg(c.mode).arg(c.width).toStdString());
        store(EmLocationManage::kViewModeKey, QString::fromLatin1(c.mode));
        auto* screen = openOwn<EmLocationManage>(c.width, 720);
        // Picks the view that is really on show, which the rest of the loop scrolls and measures
        // without caring which one it is.
        RecycleListView* view = screen->isGridShown()    ? screen->gridView()
                                : screen->isTableShown() ? screen->tableView()
                                                         : screen->listView();
        ASSERT_TRUE(waitUntil([&] { return view->isVisible() && view->model()->rowCount() == 14; }));
        // The scroll is repeated inside the wait because the range can still grow while rows are
        // laid out. A maximum above 0 proves that the content is taller than the view; otherwise
        // the last row could be clear of the button merely because there was room to spare. Row 13
        // is the last of 14.
        ASSERT_TRUE(waitUntil([&] {
            scrollToEnd(view);
            return view->verticalScrollBar()->maximum() > 0 && view->rowWidget(13) &&
                   view->rowWidget(13)->isVisible();
        }));
        // Lets pending layout work finish, so that the row is measured where it comes to rest.
        QCoreApplication::processEvents();
        EXPECT_TRUE(isUncovered(view->rowWidget(13)));
        if (QString::fromLatin1(c.mode) != "list" || screen->isNarrow()) {
            continue;
        }
        backend->setReplyForProcedure(kLocationById,
                                      StandinReply::success("[" + locationRow(14, "Area 14") + "]"));
        click(view->rowWidget(13));
        ASSERT_TRUE(waitUntil([&] { return screen->panel() != nullptr && !overlayShown(); }));
        auto* body = screen->panel()->findChild<QScrollArea*>("emPlaceBodyScroll");
        ASSERT_NE(body, nullptr);
        QCoreApplication::processEvents();
        body->verticalScrollBar()->setValue(body->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        // The lowest line of the panel's content is above the button: only the blank after it is under.
        const QWidget* content = body->widget();
        // A strip one pixel high at the lowest line that a child widget covers, in the screen's
        // coordinates. QRect::bottom() is the last line inside the rectangle: children from 0 with
        // a height of 300 end at 299. childrenRect() leaves out the space after the last child,
        // which may lie under the button.
        const QRect last(content->mapTo(screen, QPoint(0, content->childrenRect().bottom())),
                         QSize(content->width(), 1));
        const QWidget* button = screen->actionButton()->button();
        // The button's rectangle is mapped to the screen too, since an intersection means
        // something only when both are in the same coordinates.
        EXPECT_FALSE(last.intersects(QRect(button->mapTo(screen, QPoint()), button->size())));
    }
}

// A second tap on the selected location (or room) reads it again; the panel then holds that copy.
TEST_F(EmLocationManageTest, TappingTheSelectedRecordAgainShowsTheCopyJustRead) {
    grantAll();
    backend->setReplyForProcedure(kLocations,
                                  StandinReply::success("[" + locationRow(1, "Main Plant", 2, 4) + "]"));
    backend->setReplyForProcedure(
        kRoomList, StandinReply::success("[" + roomRow(2, "Kill Floor", "Main Plant", 1) + "]"));
    store(EmLocationManage::kViewModeKey, "list");
    store(EmRoomManage::kViewModeKey, "list");
    // One row of the table describes a whole screen: make builds it and shownName reads the name
    // out of its panel. This lets a single loop run the same steps on two screen types whose
    // panels have no common accessor used here.
    struct Case {
        const char* name;
        QString byId;
        QString before, after;
        QString afterName;
        std::function<std::unique_ptr<EmListScreen>()> make;
        std::function<QString(QWidget*)> shownName;
    };
    const Case cases[] = {
        {"location", kLocationById, locationRow(1, "Main Plant", 2, 4),
         locationRow(1, "Main Plant North", 2, 5), "Main Plant North",
         [] { return std::make_unique<EmLocationManage>(); },
         [](QWidget* panel) {
             // qobject_cast gives null for a null panel and for a panel of another type, so both
             // read as "<no panel>" and the waits below can call this before a panel exists.
             auto* shown = qobject_cast<EmLocationDetailPanel*>(panel);
             return shown ? shown->location().name : QStringLiteral("<no panel>");
         }},
        {"room", kRoomById, roomRow(2, "Kill Floor", "Main Plant", 1),
         roomRow(2, "Kill Floor West", "Main Plant", 2), "Kill Floor West",
         [] { return std::make_unique<EmRoomManage>(); },
         [](QWidget* panel) {
             auto* shown = qobject_cast<EmRoomDetailPanel*>(panel);
             return shown ? shown->room().name : QStringLiteral("<no panel>");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built by hand because the type is chosen at run time. The screen is destroyed at the end
        // of each pass, before the next one is made.
        std::unique_ptr<EmListScreen> screen = c.make();
        screen->resize(1000, 720);
        screen->show();
        ASSERT_TRUE(waitUntil([&] { return screen->isMasterDetailShown() && !screen->isSkeletonShown(); }));
        backend->setReplyForProcedure(c.byId, StandinReply::success("[" + c.before + "]"));
        click(screen->listView()->rowWidget(0));
        ASSERT_TRUE(waitUntil([&] { return c.shownName(screen->panel()) != "<no panel>"; }));
        // The reply changes between the two taps while the list row stays as it was, so the new
        // name can reach the panel only through the second tap's read.
        backend->setReplyForProcedure(c.byId, StandinReply::success("[" + c.after + "]"));
        backend->clearRequests();
        click(screen->listView()->rowWidget(0));
        EXPECT_TRUE(waitUntil([&] { return c.shownName(screen->panel()) == c.afterName; }))
            << c.shownName(screen->panel()).toStdString();
        // The log was cleared before the second tap, so these are that tap's own two reads: a
        // selected record is read in full again, not skipped.
        EXPECT_EQ(requestsFor(c.byId).size(), 2);
    }
}

TEST_F(EmLocationManageTest, WithoutTheCreateRightThereIsNoAddButtonAndTheActionButtonLeadsOn) {
    // The right to create equipment, not locations: the action button offers it.
    grant(EMEquipments::kMenuCode, true, false, false);
    auto* screen = openOwn<EmLocationManage>(1000);
    EXPECT_FALSE(screen->createButton()->isVisible());
    EmExpandableFab* fab = screen->actionButton();
    ASSERT_NE(fab, nullptr);
    EXPECT_FALSE(fab->isOpen());
    click(fab->button());
    EXPECT_TRUE(fab->isOpen());
    ASSERT_EQ(fab->items().size(), 2);
    EXPECT_EQ(fab->items()[0]->label(), "+ Add Equipment");
    EXPECT_EQ(fab->items()[1]->label(), "Manage Rooms");
    // Item 0 lies lowest, nearest the button, and y grows downwards, so its centre minus that of
    // item 1 is positive. This is awaited because the items need not be in place at the moment the
    // button opens.
    ASSERT_TRUE(waitUntil([&] {
        return fab->items()[1]->isVisible() &&
               fab->items()[0]->geometry().center().y() - fab->items()[1]->geometry().center().y() ==
                   EmExpandableFab::kItemDistance;
    }));
    // Resizing with it open keeps it open and in place.
    for (int width : {600, 700, 900, 1280}) {
        screen->resize(width, 720);
        EXPECT_TRUE(fab->isOpen());
        // QRect::right() is x + width - 1, so a button area flush with the right edge of a 600
        // wide screen ends at 599.
        EXPECT_EQ(fab->geometry().right(), screen->width() - 1);
    }
    // Escape closes it, and then reaches the page as before.
    QTest::keyClick(screen, Qt::Key_Escape);
    EXPECT_FALSE(fab->isOpen());
    // The menu is already closed, so this second Escape must leave it closed rather than toggle it
    // open again.
    QTest::keyClick(screen, Qt::Key_Escape);
    EXPECT_FALSE(fab->isOpen());
    click(fab->button());
    ASSERT_TRUE(fab->isOpen());
    ASSERT_TRUE(waitUntil([&] { return fab->items()[1]->isVisible(); }));
    // Choosing an item closes the menu at once, while the change of page takes a while and is
    // awaited.
    click(fab->items()[1]);
    EXPECT_FALSE(fab->isOpen());
    ASSERT_TRUE(waitUntil([] { return currentKind() == PageKinds::EmRoomManage; }));
}

TEST_F(EmRoomManageTest, TheListPagesNearItsEndWithTheSearchText) {
    store(EmRoomManage::kViewModeKey, "list");
    // Twenty rows fill a page of 20 exactly, so the screen has to assume that more may follow.
    backend->setReplyForProcedure(kRoomList, StandinReply::success(rooms(1, 20)));
    auto* screen = openOwn<EmRoomManage>(1000, 720);
    ASSERT_TRUE(
        waitUntil([&] { return screen->viewMode() == EmViewMode::list && !screen->isSkeletonShown(); }));
    QTest::keyClicks(screen->searchField(), "boil");
    // Typing four letters starts four loads. Waiting for the full text and for the skeleton to go
    // lets the list settle before the log is cleared, so that only paging requests are counted
    // after this.
    ASSERT_TRUE(
        waitUntil([&] { return sent(kRoomList).contains(firstPage("boil")) && !screen->isSkeletonShown(); }));
    backend->clearRequests();

    StandinReply failed = StandinReply::failure("SP-1", "Busy");
    // Holding the failure keeps the page load open, which gives the test time to see the loader
    // and the request before the answer arrives.
    failed.hold = true;
    backend->queueReplyForProcedure(kRoomList, failed);
    scrollToEnd(screen->listView());
    ASSERT_TRUE(waitUntil([&] { return screen->listView()->isLoaderVisible(); }));
    const QString second = QStringLiteral(R"({"SearchKey":"boil","paging_page":2,"paging_limit":20})");
    ASSERT_TRUE(waitUntil([&] { return sent(kRoomList) == QStringList{second}; }));
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return !screen->listView()->isLoaderVisible(); }));
    // A failed page adds nothing and removes nothing: the 20 rows of page 1 stay.
    EXPECT_EQ(screen->rows().size(), 20);

    // The next scroll near the end asks for page 2 again; 7 rows end the paging.
    backend->queueReplyForProcedure(kRoomList, StandinReply::success(rooms(21, 7)));
    // Going back to the top first makes the next scroll a new approach to the end; the view would
    // otherwise already be there and have nothing to report.
    scrollToTop(screen->listView());
    QCoreApplication::processEvents();
    scrollToEnd(screen->listView());
    // 20 rows from page 1 and 7 from page 2 make 27.
    ASSERT_TRUE(waitUntil([&] { return screen->rows().size() == 27; }));
    // Both requests ask for page 2, so the page number moves on only after a page has arrived. Had
    // the failure counted, the second request would have asked for page 3.
    EXPECT_EQ(sent(kRoomList), (QStringList{second, second}));
    scrollToTop(screen->listView());
    QCoreApplication::processEvents();
    scrollToEnd(screen->listView());
    QCoreApplication::processEvents();
    // Seven rows are fewer than the limit of 20, so the screen knows that it has reached the end
    // and a further scroll sends nothing.
    EXPECT_EQ(sent(kRoomList).size(), 2);
}

TEST_F(EmRoomManageTest, GridAndTableNeverPageButTheNarrowListDoes) {
    backend->setReplyForProcedure(kRoomList, StandinReply::success(rooms(1, 20)));
    auto* screen = openOwn<EmRoomManage>(1000, 400);
    ASSERT_TRUE(waitUntil([&] { return screen->isGridShown() && !screen->isSkeletonShown(); }));
    const auto* card = qobject_cast<EmPlaceGridTile*>(screen->gridView()->rowWidget(0));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->factTexts(), (QStringList{"0", "Main Plant"}));
    backend->clearRequests();
    scrollToEnd(screen->gridView());
    click(screen->modeButton(EmViewMode::table));
    scrollToEnd(screen->tableView());
    // Two rounds of events give a request that is itself queued by a queued scroll handler the
    // chance to be sent before its absence is checked.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_TRUE(sent(kRoomList).isEmpty());

    click(screen->modeButton(EmViewMode::grid));
    // The mode is still grid, but at 650 the list takes its place. Paging follows the view on show
    // and not the chosen mode, so the same scroll now asks for page 2.
    screen->resize(650, 400);
    EXPECT_TRUE(screen->isMasterDetailShown());
    scrollToEnd(screen->listView());
    ASSERT_TRUE(waitUntil([&] { return sent(kRoomList).size() == 1; }));
    EXPECT_EQ(sent(kRoomList).first(),
              QStringLiteral(R"({"SearchKey":"","paging_page":2,"paging_limit":20})"));
}

TEST_F(EmRoomManageTest, AnUndecodableReadShowsItsErrorAndLeavesNoOverlay) {
    grant(EmRoomManage::kMenuCode, true, true, true);
    backend->setReplyForProcedure(kRoomList,
                                  StandinReply::success("[" + roomRow(4, "Boiler", "Main Plant", 4) + "]"));
    spawn(selectedAppDrawerMenu().moveToWidget(EmRoomManage::descriptor()));
    auto* screen = shown<EmRoomManage>();
    ASSERT_NE(screen, nullptr);
    // The screen is already open at this point, so storing the mode is followed by setting it
    // directly.
    store(EmRoomManage::kViewModeKey, "list");
    screen->setViewMode(EmViewMode::list);
    ASSERT_TRUE(waitUntil([&] { return !screen->isSkeletonShown() && screen->listView()->rowWidget(0); }));
    auto* tile = static_cast<EmPlaceListTile*>(screen->listView()->rowWidget(0));
    EXPECT_EQ(tile->subtitleText(), "Main Plant  ·  4 equipment");
    EXPECT_EQ(screen->createButton()->text(), "Add Room");

    // The reply succeeds but its id is a word where a number is needed, so decoding fails rather
    // than the request. This must end in a message, with the overlay gone and no panel.
    backend->setReplyForProcedure(kRoomById, StandinReply::success(R"([{"ID":"four"}])"));
    click(tile);
    ASSERT_TRUE(waitUntil([&] { return !snackTexts().isEmpty(); }));
    EXPECT_FALSE(overlayShown());
    EXPECT_EQ(screen->panel(), nullptr);
    EXPECT_EQ(requestsFor(kRoomById).first().jsonString, R"({"ID":"4"})");

    // A refused read says nothing.
    const int toasts = snackTexts().size();
    backend->setReplyForProcedure(kRoomById, StandinReply::failure("SP-1", "Not now"));
    click(screen->listView()->rowWidget(0));
    // The log is not cleared between the taps, so four means two reads for each of them. The
    // overlay must be down as well, or the refusal might still be on its way.
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kRoomById).size() == 4 && !overlayShown(); }));
    QCoreApplication::processEvents();
    // A refused room read adds no message, unlike the refused location read in the split test
    // above, whose text is shown.
    EXPECT_EQ(snackTexts().size(), toasts);
}

// No right is granted here, so the screen is built without a list and without mode buttons, keeps
// its bottom bar and sends no list request.
TEST_F(EmWorkOrderMainTest, WithoutTheViewRightOnlyTheNoAccessViewShows) {
    auto* screen = openOwn<EmWorkOrderMain>(1000);
    EXPECT_FALSE(screen->hasList());
    EXPECT_NE(screen->findChild<NoAccessView*>(), nullptr);
    EXPECT_EQ(screen->modeButton(EmViewMode::list), nullptr);
    EXPECT_NE(screen->bottomBar(), nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(sent(kWorkOrderList).isEmpty());
    // There is nothing to compare here: the loop passes if resizing across the width borders copes
    // with a screen that has no list.
    for (int width : {600, 700, 900, 1280}) {
        screen->resize(width, 720);
    }
}

TEST_F(EmWorkOrderMainTest, TheModeTheWidthAndTheRowsTexts) {
    grantView(EmWorkOrderMain::kMenuCode, false);
    backend->setReplyForProcedure(kWorkOrderList,
                                  StandinReply::success("[" + workOrderRow(7, "In Progress") + "]"));
    // Work orders have no grid, so this stored text is not a mode they know and the screen falls
    // back to its list. The missing grid button below belongs to the same rule.
    store(EmWorkOrderMain::kViewModeKey, "grid");
    auto* screen = openOwn<EmWorkOrderMain>(1000);
    ASSERT_TRUE(waitUntil([&] { return screen->isMasterDetailShown() && !screen->isSkeletonShown(); }));
    EXPECT_EQ(screen->viewMode(), EmViewMode::list);
    EXPECT_FALSE(screen->createButton()->isVisible());
    EXPECT_EQ(screen->modeButton(EmViewMode::grid), nullptr);
    auto* tile = qobject_cast<EmWorkOrderListTile*>(screen->listView()->rowWidget(0));
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->numberText(), "WO-7");
    // The tile shortens the start to month and day, while the table row below gives the same start
    // as a full ISO date.
    EXPECT_EQ(tile->dateText(), "Jan 7");
    EXPECT_EQ(tile->detailText(), "High · Sam Lee");
    EXPECT_EQ(tile->badge()->status(), "In Progress");
    EXPECT_EQ(tile->stripeColor(), emWorkOrderStatusColor("In Progress"));

    click(screen->modeButton(EmViewMode::table));
    EXPECT_TRUE(screen->isTableShown());
    auto* row = qobject_cast<EmWorkOrderTableRow*>(screen->tableView()->rowWidget(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->texts(), (QStringList{"WO-7", "In Progress", "High", "Sam Lee", "2026-01-07"}));
    // One pixel under the border the list replaces the table; at 700 the table returns without a
    // click, because the mode stayed table all along.
    screen->resize(699, 720);
    EXPECT_TRUE(screen->isMasterDetailShown());
    EXPECT_FALSE(screen->detailPane()->isVisible());
    screen->resize(700, 720);
    EXPECT_TRUE(screen->isTableShown());
}

TEST_F(EmWorkOrderMainTest, StatusColoursAsOneTable) {
    const AppColorScheme& c = AppTheme::current().colors;
    // The status is matched without regard to case but otherwise as written: "in progress" takes
    // the primary colour, while "in-progress" with a hyphen is unknown and gets the outline
    // colour, like "On Hold". In the 0xAARRGGBB values the leading FF means fully opaque.
    const std::pair<const char*, QColor> cases[] = {
        {"IN PROGRESS", c.primary},
        {"in progress", c.primary},
        {"in-progress", c.outline},
        {"Closed", QColor::fromRgba(0xFF4CAF50)},
        {"Completed", QColor::fromRgba(0xFF4CAF50)},
        {"On Hold", c.outline},
        {"Open", c.error},
    };
    // A single tile is bound again for each case, as a recycled row would be, so a colour left
    // over from the previous status would show up as a failure.
    EmWorkOrderListTile tile;
    for (const auto& [status, colour] : cases) {
        SCOPED_TRACE(status);
        EMWorkOrderModel w = EMWorkOrderModel::empty();
        w.status = QString::fromLatin1(status);
        tile.bind(w, false);
        EXPECT_EQ(tile.stripeColor(), colour);
        EXPECT_EQ(tile.badge()->status(), w.status);
    }
}

TEST_F(EmWorkOrderMainTest, TheSplitSelectsWithoutARequestAndThePanelShowsTheRow) {
    grantView(EmWorkOrderMain::kMenuCode, true);
    // sections_json is a string that itself holds JSON, which is why its inner quotes are escaped.
    // The leading comma lets it be appended to the fields of a row.
    const QString blocks =
        QStringLiteral(R"(,"sections_json":"[{\"type\":\"text\",\"sequence\":1,\"content\":\"Lock out\"}]")");
    // Row 7 has no location, room, issue or sections and row 8 has them all, so the two taps below
    // show the panel both with and without its optional parts.
    backend->setReplyForProcedure(
        kWorkOrderList,
        StandinReply::success(
            "[" + workOrderRow(7, "Open") + "," +
            workOrderRow(8, "Closed",
                         QStringLiteral(R"(,"location_name":"Main Plant","room_name":"Boiler",)"
                                        R"("issue_description":"Leak")") +
                             blocks) +
            "]"));
    store(EmWorkOrderMain::kViewModeKey, "list");
    auto* screen = openOwn<EmWorkOrderMain>(1000);
    ASSERT_TRUE(waitUntil([&] { return !screen->isSkeletonShown() && screen->listView()->rowWidget(1); }));
    EXPECT_TRUE(screen->createButton()->isVisible());
    EXPECT_EQ(screen->listColumn()->width(), 380);
    backend->clearRequests();
    click(screen->listView()->rowWidget(0));
    // No wait is needed: the panel is filled from the row already loaded, so it exists as soon as
    // the click returns, and no request is sent.
    ASSERT_NE(screen->detailPanel(), nullptr);
    EXPECT_TRUE(backend->requests().isEmpty());
    const auto rows = screen->detailPanel()->rows();
    QStringList labels;
    for (const auto& [label, value] : rows) {
        labels << label;
    }
    EXPECT_FALSE(labels.contains("Location"));
    EXPECT_FALSE(labels.contains("Room"));
    // An empty issue keeps its row and shows a dash, while Location and Room are left out
    // altogether when they are empty.
    EXPECT_TRUE(rows.contains(std::pair<QString, QString>("Issue", "—")));
    {
        // Only Location and Room go when empty; the other rows show even then.
        const WorkOrderDetailPanel blank(EMWorkOrderModel{}, [] {});
        QStringList blankLabels;
        for (const auto& [label, value] : blank.rows()) {
            blankLabels << label;
        }
        EXPECT_EQ(blankLabels, (QStringList{"Priority", "Request Type", "Assigned To", "Requested By",
                                            "Scheduled Start", "Issue"}));
    }
    EXPECT_TRUE(rows.contains(std::pair<QString, QString>("Scheduled Start", "2026-01-07")));
    EXPECT_FALSE(screen->detailPanel()->showsProcedure());

    click(screen->listView()->rowWidget(1));
    ASSERT_EQ(screen->detailPanel()->workOrder().id, 8);
    EXPECT_TRUE(
        screen->detailPanel()->rows().contains(std::pair<QString, QString>("Location", "Main Plant")));
    EXPECT_TRUE(screen->detailPanel()->rows().contains(std::pair<QString, QString>("Issue", "Leak")));
    // The string in sections_json was decoded into one section, and having a section is what makes
    // the panel show the procedure. Row 7 had none and showed none.
    EXPECT_EQ(screen->detailPanel()->workOrder().sections.size(), 1);
    EXPECT_TRUE(screen->detailPanel()->showsProcedure());
    click(screen->detailPanel()->findChild<QToolButton*>("emWorkOrderPanelClose"));
    EXPECT_TRUE(screen->isEmptyPanelShown());
    // The log was last cleared before the first tap, so this covers both selections and the
    // closing of the panel.
    EXPECT_TRUE(backend->requests().isEmpty());
}

TEST_F(EmWorkOrderMainTest, AZonedStartShowsItsLocalDayInTheRowTheTableThePanelAndTheView) {
    // Set before the screen opens, so that whatever turns the start into a day uses this zone.
    // Berlin is at UTC+2 in April: 23:30 UTC on 2 April is 01:30 on 3 April there, so a day taken
    // straight from the text would be one too early.
    const ScopedTimeZone berlin("Europe/Berlin");
    grantView(EmWorkOrderMain::kMenuCode, false);
    backend->setReplyForProcedure(
        kWorkOrderList,
        StandinReply::success(
            "[" + workOrderRow(7, "Open").replace("2026-01-07T08:00:00", "2026-04-02T23:30:00Z") + "]"));
    store(EmWorkOrderMain::kViewModeKey, "list");
    auto* screen = openOwn<EmWorkOrderMain>(1000);
    ASSERT_TRUE(waitUntil([&] { return screen->isMasterDetailShown() && !screen->isSkeletonShown(); }));
    auto* tile = qobject_cast<EmWorkOrderListTile*>(screen->listView()->rowWidget(0));
    ASSERT_NE(tile, nullptr);
    click(tile);
    ASSERT_NE(screen->detailPanel(), nullptr);
    // A copy of the order as the screen decoded it. The full view is built from it, so all four
    // places show the same start and can differ only in how they format it.
    const EMWorkOrderModel read = screen->detailPanel()->workOrder();
    const EmWorkOrderView view(PageDescriptor(), read);
    EXPECT_EQ(tile->dateText(), "Apr 3");
    EXPECT_TRUE(
        screen->detailPanel()->rows().contains(std::pair<QString, QString>("Scheduled Start", "2026-04-03")));
    // The tile and the panel are checked before this click, because the table takes the place of
    // the split they belong to.
    click(screen->modeButton(EmViewMode::table));
    auto* row = qobject_cast<EmWorkOrderTableRow*>(screen->tableView()->rowWidget(0));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->texts().last(), "2026-04-03");
    EXPECT_EQ(view.valueOf("Scheduled Start"), "2026-04-03");
}

TEST_F(EmWorkOrderMainTest, ATableTapOpensTheFullPageBehindTheOverlay) {
    grantView(EmWorkOrderMain::kMenuCode, false);
    store(EmWorkOrderMain::kViewModeKey, "table");
    // Opened through the menu rather than on its own, since the tap has to lead to another page of
    // the shell.
    spawn(selectedAppDrawerMenu().moveToWidget(EmWorkOrderMain::descriptor()));
    auto* screen = shown<EmWorkOrderMain>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(waitUntil([&] { return screen->isTableShown() && !screen->isSkeletonShown(); }));
    ASSERT_NE(screen->tableView()->rowWidget(0), nullptr);
    click(screen->tableView()->rowWidget(0));
    ASSERT_TRUE(waitUntil([] { return currentKind() == PageKinds::EmWorkOrderView; }));
    // The new page can become current while the overlay is still up, so its end is awaited
    // separately.
    EXPECT_TRUE(waitUntil([&] { return !overlayShown(); }));
}

// Each list at 1280 by 720 in the shell holds at least six rows in sight.
TEST_F(EmListScreensTest, EachListShowsSixRowsInA720PixelWindow) {
    grantView(EmWorkOrderMain::kMenuCode, true);
    grantAll();
    backend->setReplyForProcedure(kLocations, StandinReply::success(locations(20)));
    backend->setReplyForProcedure(kRoomList, StandinReply::success(rooms(1, 20)));
    backend->setReplyForProcedure(kWorkOrderList, StandinReply::success(workOrders(1, 20)));
    root->resize(1280, 720);
    // Only locations and rooms get a stored mode. Work orders are left to their default, and the
    // check below waits for the list there too.
    for (const QString& key : {EmLocationManage::kViewModeKey, EmRoomManage::kViewModeKey}) {
        store(key, "list");
    }
    // A failed ASSERT leaves only the function it stands in. Inside this lambda it ends the check
    // of one screen, and the test goes on to the next.
    const auto check = [&](EmListScreen* screen) {
        ASSERT_NE(screen, nullptr);
        ASSERT_TRUE(
            waitUntil([&] { return screen->viewMode() == EmViewMode::list && !screen->isSkeletonShown(); }));
        ASSERT_TRUE(waitUntil([&] { return rowsInSight(screen->listView()) >= 6; }))
            << rowsInSight(screen->listView());
    };
    spawn(selectedAppDrawerMenu().moveToWidget(EmLocationManage::descriptor()));
    check(shown<EmLocationManage>());
    spawn(selectedAppDrawerMenu().moveToWidget(EmRoomManage::descriptor()));
    check(shown<EmRoomManage>());
    spawn(selectedAppDrawerMenu().moveToWidget(EmWorkOrderMain::descriptor()));
    check(shown<EmWorkOrderMain>());
}

// Resizing at any moment (search typed, a read held, the action button open) keeps what the user did.
TEST_F(EmListScreensTest, ResizingKeepsTheSearchTheModeAndTheSelection) {
    grantAll();
    backend->setReplyForProcedure(kLocations,
                                  StandinReply::success("[" + locationRow(12, "Cold Store B") + "]"));
    backend->setReplyForProcedure(kLocationById,
                                  StandinReply::success("[" + locationRow(12, "Cold Store B") + "]"));
    store(EmLocationManage::kViewModeKey, "list");
    spawn(selectedAppDrawerMenu().moveToWidget(EmLocationManage::descriptor()));
    // A QPointer turns null when its widget is destroyed, so the isNull() check near the end can
    // tell whether the resizing replaced the screen.
    QPointer<EmLocationManage> screen = shown<EmLocationManage>();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(
        waitUntil([&] { return screen->viewMode() == EmViewMode::list && !screen->isSkeletonShown(); }));
    ASSERT_TRUE(waitUntil([&] { return screen->listView()->rowWidget(0) != nullptr; }));
    click(screen->listView()->rowWidget(0));
    ASSERT_TRUE(waitUntil([&] { return screen->panel() != nullptr && !overlayShown(); }));

    QTest::keyClicks(screen->searchField(), "Co");
    // The log is not cleared in this test, so three is the load on opening plus one for each of
    // the two typed letters.
    ASSERT_TRUE(waitUntil([&] { return sent(kLocations).size() >= 3 && !screen->isSkeletonShown(); }));
    ASSERT_TRUE(waitUntil([&] { return screen->listView()->rowWidget(0) != nullptr; }));
    StandinReply held = StandinReply::success("[" + locationRow(12, "Cold Store B") + "]");
    held.hold = true;
    // Only the first of the tap's two reads is held, so the screen stays in the middle of a
    // selection while the window changes size.
    backend->queueReplyForProcedure(kLocationById, held);
    click(screen->listView()->rowWidget(0));
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
    // The widths cross the borders at 700 and 900 upwards and then jump back and forth between
    // narrow and wide, so the detail pane is hidden and shown while the read is open.
    for (int width : {600, 700, 900, 1280, 600, 1280}) {
        root->resize(width, 720);
        QCoreApplication::processEvents();
    }
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return !overlayShown(); }));
    // Opened only after the overlay has gone. The second round of widths then runs with the menu
    // open, and it must still be open at the end.
    click(screen->actionButton()->button());
    for (int width : {600, 700, 900, 1280}) {
        root->resize(width, 720);
        QCoreApplication::processEvents();
    }
    ASSERT_FALSE(screen.isNull());
    EXPECT_EQ(screen->searchField()->text(), "Co");
    EXPECT_EQ(screen->viewMode(), EmViewMode::list);
    ASSERT_TRUE(screen->selected().has_value());
    EXPECT_EQ(screen->selected()->id, 12);
    EXPECT_TRUE(screen->actionButton()->isOpen());
}

} // namespace
} // namespace qv::test
