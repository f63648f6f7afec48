/*
 * Drives the equipment page at chosen widths and checks which view it shows, what it asks the back
 * end for and what it stores. A test sets up replies, rights and the stored mode first, then opens
 * the page, clicks in it and waits for the outcome, because preferences and replies arrive
 * asynchronously. Checks made without a wait right after a click also prove that the page reacts
 * within the click itself. Requests are compared as exact JSON text, so the order of their keys
 * counts.
 */
#include "em_equipment_screens_fixture.h"
#include "features/equipment_maintenance/widgets/em_equipment_detail_panel.h"
#include "features/equipment_maintenance/widgets/em_equipment_rows.h"
#include "features/home/pages/module_placeholder_page.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/notices/loading_overlay.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using EMEquipmentsTest = EmEquipmentScreensTest;

// Builds the text of a first-page list request, where 0 stands for no location or room chosen.
// listRequest("mi", 3, 12) gives searchKey "mi", selectedLocation 3 and selectedRoom 12. The
// search text is filled in first, so it must not contain %2 or %3, which the later calls would
// replace.
QString listRequest(const QString& search, int location, int room) {
    return QStringLiteral(R"({"searchKey":"%1","selectedLocation":%2,"selectedRoom":%3,"paging_page":1,)"
                          R"("paging_limit":20})")
        .arg(search)
        .arg(location)
        .arg(room);
}

// Runs one page per row of the table, from the stored text and the width to the mode, the visible
// view and its measures.
TEST_F(EMEquipmentsTest, TheStoredModeAndTheWidthChooseTheView) {
    // A zero in columns skips that check, and listWidth is read for "detail" rows alone.
    struct Case {
        const char* stored;
        int width;
        EmViewMode mode;
        const char* shown; // "detail", "grid", "table", "list" (alone)
        int listWidth;     // in master-detail
        int columns;       // of the grid
    };
    // The widths sit around the steps of the layout. The list column is 300 wide at 899 and 360 at
    // 1000; the grid has 5 columns at 1599 and 6 at 1600. A table at 650 gives way to the list
    // alone while the mode itself stays table, so narrowing does not change the user's choice. The
    // stored text "tiles" comes up as the grid.
    const Case cases[] = {
        {"list", 1000, EmViewMode::list, "detail", 360, 0},
        {"list", 800, EmViewMode::list, "detail", 300, 0},
        {"list", 899, EmViewMode::list, "detail", 300, 0},
        {"list", 700, EmViewMode::list, "detail", 300, 0},
        {"tiles", 1000, EmViewMode::grid, "grid", 0, 4},
        {"table", 1000, EmViewMode::table, "table", 0, 0},
        {"table", 650, EmViewMode::table, "list", 0, 0},
        {"grid", 700, EmViewMode::grid, "grid", 0, 3},
        {"grid", 1279, EmViewMode::grid, "grid", 0, 4},
        {"grid", 1599, EmViewMode::grid, "grid", 0, 5},
        {"grid", 1600, EmViewMode::grid, "grid", 0, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " at " + std::to_string(c.width));
        storeMode(QString::fromLatin1(c.stored));
        EMEquipments* page = openPage(c.width);
        // openPage() waits for the list reply alone; the stored mode is read separately and may
        // arrive later.
        ASSERT_TRUE(waitUntil([&] { return page->viewMode() == c.mode && !page->isSkeletonShown(); }));
        const QString shown = QString::fromLatin1(c.shown);
        // The lone list counts as master-detail too. The empty panel beside it, checked below, is
        // what tells the two apart.
        EXPECT_EQ(page->isMasterDetailShown(), shown == "detail" || shown == "list");
        EXPECT_EQ(page->isGridShown(), shown == "grid");
        EXPECT_EQ(page->isTableShown(), shown == "table");
        EXPECT_EQ(page->isEmptyPanelShown(), shown == "detail");
        if (shown == "detail") {
            // The column takes its width in a later layout pass, so the value is waited for.
            EXPECT_TRUE(waitUntil([&] { return page->listColumn()->width() == c.listWidth; }))
                << page->listColumn()->width();
            EXPECT_EQ(page->findChild<QLabel*>("emEmptyDetailPaneText")->text(), "Select an equipment to view details");
        }
        if (shown == "list") {
            EXPECT_EQ(page->listColumn()->width(), c.width);
        }
        if (c.columns > 0) {
            EXPECT_EQ(page->gridView()->columnCount(), c.columns);
        }
        // Drops the page before the next mode is stored, so no earlier page is alive to react to
        // it.
        own.reset();
    }
}

