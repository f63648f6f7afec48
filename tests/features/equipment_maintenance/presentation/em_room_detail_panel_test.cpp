/*
 * Drives the detail panel of a room and checks what it shows and where its buttons lead. The tests
 * script the equipment list, open the panel, wait until its equipment section has stopped loading,
 * and then read texts, posters and the requests sent. Others follow the actions through to the
 * edit page, the schedule preset and the delete question. The last test holds the list's reply
 * back on purpose, to resize the window while the section is still loading.
 */
#include "em_place_panels_fixture.h"
#include "features/equipment_maintenance/presentation/em_equipment_view.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_add.h"
#include "features/equipment_maintenance/presentation/em_room_edit.h"
#include "widgets/navigation/navigator.h"

#include <QToolButton>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Lines = QList<EmDetailLine>;

// Adds only the settled opening to the shared fixture, since most tests here compare texts that
// are not final until the list has answered.
class EmRoomDetailPanelTest : public EmPlacePanelsTest {
protected:
    // Gives null when the panel does not open. The result of the wait is not checked, so a section
    // that never settles shows up in the caller's own comparisons.
    EmRoomDetailPanel* openSettled(const EmRoomModel& room = freezerRoom(), const PageDescriptor& returnPage = {}) {
        EmRoomDetailPanel* p = openRoom(room, returnPage);
        if (p) {
            waitUntil([&] { return !p->equipmentsSection()->isLoadingShown(); }, std::chrono::seconds(30));
        }
        return p;
    }
};

TEST_F(EmRoomDetailPanelTest, DetailsLeaveOutTheDayWithoutACreationDateAndAnEmptyLocation) {
    backend->setReplyForProcedure(kList, StandinReply::success("[]"));
    EmRoomDetailPanel* p = openSettled();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(shown<EmRoomView>()->subtitle(), "View Room | Freezer 2");
    EXPECT_EQ(p->gallery(), nullptr);
    // Compared as a whole list, so an extra line or a changed order fails too. The date appears as
    // the day alone, without a time.
    EXPECT_EQ(p->detailLines(), (Lines{{"Name", "Freezer 2"},
                                       {"Location", "Cold Store B"},
                                       {"Description", "Minus twenty"},
                                       {"Created By", "ana"},
                                       {"Date Created", "2024-06-02"}}));
    EXPECT_EQ(p->sectionTitles(), (QStringList{"Room Details", "Equipments"}));

    EmRoomModel room = freezerRoom();
    // With both values gone, the five lines above shrink to three: the lines are left out
    // entirely, not shown with an empty value.
    room.createdDate.reset();
    room.locationName.clear();
    p = openSettled(room);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->detailLines(),
              (Lines{{"Name", "Freezer 2"}, {"Description", "Minus twenty"}, {"Created By", "ana"}}));
}

TEST_F(EmRoomDetailPanelTest, AllTheRoomsEquipmentShowAsPostersOrTheEmptyText) {
    backend->setReplyForProcedure(kList, StandinReply::success("[]"));
    EmRoomDetailPanel* p = openSettled();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->equipmentsSection()->posterRow(), nullptr);
    EXPECT_EQ(p->equipmentsSection()->messageText(), "No equipment linked to this room");

    QStringList rows;
    // Ids run from 101 to 114 with the titles "Unit 1" to "Unit 14", so the first poster must be
    // id 101.
    for (int i = 1; i <= 14; ++i) {
        rows << equipmentRow(100 + i, QStringLiteral("Unit %1").arg(i), R"(,"Brand":"Frigo","Serial":"S-1")");
    }
    backend->setReplyForProcedure(kList, StandinReply::success(listOf(rows)));
    // Opened for room 22 instead of 21, so the check of the request below can tell this opening
    // from the first.
    p = openSettled(freezerRoom(22), EMEquipments::descriptor());
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->equipmentsSection()->posterRow(), nullptr);
    EXPECT_EQ(p->equipmentsSection()->posterRow()->itemCount(), 14);
    // The last request belongs to the second opening. Its high limit is what brings all the room's
    // equipment in one reply instead of one page of it.
    const ordered_json asked = json::parse(requestsFor(kList).last().jsonString);
    EXPECT_EQ(asked["selectedRoom"], 22);
    EXPECT_EQ(asked["paging_limit"], 100000);
    // The entry count was checked above; here one poster is enough, since only the first is looked
    // at.
    const QList<HoverPosterFrame*> posters = postersOf(p->equipmentsSection()->posterRow());
    ASSERT_FALSE(posters.isEmpty());
    EXPECT_EQ(posters[0]->data().title, "Unit 1");
    EXPECT_EQ(posters[0]->data().subtitle, std::optional<QString>(QStringLiteral("Frigo")));
    EXPECT_EQ(posters[0]->data().details.first(), (QPair<QString, QString>{"Brand", "Frigo"}));

    // Scripted before the tap, because the tap asks for the equipment by its id before its page
    // shows.
    backend->setReplyForProcedure(kById, StandinReply::success("[" + equipmentRow(101, "Unit 1") + "]"));
    // Calls the poster's action directly, so the test does not depend on where the poster lies in
    // the row.
    posters[0]->data().onTap();
    ASSERT_NE(shown<EmEquipmentView>(), nullptr);
    EXPECT_EQ(requestsFor(kById).last().jsonString, R"({"ID":101})");
}