// Starts in table mode so that the first click is a real change, then goes through list and grid
// to follow both the stored mode and the selection.
TEST_F(EMEquipmentsTest, SwitchingModesStoresTheModeAndClearsTheSelection) {
    grantAll();
    storeMode("table");
    EMEquipments* page = openPage(1000);
    ASSERT_TRUE(waitUntil([&] { return page->isTableShown(); }));
    EXPECT_EQ(page->findChild<QToolButton*>("emViewGrid")->toolTip(), "Grid");
    click(page->findChild<QToolButton*>("emViewGrid"));
    EXPECT_TRUE(page->isGridShown());
    // The view changes within the click, but the write to the preferences finishes later.
    EXPECT_TRUE(waitUntil([] { return storedMode() == QStringLiteral("grid"); }));

    click(page->findChild<QToolButton*>("emViewList"));
    ASSERT_TRUE(page->findChild<QToolButton*>("emViewList")->isChecked());
    QWidget* row = page->listView()->rowWidget(0);
    click(row);
    // The panel appears after the record has been read by its id, here from the demo data.
    ASSERT_TRUE(waitUntil([&] { return page->detailPanel() != nullptr; }));
    click(page->findChild<QToolButton*>("emViewGrid"));
    // Leaving the list drops the selection at once. Coming back therefore shows the empty panel
    // and not the equipment picked before.
    EXPECT_FALSE(page->selectedEquipment().has_value());
    click(page->findChild<QToolButton*>("emViewList"));
    EXPECT_TRUE(page->isEmptyPanelShown());
    EXPECT_TRUE(waitUntil([] { return storedMode() == QStringLiteral("list"); }));
}

// Freezes the page in its loading state by holding the list reply, then releases an empty list.
TEST_F(EMEquipmentsTest, SixSkeletonRowsWhileLoadingAndAnEmptyReplyShowsOnlyTheEmptyView) {
    storeMode("list");
    StandinReply held = StandinReply::success("[]");
    held.hold = true;
    backend->queueReplyForProcedure(kList, held);
    // openPage() would not do here: it waits for loading to end, and the held reply would keep it
    // waiting until its 30 seconds ran out.
    own = std::make_unique<EMEquipments>();
    own->resize(1000, 720);
    own->show();
    // Both must have happened: the request has reached the back end, and the stored mode has been
    // applied.
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1 && own->viewMode() == EmViewMode::list; }));
    EXPECT_TRUE(own->isSkeletonShown());
    EXPECT_TRUE(own->isEmptyPanelShown());
    // The skeleton is made of six placeholder records in the ordinary list model, so the row count
    // and the tile texts can be read as for real rows.
    EXPECT_EQ(own->listView()->model()->rowCount(), 6);
    const QList<EmEquipmentListTile*> tiles = own->listView()->boundWidgets<EmEquipmentListTile>();
    ASSERT_FALSE(tiles.isEmpty());
    EXPECT_EQ(tiles.first()->nameText(), "Equipment Name");
    EXPECT_EQ(tiles.first()->placeText(), "Location  ·  Room");

    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return own->isEmptyShown(); }));
    // With no records there is nothing to select, so the hint on the detail side goes as well.
    EXPECT_FALSE(own->isEmptyPanelShown());
    EXPECT_EQ(own->findChild<QLabel*>("emEquipmentEmptyText")->text(), "No equipment found");
    // Neither applying the stored mode nor the empty reply caused a second load.
    EXPECT_EQ(listRequests().size(), 1);
}

// Each change of a filter or of the search text sends its own list request, with the values in
// force at that moment.
TEST_F(EMEquipmentsTest, FiltersAndSearchReloadWithTheirValues) {
    backend->setReplyForProcedure(kLocations, StandinReply::success(R"([{"Text":"Plant 3","Value":"3","ID":"3"}])"));
    backend->setReplyForProcedure(kRooms, StandinReply::success(R"([{"Text":"Cooler 12","Value":"12","ID":"12"}])"));
    EMEquipments* page = openPage(1000);
    // The fields must have their entries before choose() can pick "3" or "12" from them.
    ASSERT_TRUE(waitUntil([&] {
        return !page->locationField()->isProgressShown() && !page->roomField()->isProgressShown();
    }));
    EXPECT_EQ(page->locationField()->entryTexts(), (QStringList{"All locations", "Plant 3"}));
    EXPECT_EQ(page->roomField()->entryTexts(), (QStringList{"All rooms", "Cooler 12"}));
    // Drops the requests made while opening, so the count below starts at zero.
    backend->clearRequests();

    page->roomField()->choose("12");
    page->locationField()->choose("3");
    // Choosing a location sets the room back to all, because the room chosen before may not belong
    // to it. This is why the second request carries room 0.
    EXPECT_EQ(page->roomField()->comboBox()->currentText(), "All rooms");
    page->roomField()->choose("12");
    QTest::keyClicks(page->searchField(), "mi");
    ASSERT_TRUE(page->clearButton()->isVisible());
    click(page->clearButton());
    EXPECT_FALSE(page->clearButton()->isVisible());
    // Six changes make six requests: room 12, location 3, room 12 again, "m", "mi" and the cleared
    // search.
    ASSERT_TRUE(waitUntil([&] { return listRequests().size() == 6 && !listLoading(); }));
    // The loads overlap, so they may reach the back end in any order.
    QStringList sent = listRequests();
    QStringList expected{listRequest("", 0, 12), listRequest("", 3, 0),   listRequest("", 3, 12),
                         listRequest("m", 3, 12), listRequest("mi", 3, 12), listRequest("", 3, 12)};
    // Sorting removes the order but keeps duplicates, so the request for location 3 and room 12
    // with no search text must still be there twice.
    sent.sort();
    expected.sort();
    EXPECT_EQ(sent, expected);
    EXPECT_EQ(page->locationFilter(), "3");
    EXPECT_EQ(page->roomFilter(), "12");
}

// Grants the right to create rooms alone, so the room field offers "Add New" while the location
// field and the add button stay without theirs.
TEST_F(EMEquipmentsTest, RightsDecideTheAddButtonAndTheAddNewEntries) {
    grant("EQM_EM_ROOMS_MANAGE", true, false, false);
    EMEquipments* page = openPage(1000);
    ASSERT_TRUE(waitUntil([&] {
        return !page->locationField()->isProgressShown() && !page->roomField()->isProgressShown();
    }));
    EXPECT_FALSE(page->addButton()->isVisible());
    EXPECT_FALSE(page->locationField()->entryTexts().contains("Add New"));
    ASSERT_EQ(page->roomField()->entryTexts().last(), "Add New");
    backend->clearRequests();

    // "Add New" is an entry of the combo box but not a filter value. Choosing it opens the room
    // page with number 0, puts the field back to "All rooms" and sends no list request.
    page->roomField()->choose(EmFilterField::kAddNew);
    ASSERT_TRUE(waitUntil([] { return currentKind() == PageKinds::EmRoomAddnew; }));
    EXPECT_EQ(pageListMainMenu().at(selectedAppDrawerMenu().state()).argument(PageKinds::kNumber).toInt(), 0);
    EXPECT_EQ(page->roomFilter(), "0");
    EXPECT_EQ(page->roomField()->comboBox()->currentText(), "All rooms");
    EXPECT_TRUE(listRequests().isEmpty());

    // The rights are read again at the next layout.
    grant(kManage, true, true, true);
    // A new size forces the layout that reads the rights; the grant by itself would not change the
    // open page.
    page->resize(650, 720);
    EXPECT_TRUE(page->addButton()->isVisible());
    EXPECT_EQ(page->addButton()->text(), "Add Equipment");
}