TEST_F(EmRoomDetailPanelTest, AFailedOrRefusedFamilyShowsItsFailureAndAnEmptyOneTheEmptyText) {
    // The request itself succeeds and only reading the reply fails. The panel is expected to treat
    // that like a refusal.
    backend->setReplyForProcedure(kList, StandinReply::success("not json"));
    EmRoomDetailPanel* p = openSettled();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->equipmentsSection()->messageText(), "Failed to load equipment");
    backend->setReplyForProcedure(kList, StandinReply::failure("SP-500", "busy"));
    // Each opening in this test uses another room id: 21, then 23, then 24. The refusal's own
    // text, "busy", is not what the section shows.
    p = openSettled(freezerRoom(23));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->equipmentsSection()->messageText(), "Failed to load equipment");
    // Read again from the failure.
    backend->setReplyForProcedure(kList, StandinReply::success("[]"));
    // The new reply is already in place, so pressing this button is what turns the failure into
    // the empty text, on the same panel.
    auto* retry = p->equipmentsSection()->findChild<QPushButton*>("emInlineErrorRetry");
    ASSERT_NE(retry, nullptr);
    click(retry);
    EXPECT_TRUE(waitUntil(
        [&] { return p->equipmentsSection()->messageText() == "No equipment linked to this room"; }));
    backend->setReplyForProcedure(kList, StandinReply::success("[]"));
    p = openSettled(freezerRoom(24));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->equipmentsSection()->messageText(), "No equipment linked to this room");
}

TEST_F(EmRoomDetailPanelTest, TheActionsCarryTheRoomAndEditReturnsToIt) {
    // Rights are granted before the panel opens, so that the full row of actions is there to
    // compare.
    grantAll();
    grantCreatePages();
    backend->setReplyForProcedure(kList, StandinReply::success("[]"));
    EmRoomDetailPanel* p = openSettled(freezerRoom(), EMEquipments::descriptor());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->actionLabels(), (QStringList{"Back", "Edit", "Work Order", "PM Schedule", "Delete"}));

    // The room passes on its location and itself, 9 and 21, while the equipment stays 0 and empty
    // because none was chosen.
    EXPECT_EQ(pmSchedulePreset(p),
              (EmAssetValues{0, QString(), 9, QStringLiteral("Cold Store B"), 21, QStringLiteral("Freezer 2")}));
    // The room page has to be showing again before the panel's next button is pressed.
    ASSERT_TRUE(waitUntil([&] { return shown<EmRoomView>() != nullptr; }));

    click(p->actionButton("Edit"));
    EmRoomEdit* edit = shown<EmRoomEdit>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->room().name, "Freezer 2");
    // Its back arrow leads to this room, whose own page to return to is the panel's.
    ASSERT_NE(edit->backButton(), nullptr);
    click(edit->backButton());
    // Waits for the page kind first, so that the page fetched next is the one returned to.
    ASSERT_TRUE(waitUntil([] { return currentKind() == PageKinds::EmRoomView; }));
    EmRoomView* back = shown<EmRoomView>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->subtitle(), "View Room | Freezer 2");
    // The list of equipments was given when the first panel opened. Arriving there shows that the
    // return page survived the trip through the edit page.
    click(back->panel()->actionButton("Back"));
    EXPECT_TRUE(waitUntil([] { return currentKind() == PageKinds::EMEquipments; }));
}

TEST_F(EmRoomDetailPanelTest, WithoutRightsOnlyTheFreeActionsShow) {
    backend->setReplyForProcedure(kList, StandinReply::success("[]"));
    // Only the first of the three flags is set, and the panel must then offer nothing but its
    // closing action.
    grant(QStringLiteral("EQM_EM_ROOMS_MANAGE"), true, false, false);
    int closed = 0;
    // Built directly instead of through a page, to pass in a close callback. The callback refers
    // to the local counter, so the panel must not outlive this test body.
    auto* p = new EmRoomDetailPanel(freezerRoom(), {}, [&] { ++closed; }, true);
    // The fixture's pointer takes ownership, because the panel has no parent to delete it.
    loose.reset(p);
    p->resize(600, 700);
    p->show();
    EXPECT_EQ(p->actionLabels(), (QStringList{"Close"}));
    click(p->actionButton("Close"));
    EXPECT_EQ(closed, 1);
    // Destroys the panel while the counter it refers to still exists.
    loose.reset();
}

TEST_F(EmRoomDetailPanelTest, ARefusedDeleteShowsItsMessageAndAnAcceptedOneLeaves) {
    grantAll();
    backend->setReplyForProcedure(kList, StandinReply::success("[]"));
    EmRoomDetailPanel* p = openSettled();
    ASSERT_NE(p, nullptr);
    // Queued for one request only, so the second delete can get a different answer.
    backend->queueReplyForProcedure(kRoomDelete, StandinReply::failure("SP-547", "has equipment"));
    click(p->actionButton("Delete"));
    ASSERT_NE(topDialog(), nullptr);
    EXPECT_EQ(topDialog()->title(), "Delete Room");
    EXPECT_EQ(topDialog()->message(), R"(Are you sure you want to delete "Freezer 2"? This cannot be undone.)");
    topDialog()->press("Delete");
    // The back end's own text is shown, and it must be the only notice.
    ASSERT_TRUE(waitUntil([&] { return snackTexts() == QStringList{"has equipment"}; }));
    // The same panel is still in place after the refusal, so its delete button can be pressed
    // again below.
    EXPECT_EQ(shown<EmRoomView>()->panel(), p);
    EXPECT_EQ(requestsFor(kRoomDelete).first().jsonString, R"({"ID":21})");

    backend->queueReplyForProcedure(kRoomDelete, StandinReply::success("[]"));
    click(p->actionButton("Delete"));
    ASSERT_NE(topDialog(), nullptr);
    topDialog()->press("Delete");
    // Looks for the text among the notices instead of comparing the whole list, since the earlier
    // refusal may still be in it.
    ASSERT_TRUE(waitUntil([&] { return snackTexts().contains("Room deleted."); }));
    EXPECT_TRUE(waitUntil([] { return currentKind() == PageKinds::EmRoomManage; }));
}

TEST_F(EmRoomDetailPanelTest, ResizingWithAReplyPendingOrTheQuestionOpenBreaksNothing) {
    grantAll();
    // Held, so the section stays in its loading state until releaseHeld() below.
    backend->setReplyForProcedure(kList, StandinReply::success("[" + equipmentRow(71, "Saw") + "]").held());
    // Opened without the settling helper, which would wait here for a reply that is being held
    // back.
    EmRoomDetailPanel* p = openRoom(freezerRoom());
    ASSERT_NE(p, nullptr);
    // Turns null if a resize replaces or deletes the panel, which a plain pointer could not show.
    const QPointer<EmRoomDetailPanel> alive(p);
    for (int width : {600, 900, 1280, 600}) {
        root->resize(width, 720);
        settle();
    }
    ASSERT_TRUE(alive);
    // The resizes must neither end the loading state nor replace the section by a message.
    EXPECT_TRUE(p->equipmentsSection()->isLoadingShown());
    // Leaves the question open across the next round of widths, while the list is still
    // unanswered.
    click(p->actionButton("Delete"));
    ASSERT_NE(topDialog(), nullptr);
    for (int width : {1280, 600, 900}) {
        root->resize(width, 720);
        settle();
    }
    // Cancelled, so no delete request is involved in what follows.
    topDialog()->press("Cancel");
    backend->releaseHeld();
    // Checks the guarded pointer before using it, so a deleted panel makes the wait fail instead
    // of crashing.
    ASSERT_TRUE(waitUntil([&] { return alive && alive->equipmentsSection()->posterRow() != nullptr; }));
    // A last round with the posters in place, which lays out the filled row in a narrow and a wide
    // window.
    for (int width : {600, 1280}) {
        root->resize(width, 720);
        settle();
    }
    EXPECT_TRUE(alive);
}

} // namespace
} // namespace qv::test