// Taps the same row twice, first with a refused read and then with a good one, and follows the
// selection from there.
TEST_F(EMEquipmentsTest, ATapInMasterDetailShowsTheRecordReadByItsId) {
    grantAll();
    storeMode("list");
    EMEquipments* page = openPage(1000);
    ASSERT_TRUE(waitUntil([&] { return page->viewMode() == EmViewMode::list && !page->isSkeletonShown(); }));
    // Finds the row by id, since its place in the demo data is not fixed here. The cast relies on
    // the skeleton being gone and the model holding equipment records; -1 means that the id is not
    // in the list.
    const int row = [&] {
        for (int i = 0; i < page->listView()->model()->rowCount(); ++i) {
            if (static_cast<RecordListModel<EmEquipmentModel>*>(page->listView()->model())->at(i).id == 5) {
                return i;
            }
        }
        return -1;
    }();
    ASSERT_GE(row, 0);
    // Rows have widgets just while they are near the visible part, so the row is scrolled in
    // before it can be clicked.
    page->listView()->scrollToRow(row);
    ASSERT_TRUE(waitUntil([&] { return page->listView()->rowWidget(row) != nullptr; }));

    backend->queueReplyForProcedure(kById, StandinReply::failure("SP-1", "Not now"));
    click(page->listView()->rowWidget(row));
    // The request is waited for first. The overlay is hidden before the read starts too, so
    // checking it alone could pass too early.
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kById).size() == 1; }));
    ASSERT_TRUE(waitUntil([&] { return root->loadingOverlay().mode() == LoadingOverlay::Mode::hidden; }));
    EXPECT_EQ(page->detailPanel(), nullptr);
    // The refusal is told, not swallowed.
    EXPECT_TRUE(waitUntil([&] { return snackTexts() == QStringList{"Not now"}; })) << snackTexts().join('|').toStdString();

    // The name differs from the one in the list, which proves that the panel shows the record just
    // read and not the row that was tapped.
    backend->queueReplyForProcedure(
        kById, StandinReply::success(
                   "[" + equipmentRow(5, "Conveyor Line A, read", R"(,"LocationName":"Dock","RoomName":"Bay 6")") + "]"));
    click(page->listView()->rowWidget(row));
    ASSERT_TRUE(waitUntil([&] { return page->detailPanel() != nullptr; }));
    // Index 1 is the second read; index 0 was the refused one.
    EXPECT_EQ(requestsFor(kById).at(1).jsonString, R"({"ID":5})");
    EXPECT_EQ(page->detailPanel()->equipment().name, "Conveyor Line A, read");
    EXPECT_EQ(page->detailPanel()->actionLabels().first(), "Close");
    EXPECT_TRUE(static_cast<EmEquipmentListTile*>(page->listView()->rowWidget(row))->isSelected());

    // The selection lives through a layout switch and back.
    page->resize(600, 720);
    page->resize(1000, 720);
    // The selection outlives the narrow layout, so the panel is there again without another tap.
    ASSERT_NE(page->detailPanel(), nullptr);
    click(page->detailPanel()->actionButton("Close"));
    EXPECT_TRUE(page->isEmptyPanelShown());
    EXPECT_FALSE(page->selectedEquipment().has_value());
}

// One record with empty fields serves both halves: the cells of the table, then a tap after the
// page has been narrowed.
TEST_F(EMEquipmentsTest, ANarrowTapOpensTheFullPageAndTheTableShowsItsCells) {
    grantAll();
    backend->setReplyForProcedure(
        kList, StandinReply::success("[" +
                                     equipmentRow(8, "Belt Sealer",
                                                  R"(,"Model":"","Serial":"","LocationName":"Plant","RoomName":"Pack")") +
                                     "]"));
    storeMode("table");
    EMEquipments* page = openPage(1000);
    ASSERT_TRUE(waitUntil([&] { return page->isTableShown() && !page->isSkeletonShown(); }));
    const QList<EmEquipmentTableRow*> rows = page->tableView()->boundWidgets<EmEquipmentTableRow>();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0]->nameText(), "Belt Sealer");
    // An empty serial shows a dash as its placeholder, while an empty brand or model leaves its
    // cell blank.
    EXPECT_EQ(rows[0]->serialText(), "—");
    EXPECT_TRUE(rows[0]->serialIsPlaceholder());
    EXPECT_EQ(rows[0]->brandText(), "");
    EXPECT_EQ(rows[0]->modelText(), "");
    EXPECT_EQ(rows[0]->placeText(), "Plant  ·  Pack");

    backend->queueReplyForProcedure(kById, StandinReply::success("[" + equipmentRow(8, "Belt Sealer") + "]"));
    // At 500 the table gives way to the list, so the tap goes to a row of listView(). There is no
    // room for a panel, and the shell opens the view page instead.
    page->resize(500, 720);
    click(page->listView()->rowWidget(0));
    ASSERT_TRUE(waitUntil([] { return currentKind() == PageKinds::EmEquipmentView; }));
    EXPECT_EQ(page->detailPanel(), nullptr);
}

} // namespace
} // namespace qv::test
