#include "core/logging/app_log_notifier.h"
#include "core/logging/app_logger.h"
#include "em_place_panels_fixture.h"
#include "features/equipment_maintenance/presentation/em_equipment_view.h"
#include "features/equipment_maintenance/presentation/em_location_edit.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_add.h"
#include "features/equipment_maintenance/presentation/em_work_order_create.h"
#include "features/equipment_maintenance/widgets/em_work_order_status.h"
#include "support/qt_warning_check.h"
#include "widgets/navigation/navigator.h"

#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>
#include <string_view>

namespace qv::test {
namespace {

using Lines = QList<EmDetailLine>;

// Adds the two steps nearly every test here starts with: set the three families' replies, then
// open the panel. The order matters, because the sections begin to load as soon as the panel is
// opened.
class EmLocationDetailPanelTest : public EmPlacePanelsTest {
protected:
    // The stand-in answers the families of location 9 with these rows.
    void serveLocation(const QStringList& rooms, const QString& workOrders = QStringLiteral("[]"),
                       const QString& schedules = QStringLiteral("[]")) {
        // These are standing replies, which answer later calls too until they are replaced, unlike
        // the queued ones that serve a single call. A test that wants one family to differ sets
        // its reply after this helper, since the defaults here would overwrite it.
        backend->setReplyForProcedure(kRoomList, StandinReply::success(listOf(rooms)));
        backend->setReplyForProcedure(kWorkOrders, StandinReply::success(workOrders));
        backend->setReplyForProcedure(kSchedules, StandinReply::success(schedules));
    }
    // Returns null when no panel opened, so callers assert on it first. The outcome of the wait is
    // not passed on: if a section is still loading after 30 seconds, the panel is returned all the
    // same and the test's own expectations show it.
    EmLocationDetailPanel* openSettled(const EmLocationModel& location = coldStoreB(),
                                       const PageDescriptor& returnPage = {}) {
        EmLocationDetailPanel* p = openLocation(location, returnPage);
        if (p) {
            waitUntil([&] { return sectionsSettled(p); }, std::chrono::seconds(30));
        }
        return p;
    }
};

// With the code cleared, the detail lines must skip the code altogether and not show an empty
// value. The four lines expected below are those that still have a text.
TEST_F(EmLocationDetailPanelTest, DetailsLeaveOutEmptyFieldsAndTheGalleryWithoutImages) {
    serveLocation({});
    EmLocationModel location = coldStoreB();
    location.code.clear();
    EmLocationDetailPanel* p = openSettled(location);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->gallery(), nullptr);
    EXPECT_EQ(p->detailLines(), (Lines{{"Name", "Cold Store B"},
                                       {"Description", "Second cold store"},
                                       {"Created By", "ana"},
                                       {"Date Created", "2024-05-01"}}));
    EXPECT_EQ(p->sectionTitles(), (QStringList{"Location Details", "Rooms", "Work Orders", "Preventive Maintenance"}));
    EXPECT_EQ(shown<EmLocationView>()->subtitle(), "View Location | Cold Store B");

    // One image is enough to bring up the gallery. The location is opened a second time, so from
    // here p is the new panel and nothing read from the first one may be used.
    location.imageList = QList<EMImageModel>{EMImageModel::empty().copyWith({.uuid = QStringLiteral("i-1")})};
    p = openSettled(location);
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p->gallery(), nullptr);
}

TEST_F(EmLocationDetailPanelTest, RoomsWithEquipmentGetCardsAndTheOthersPosters) {
    serveLocation({roomRow(31, 9, "A", 2), roomRow(32, 9, "B", 0), roomRow(33, 9, "C", 0), roomRow(40, 4, "Elsewhere", 5)});
    backend->setReplyForProcedure(kList, StandinReply::success("[" + equipmentRow(71, "Saw") + "," +
                                                                equipmentRow(72, "Mixer") + "]"));
    EmLocationDetailPanel* p = openSettled();
    ASSERT_NE(p, nullptr);
    EmLocationRoomsSection* rooms = p->roomsSection();
    ASSERT_EQ(rooms->equipmentCards().size(), 1);
    EmRoomEquipmentCard* card = rooms->equipmentCards().first();
    EXPECT_EQ(card->titleText(), "A");
    EXPECT_EQ(card->countText(), "2 equipment");
    EXPECT_EQ(card->viewAllButton()->text(), "View All");
    // A card reads its equipment by itself, after the rooms section has settled, so its row of
    // posters has to be waited for separately.
    ASSERT_TRUE(waitUntil([&] { return card->posterRow() != nullptr; }));
    EXPECT_EQ(card->posterRow()->itemCount(), 2);
    // The card asks for its own room, 31, and for the first page of ten; the location is left at 0
    // in that request.
    EXPECT_EQ(json::parse(requestsFor(kList).last().jsonString),
              json::parse(QStringLiteral(R"({"searchKey":"","selectedLocation":0,"selectedRoom":31,"paging_page":1,"paging_limit":10})")));
    EXPECT_TRUE(rooms->hasOtherRoomsHeader());
    ASSERT_NE(rooms->otherRoomsRow(), nullptr);
    EXPECT_EQ(rooms->otherRoomsRow()->itemCount(), 2);
    // With both groups filled, neither of them may show a text in place of its content.
    EXPECT_TRUE(inlineTexts(rooms).isEmpty());
    const QList<HoverPosterFrame*> posters = postersOf(rooms->otherRoomsRow());
    ASSERT_EQ(posters.size(), 2);
    EXPECT_EQ(posters[0]->data().title, "B");
    EXPECT_EQ(posters[0]->data().kindLabel, "Room");
    EXPECT_EQ(posters[0]->data().details,
              (QList<QPair<QString, QString>>{{"Location", "Cold Store B"}, {"Equipment", "0"}}));
}

// Covers the two one-sided cases: only rooms without equipment leaves a text where the cards would
// be, while only rooms with equipment leaves out the second group together with its header.
TEST_F(EmLocationDetailPanelTest, RoomsAllWithOrAllWithoutEquipment) {
    serveLocation({roomRow(32, 9, "B", 0), roomRow(33, 9, "C", 0)});
    EmLocationDetailPanel* p = openSettled();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->roomsSection()->equipmentCards().isEmpty());
    EXPECT_EQ(inlineTexts(p->roomsSection()), QStringList{"No rooms with equipment at this location"});
    ASSERT_NE(p->roomsSection()->otherRoomsRow(), nullptr);
    EXPECT_EQ(p->roomsSection()->otherRoomsRow()->itemCount(), 2);

    // These rooms carry location 10, so the panel has to be opened with that id as well, or it
    // would filter them out.
    serveLocation({roomRow(31, 10, "A", 2)});
    backend->setReplyForProcedure(kList, StandinReply::success("[]"));
    p = openSettled(coldStoreB(10));
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->roomsSection()->equipmentCards().size(), 1);
    EXPECT_FALSE(p->roomsSection()->hasOtherRoomsHeader());
    EXPECT_EQ(p->roomsSection()->otherRoomsRow(), nullptr);
    EmRoomEquipmentCard* card = p->roomsSection()->equipmentCards().first();
    // The room's count of 2 is what earned it a card, but the card's content comes from the
    // equipment list. That list is empty here, so the card ends its loading with a text although
    // the count says otherwise.
    ASSERT_TRUE(waitUntil([&] { return !card->body()->isLoadingShown(); }));
    EXPECT_EQ(inlineTexts(card), QStringList{"No equipment in this room"});
}

// Fifteen work orders of this location are offered and ten are shown, WO-1 to WO-10 in the order
// they came. Dividers stand only between rows, which makes nine.
TEST_F(EmLocationDetailPanelTest, TenWorkOrdersAtMostWithTheirStatusAccents) {
    QStringList rows;
    const char* statuses[] = {"Completed", "Open", "In Progress", "On Hold", "Closed"};
    // The statuses repeat every five rows: i = 1 gives index 0, Completed; i = 4 gives index 3, On
    // Hold; i = 6 is Completed again. The first four rows therefore cover the four accents checked
    // below.
    for (int i = 1; i <= 15; ++i) {
        // The first arg call fills both places marked %1, the id and the number, because QString
        // replaces every occurrence of the lowest marker. The status then goes into %2.
        rows << QStringLiteral(R"({"id":%1,"work_order_number":"WO-%1","priority_name":"High","assigned_to":"Sam Lee",)"
                               R"("status":"%2","location_id":9})")
                    .arg(i)
                    .arg(QString::fromLatin1(statuses[(i - 1) % 5]));
    }
    rows << QStringLiteral(R"({"id":99,"work_order_number":"WO-elsewhere","location_id":4})");
    serveLocation({}, listOf(rows));
    EmLocationDetailPanel* p = openSettled();
    ASSERT_NE(p, nullptr);
    const QList<ListRow*> shown = p->workOrdersSection()->rows();
    ASSERT_EQ(shown.size(), 10);
    EXPECT_EQ(p->workOrdersSection()->dividerCount(), 9);
    EXPECT_EQ(shown[0]->title(), "WO-1");
    EXPECT_EQ(shown[0]->subtitle(), "High · Sam Lee");
    // Completed has a fixed green of its own, while the other accents are compared with the
    // current theme and so follow it when it changes.
    EXPECT_EQ(shown[0]->accent(), QColor(0x4C, 0xAF, 0x50));
    EXPECT_EQ(shown[1]->accent(), AppTheme::current().colors.error);
    EXPECT_EQ(shown[2]->accent(), AppTheme::current().colors.primary);
    EXPECT_EQ(shown[3]->accent(), AppTheme::current().colors.outline);
    EXPECT_EQ(shown[9]->title(), "WO-10");
    click(shown[1]);
    EXPECT_TRUE(waitUntil([] { return currentKind() == PageKinds::EmWorkOrderView; }));
}

// Schedule 3 has an empty title, so the row falls back to a general one, while schedule 4 keeps
// its own. The line beneath joins recurrence and priority, as in "Weekly · High".
TEST_F(EmLocationDetailPanelTest, SchedulesWithoutATitleAreListedAsPMSchedule) {
    serveLocation({}, QStringLiteral("[]"),
                  QStringLiteral(R"([{"id":3,"title":"","recurrence_type":"Weekly","priority":"High","location_id":9},)"
                                 R"({"id":4,"title":"Coil clean","recurrence_type":"Monthly","priority":"Low","location_id":9}])"));
    EmLocationDetailPanel* p = openSettled();
    ASSERT_NE(p, nullptr);
    const QList<ListRow*> shown = p->schedulesSection()->rows();
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown[0]->title(), "PM Schedule");
    EXPECT_EQ(shown[0]->subtitle(), "Weekly · High");
    EXPECT_EQ(shown[1]->title(), "Coil clean");
    EXPECT_EQ(shown[0]->accent(), AppTheme::current().colors.primary);
    EXPECT_EQ(p->schedulesSection()->dividerCount(), 1);
    click(shown[1]);
    EXPECT_TRUE(waitUntil([] { return currentKind() == PageKinds::EmPMScheduleView; }));
}

// The same reply goes to all three families in each case, so each section must word its own
// outcome. An answer that cannot be parsed counts as a failure just like a refusal, and neither
// may be mistaken for an empty list.
TEST_F(EmLocationDetailPanelTest, EmptyFamiliesShowTheEmptyTextsAndFailedOnesTheFailures) {
    struct Case {
        const char* what;
        qint64 location;
        StandinReply reply;
        QString rooms, workOrders, schedules;
    };
    const Case cases[] = {
        {"none", 11, StandinReply::success("[]"), "No rooms with equipment at this location",
         "No work orders for this location", "No PM schedules for this location"},
        {"refused", 13, StandinReply::failure("SP-500", "Server busy"), "Failed to load rooms",
         "Failed to load work orders", "Failed to load PM schedules"},
        {"unreadable", 12, StandinReply::success("not json"), "Failed to load rooms",
         "Failed to load work orders", "Failed to load PM schedules"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& procedure : {kRoomList, kWorkOrders, kSchedules}) {
            backend->setReplyForProcedure(procedure, c.reply);
        }
        EmLocationDetailPanel* p = openSettled(coldStoreB(c.location));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(inlineTexts(p->roomsSection()), QStringList{c.rooms});
        EXPECT_EQ(p->workOrdersSection()->messageText(), c.workOrders);
        EXPECT_EQ(p->schedulesSection()->messageText(), c.schedules);
        EXPECT_TRUE(p->workOrdersSection()->rows().isEmpty());
        // A failed section reports inside itself, where its retry button is. No toast may be
        // raised as well.
        EXPECT_TRUE(snackTexts().isEmpty());
    }

    // Each failed family is read again from its own failure.
    EmLocationDetailPanel* p = openSettled(coldStoreB(12));
    ASSERT_NE(p, nullptr);
    // The panel above was opened while the unreadable reply of the last case was still in force,
    // so all three sections failed. The replies turn good only now, which means the empty texts
    // awaited below can come only from the retries.
    for (const QString& procedure : {kRoomList, kWorkOrders, kSchedules}) {
        backend->setReplyForProcedure(procedure, StandinReply::success("[]"));
    }
    const QList<QPushButton*> retries = p->findChildren<QPushButton*>("emInlineErrorRetry");
    // One button for each failed section; a single button for the whole panel would not let the
    // families be read again one by one.
    ASSERT_EQ(retries.size(), 3);
    if (const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !folder.isEmpty()) {
        root->grab().save(folder + QStringLiteral("/em_location_panel_failed.png"));
    }
    for (QPushButton* retry : retries) {
        click(retry);
    }
    // The three reloads finish independently, so the wait is for all the texts together and not
    // for one section after another.
    EXPECT_TRUE(waitUntil([&] {
        return inlineTexts(p->roomsSection()) == QStringList{"No rooms with equipment at this location"} &&
               p->workOrdersSection()->messageText() == "No work orders for this location" &&
               p->schedulesSection()->messageText() == "No PM schedules for this location";
    }));
}

// "Try again" low in the panel reloads its section where the user is: the view does not follow the
// focus away when the pressed button goes with the failure it stood under.
TEST_F(EmLocationDetailPanelTest, TryingAgainLowInThePanelKeepsTheViewWhereItIs) {
    // Each pass fails both lower sections but retries only one of them, and each uses a location
    // id of its own.
    for (const char* section : {"work orders", "schedules"}) {
        SCOPED_TRACE(section);
        const bool workOrders = std::string_view(section) == "work orders";
        serveLocation({roomRow(31, 14, "Aisle A", 2), roomRow(32, 14, "Aisle B", 3), roomRow(33, 14, "Dock", 0)});
        // Has to follow serveLocation, which has just set both of these families to an empty
        // success.
        backend->setReplyForProcedure(kWorkOrders, StandinReply::failure("SP-500", "Server busy"));
        backend->setReplyForProcedure(kSchedules, StandinReply::failure("SP-500", "Server busy"));
        // The window is kept low so that the panel's content is taller than its view. Without
        // something to scroll, the test would prove nothing, which is why the bar's maximum is
        // asserted to be above 0 further down.
        root->resize(1280, 720);
        // Keyboard focus only takes effect in the active window, and this test depends on where
        // the focus goes, so the activation is requested here and waited for before the button is
        // touched.
        root->activateWindow();
        EmLocationDetailPanel* p = openSettled(coldStoreB(workOrders ? 14 : 15));
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(waitUntil([&] { return root->isActiveWindow(); }));
        EmPanelListSection* failed = workOrders ? p->workOrdersSection() : p->schedulesSection();
        auto* scroll = p->findChild<QScrollArea*>();
        ASSERT_NE(scroll, nullptr);
        QScrollBar* bar = scroll->verticalScrollBar();
        settle();
        ASSERT_GT(bar->maximum(), 0);
        // Scrolls to the very end, where the lower sections are, and remembers the position that
        // the reload has to keep.
        bar->setValue(bar->maximum());
        const int place = bar->value();
        auto* retry = failed->findChild<QPushButton*>("emInlineErrorRetry");
        ASSERT_NE(retry, nullptr);
        ASSERT_TRUE(retry->visibleRegion().boundingRect().isValid()) << "the button is in view";

        // The held reply freezes the section in its loading state. Without it the spinner could be
        // gone before the scroll position was measured.
        backend->setReplyForProcedure(workOrders ? kWorkOrders : kSchedules, StandinReply::success("[]").held());
        // The button must own the focus when it disappears. Qt then passes the focus on to another
        // widget, and a scroll area tends to scroll to whatever receives it; that is the jump this
        // test guards against.
        retry->setFocus(Qt::MouseFocusReason);
        click(retry);
        ASSERT_TRUE(waitUntil([&] { return failed->isLoadingShown(); }));
        settle();
        // The spinner is shorter than the failure: the view keeps its place as far as the page reaches.
        EXPECT_EQ(bar->value(), std::min(place, bar->maximum()));
        EXPECT_TRUE(failed->visibleRegion().boundingRect().isValid()) << "the section is in view";
        // Taken afresh because the shorter spinner may have pulled the view up. For example, a
        // place of 400 with a maximum that shrank to 360 leaves the bar at 360, and the second
        // comparison has to start from there.
        const int reloading = bar->value();
        ASSERT_TRUE(waitUntil([&] {
            backend->releaseHeld();
            return !failed->isLoadingShown();
        }));
        settle();
        EXPECT_EQ(bar->value(), std::min(reloading, bar->maximum()));
        EXPECT_FALSE(failed->visibleRegion().isEmpty());
        EXPECT_EQ(failed->messageText(), workOrders ? "No work orders for this location" : "No PM schedules for this location");
        if (const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !folder.isEmpty()) {
            root->grab().save(folder + QStringLiteral("/em_location_panel_retried_%1.png").arg(workOrders ? "wo" : "pm"));
        }
    }
}

// Each case pairs a set of rights with a way of hosting the panel. The order of the buttons is
// part of the expectation, since whole lists are compared.
TEST_F(EmLocationDetailPanelTest, TheActionBarFollowsTheRightsAndTheHost) {
    struct Case {
        const char* who;
        bool edit, remove, embedded, withClose;
        QStringList labels;
    };
    // The first button reads Close only when the panel is embedded and also has a close action;
    // with either one missing it is Back. Edit and Delete follow their own rights independently,
    // so "delete only" still shows Delete without Edit.
    const Case cases[] = {
        {"all rights, beside the list", true, true, true, true, {"Close", "Edit", "Work Order", "PM Schedule", "Delete"}},
        {"embedded without a close action", true, true, true, false, {"Back", "Edit", "Work Order", "PM Schedule", "Delete"}},
        {"full page with a close action", true, false, false, true, {"Back", "Edit", "Work Order", "PM Schedule"}},
        {"no edit or delete right", false, false, true, true, {"Close", "Work Order", "PM Schedule"}},
        {"delete only", false, true, false, false, {"Back", "Work Order", "PM Schedule", "Delete"}},
    };
    serveLocation({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        // Rights from the previous case would otherwise stay in the cache and keep buttons visible
        // that this case expects to be gone.
        box(kBoxUserAccessCache).clear();
        // The three flags are the create, edit and delete rights, in that order. Create is granted
        // throughout and only the other two vary.
        grant(QStringLiteral("EQM_EM_LOCATION_MANAGE"), true, c.edit, c.remove);
        grantCreatePages();
        int closed = 0;
        std::function<void()> onClose;
        if (c.withClose) {
            onClose = [&closed] { ++closed; };
        }
        auto* p = new EmLocationDetailPanel(coldStoreB(), EMEquipments::descriptor(), onClose, c.embedded);
        // Hands the panel to the fixture's holder, which destroys the one from the case before.
        // The panel is shown by itself here, without a page around it.
        loose.reset(p);
        p->resize(700, 800);
        p->show();
        // Read without waiting for the sections, because the bar depends on the rights and the
        // host and not on the loaded rows.
        EXPECT_EQ(p->actionLabels(), c.labels);
        if (c.labels.first() == "Close") {
            click(p->actionButton("Close"));
            EXPECT_EQ(closed, 1);
        }
        // The lookup gives null for a button that is not there, so the colours are checked just in
        // the cases that show Delete.
        if (ActionBtn* remove = p->actionButton("Delete")) {
            EXPECT_EQ(remove->backgroundColor(), AppTheme::current().colors.error);
            EXPECT_EQ(remove->foregroundColor(), AppTheme::current().colors.onError);
        }
    }
    // The last panel is released here, while the rest of the test environment is still in place.
    loose.reset();
}

// "Work Order" and "PM Schedule" open pages that create: each shows only with that create right.
TEST_F(EmLocationDetailPanelTest, TheCreateButtonsFollowTheirOwnCreateRights) {
    struct Case {
        const char* who;
        bool workOrder, schedule;
        QStringList labels;
    };
    const Case cases[] = {
        {"view rights only", false, false, {"Close"}},
        {"work orders", true, false, {"Close", "Work Order"}},
        {"schedules", false, true, {"Close", "PM Schedule"}},
        {"both", true, true, {"Close", "Work Order", "PM Schedule"}},
    };
    serveLocation({});
    backend->setReplyForProcedure(kRoomList, StandinReply::success("[]"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        // Starts each case from an empty cache, so that a create right from one case cannot show
        // its button in the next.
        box(kBoxUserAccessCache).clear();
        // No edit or delete right for either place, so those buttons stay away and one list of
        // labels fits the location panel and the room panel alike.
        grant(QStringLiteral("EQM_EM_LOCATION_MANAGE"), false, false, false);
        grant(QStringLiteral("EQM_EM_ROOMS_MANAGE"), false, false, false);
        // Only the create flag varies. Edit and delete stay granted, which shows that they do not
        // bring up a button that leads to a create page.
        grant(QStringLiteral("EQM_WORK_ORDER_MANAGE"), c.workOrder, true, true);
        grant(QStringLiteral("EQM_PM_SCHEDULE_MANAGE"), c.schedule, true, true);
        // Both panels share a base class and must apply the same rule. They are embedded and have
        // a close action, hence the leading Close in every list, and the array frees them at the
        // end of each case.
        std::unique_ptr<EmPlaceDetailPanel> panels[] = {
            std::make_unique<EmLocationDetailPanel>(coldStoreB(), PageDescriptor(), [] {}, true),
            std::make_unique<EmRoomDetailPanel>(freezerRoom(), PageDescriptor(), [] {}, true)};
        for (const auto& panel : panels) {
            EXPECT_EQ(panel->actionLabels(), c.labels);
        }
    }
}

TEST_F(EmLocationDetailPanelTest, BackEditAndTheCreatePagesCarryTheLocation) {
    grantAll();
    grantCreatePages();
    serveLocation({});
    EmLocationDetailPanel* p = openSettled(coldStoreB(), EMEquipments::descriptor());
    ASSERT_NE(p, nullptr);
    // Only the location's id and name are filled in. A zero id with an empty name marks a part
    // that is left open.
    EXPECT_EQ(pmSchedulePreset(p), (EmAssetValues{0, QString(), 9, QStringLiteral("Cold Store B"), 0, QString()}));
    ASSERT_TRUE(waitUntil([&] { return shown<EmLocationView>() != nullptr; }));

    click(p->actionButton("Work Order"));
    EXPECT_TRUE(waitUntil([&] { return topRoute() == "EmWorkOrderCreate"; }));
    // The location is preset (shown locked), the room and equipment are left to choose.
    const EmWorkOrderCreate* create = shown<EmWorkOrderCreate>();
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->preset(), (EmAssetValues{0, QString(), 9, QStringLiteral("Cold Store B"), 0, QString()}));
    // The create page lies on top of the location's view, so popping it brings the same panel
    // back, and p can still be used for the Edit press that follows.
    ASSERT_TRUE(root->navigator().pop());
    ASSERT_TRUE(waitUntil([&] { return shown<EmLocationView>() != nullptr; }));

    // Edit passes the panel's return page along, so the edit page's back arrow goes to the
    // equipments page and not to this panel. After that the panel has to be opened again.
    click(p->actionButton("Edit"));
    EmLocationEdit* edit = shown<EmLocationEdit>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->location().name, "Cold Store B");
    // Its back arrow leads to the panel's page to return to.
    ASSERT_NE(edit->backButton(), nullptr);
    click(edit->backButton());
    ASSERT_TRUE(waitUntil([] { return currentKind() == PageKinds::EMEquipments; }));

    // Opened without a page to return to, Back falls back to the location list.
    p = openSettled(coldStoreB());
    ASSERT_NE(p, nullptr);
    click(p->actionButton("Back"));
    EXPECT_TRUE(waitUntil([] { return currentKind() == PageKinds::EmLocationManage; }));
}

// Goes through the delete in order: cancelled, refused by the back end, accepted, and accepted
// without a page to return to. The queued replies are consumed one per confirmed delete, so the
// steps cannot be swapped.
TEST_F(EmLocationDetailPanelTest, DeleteAsksThenReturnsOrShowsTheRefusal) {
    grantAll();
    serveLocation({});
    EmLocationDetailPanel* p = openSettled(coldStoreB(), EMEquipments::descriptor());
    ASSERT_NE(p, nullptr);
    // Becomes null if the panel is destroyed, which is how the test can tell that a refused delete
    // left the very same panel standing.
    const QPointer<EmLocationDetailPanel> alive(p);
    click(p->actionButton("Delete"));
    DialogPopup* question = topDialog();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->title(), "Delete Location");
    EXPECT_EQ(question->message(), R"(Are you sure you want to delete "Cold Store B"? This cannot be undone.)");
    EXPECT_EQ(question->actionLabels(), (QStringList{"Delete", "Cancel"}));
    question->press("Cancel");
    ASSERT_TRUE(waitUntil([&] { return topDialog() == nullptr; }));
    // The question comes before any request, so cancelling must leave the back end untouched.
    EXPECT_TRUE(requestsFor(kLocationDelete).isEmpty());

    backend->queueReplyForProcedure(kLocationDelete, StandinReply::failure("SP-547", "in use"));
    click(p->actionButton("Delete"));
    ASSERT_NE(topDialog(), nullptr);
    topDialog()->press("Delete");
    // The toast shows the back end's own words for a refusal, and it has to be the only one.
    ASSERT_TRUE(waitUntil([&] { return snackTexts() == QStringList{"in use"}; }));
    ASSERT_TRUE(alive);
    EXPECT_EQ(shown<EmLocationView>()->panel(), p);

    backend->queueReplyForProcedure(kLocationDelete, StandinReply::success("[]"));
    click(p->actionButton("Delete"));
    ASSERT_NE(topDialog(), nullptr);
    topDialog()->press("Delete");
    // Tests for the presence of the text and not for an exact list, because the toast of the
    // refusal may still be among them.
    ASSERT_TRUE(waitUntil([&] { return snackTexts().contains("Location deleted."); }));
    // Two requests for three questions: the refused one and the accepted one, none for the
    // cancelled one.
    ASSERT_EQ(requestsFor(kLocationDelete).size(), 2);
    EXPECT_TRUE(waitUntil([] { return currentKind() == PageKinds::EMEquipments; }));

    // Without a page to return to, a delete shows a new location list.
    p = openSettled(coldStoreB());
    ASSERT_NE(p, nullptr);
    backend->queueReplyForProcedure(kLocationDelete, StandinReply::success("[]"));
    click(p->actionButton("Delete"));
    ASSERT_NE(topDialog(), nullptr);
    topDialog()->press("Delete");
    EXPECT_TRUE(waitUntil([] { return currentKind() == PageKinds::EmLocationManage; }));
}

// A poster does not open the room from the row it was built with; it reads the room by id first.
// The three taps cover a refusal, a success without a row, and a good answer.
TEST_F(EmLocationDetailPanelTest, APosterOpensItsRoomReadAgainAndAFaultyReReadOpensNothing) {
    serveLocation({roomRow(32, 9, "B", 0)});
    EmLocationDetailPanel* p = openSettled(coldStoreB(), EMEquipments::descriptor());
    ASSERT_NE(p, nullptr);
    const QList<HoverPosterFrame*> posters = postersOf(p->roomsSection()->otherRoomsRow());
    ASSERT_EQ(posters.size(), 1);
    // Looks the poster up anew for each tap and calls its action directly, so no mouse movement or
    // hover timing is involved.
    const auto tapPoster = [&] { postersOf(p->roomsSection()->otherRoomsRow()).first()->data().onTap(); };

    // Refused: nothing opens and nothing is said.
    backend->queueReplyForProcedure(kRoomById, StandinReply::failure("SP-404", "No such record."));
    tapPoster();
    // The overlay is also hidden before the read starts, so its absence alone proves nothing. Only
    // together with the counted request does it mean that the read has ended.
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kRoomById).size() == 1 && overlayHidden(); }));
    EXPECT_EQ(requestsFor(kRoomById).first().jsonString, R"({"ID":32})");
    // Gives a late page change the chance to happen, so that the check for the unchanged page
    // means something.
    settle();
    EXPECT_EQ(currentKind(), PageKinds::EmLocationView);
    EXPECT_TRUE(snackTexts().isEmpty());

    // A success without a row: the overlay goes, then the fault is logged; nothing opens.
    {
        // The fault is expected to print a console warning as well, and the guard declares it as
        // intended for the length of this block.
        ExpectQtWarning consoleLine(QStringLiteral("Uncaught error"));
        // Uncaught errors reach the app log only through this handler, so it must be installed
        // before the tap.
        AppLogger::installZoneHandler();
        const auto logged = AppLogNotifier::instance().entries().size();
        backend->queueReplyForProcedure(kRoomById, StandinReply::success("[]"));
        tapPoster();
        ASSERT_TRUE(waitUntil([&] { return AppLogNotifier::instance().entries().size() > logged; }));
        EXPECT_TRUE(overlayHidden());
        // The newest entry is at the front of the log, so after the count has grown this is the
        // one that the tap produced.
        EXPECT_TRUE(AppLogNotifier::instance().entries().front().toLogLine().contains("[ERROR  ] [Zone]"))
            << AppLogNotifier::instance().entries().front().toLogLine().toStdString();
        settle();
        EXPECT_EQ(currentKind(), PageKinds::EmLocationView);
        // The logger and the error handler are global. Both are put back so that the rest of this
        // test and later ones do not run with them.
        AppLogger::resetInstanceForTesting();
        setUncaughtErrorHandler({});
    }

    backend->queueReplyForProcedure(kRoomById, StandinReply::success(listOf({roomRow(32, 9, "B read again", 0)})));
    tapPoster();
    EmRoomView* room = shown<EmRoomView>();
    ASSERT_NE(room, nullptr);
    // The title comes from the fresh read: the list said "B", the answer by id says "B read
    // again".
    EXPECT_EQ(room->subtitle(), "View Room | B read again");
    EXPECT_TRUE(overlayHidden());
}

// Both ways out of an equipment card read their target again by id before opening it: a poster its
// equipment, View All the room.
TEST_F(EmLocationDetailPanelTest, ViewAllOpensTheRoomAndAnEquipmentPosterItsEquipment) {
    serveLocation({roomRow(31, 9, "A", 1)});
    backend->setReplyForProcedure(kList, StandinReply::success("[" + equipmentRow(71, "Saw", R"(,"Model":"S2")") + "]"));
    EmLocationDetailPanel* p = openSettled(coldStoreB(), EMEquipments::descriptor());
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->roomsSection()->equipmentCards().size(), 1);
    EmRoomEquipmentCard* card = p->roomsSection()->equipmentCards().first();
    ASSERT_TRUE(waitUntil([&] { return card->posterRow() != nullptr; }));
    const QList<HoverPosterFrame*> posters = postersOf(card->posterRow());
    ASSERT_EQ(posters.size(), 1);
    // The model added to the equipment row becomes the poster's subtitle.
    EXPECT_EQ(posters[0]->data().subtitle, std::optional<QString>(QStringLiteral("S2")));
    EXPECT_EQ(posters[0]->data().kindLabel, "Equipment");

    backend->setReplyForProcedure(kById, StandinReply::success("[" + equipmentRow(71, "Saw read again") + "]"));
    posters[0]->data().onTap();
    EmEquipmentView* equipment = shown<EmEquipmentView>();
    ASSERT_NE(equipment, nullptr);
    EXPECT_EQ(requestsFor(kById).last().jsonString, R"({"ID":71})");

    // The tap above has led to the equipment page, so the location is opened again to get a live
    // panel and card for the second half.
    p = openSettled(coldStoreB(), EMEquipments::descriptor());
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->roomsSection()->equipmentCards().size(), 1);
    backend->queueReplyForProcedure(kRoomById, StandinReply::success(listOf({roomRow(31, 9, "A", 1)})));
    click(p->roomsSection()->equipmentCards().first()->viewAllButton());
    EmRoomView* room = shown<EmRoomView>();
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->subtitle(), "View Room | A");
}

// Pictures of the demo's Main Plant and one of its rooms, narrow and wide, to look at.
TEST_F(EmLocationDetailPanelTest, ScreenshotsOfTheDemoLocationAndRoom) {
    // Writes files and mostly checks nothing, so it runs only when a folder is named and reports
    // itself as skipped otherwise.
    const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR");
    if (folder.isEmpty()) {
        GTEST_SKIP() << "set QV_SCREENSHOT_DIR to write them";
    }
    grantAll();
    EmLocationModel plant = coldStoreB();
    plant.id = 1;
    plant.name = QStringLiteral("Main Plant");
    plant.code = QStringLiteral("MP");
    EmLocationDetailPanel* p = openSettled(plant, EMEquipments::descriptor());
    ASSERT_NE(p, nullptr);
    // Settled sections do not imply loaded cards, since each card reads its equipment afterwards.
    // Without this wait the pictures could show spinners.
    ASSERT_TRUE(waitUntil([&] {
        const auto cards = p->roomsSection()->equipmentCards();
        return std::all_of(cards.begin(), cards.end(), [](auto* c) { return !c->body()->isLoadingShown(); });
    }));
    for (int width : {600, 1280}) {
        root->resize(width, 900);
        settle();
        root->grab().save(QStringLiteral("%1/em_location_panel_%2.png").arg(folder).arg(width));
        p->findChild<QScrollArea*>()->verticalScrollBar()->setValue(p->findChild<QScrollArea*>()->verticalScrollBar()->maximum());
        settle();
        root->grab().save(QStringLiteral("%1/em_location_panel_%2_end.png").arg(folder).arg(width));
        // Back to the top, so that the first picture at the next width starts there and not at the
        // end of the page.
        p->findChild<QScrollArea*>()->verticalScrollBar()->setValue(0);
    }
    const QList<HoverPosterFrame*> posters = postersOf(p->roomsSection()->equipmentCards().last()->posterRow());
    if (!posters.isEmpty()) {
        // Moves the mouse for real, since the hover card opens only after the pointer has rested
        // on the poster. The picture is taken after at most four seconds, whether or not the card
        // has opened.
        QTest::mouseMove(posters.first(), posters.first()->rect().center());
        waitUntil([&] { return posters.first()->isCardOpen(); }, std::chrono::seconds(4));
        root->grab().save(QStringLiteral("%1/em_location_panel_card.png").arg(folder));
    }
    backend->setReplyForProcedure(kList, StandinReply::success("[" + equipmentRow(71, "Saw") + "]"));
    EmRoomModel room = freezerRoom();
    EmRoomDetailPanel* r = nullptr;
    // Starts the page change without waiting for its end. The panel is picked up from the view
    // once that shows, and r stays null if it does not.
    spawn(selectedAppDrawerMenu().moveToWidget(emRoomViewPage({}, room)));
    if (EmRoomView* view = shown<EmRoomView>()) {
        r = view->panel();
    }
    ASSERT_NE(r, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !r->equipmentsSection()->isLoadingShown(); }));
    for (int width : {600, 1280}) {
        root->resize(width, 800);
        settle();
        root->grab().save(QStringLiteral("%1/em_room_panel_%2.png").arg(folder).arg(width));
    }
}

// A view built without a location must cope with having no panel, and it asks for no space in a
// layout.
TEST_F(EmLocationDetailPanelTest, TheViewWithoutALocationIsEmpty) {
    EmLocationView empty;
    EXPECT_EQ(empty.panel(), nullptr);
    EXPECT_EQ(empty.sizeHint(), QSize(0, 0));
}

// Resizes the window in four states: hover card open, the same widths once more, delete question
// open, and everything loaded. The same panel must live through all of them, since its pending
// reads and its open question belong to it.
TEST_F(EmLocationDetailPanelTest, ResizingWithARepliesPendingOrTheQuestionOpenBreaksNothing) {
    grantAll();
    DrivenClock timers; // the posters' waits
    backend->setReplyForProcedure(kRoomList, StandinReply::success(listOf({roomRow(31, 9, "A", 2), roomRow(32, 9, "B", 0)})));
    // Held for most of the test, so that one section is still waiting for its answer while the
    // window changes.
    backend->setReplyForProcedure(kWorkOrders, StandinReply::success("[]").held());
    // Opened without the settling helper, which would wait its full 30 seconds for the held work
    // orders. Only the rooms section is awaited, because the poster comes from there.
    EmLocationDetailPanel* p = openLocation(coldStoreB());
    ASSERT_NE(p, nullptr);
    const QPointer<EmLocationDetailPanel> alive(p);
    ASSERT_TRUE(waitUntil([&] { return !p->roomsSection()->isLoadingShown(); }));
    const QList<HoverPosterFrame*> posters = postersOf(p->roomsSection()->otherRoomsRow());
    ASSERT_EQ(posters.size(), 1);
    const QPointer<HoverPosterFrame> poster(posters.first());
    // Lets the pointer rest on the poster and moves the driven timers on, so the card opens
    // without a real wait.
    restOn(poster, timers);
    ASSERT_TRUE(poster->isCardOpen());
    // Goes from narrow to wide and back to narrow, so the layout is changed in both directions.
    for (int width : {600, 900, 1280, 600}) {
        root->resize(width, 720);
        settle();
    }
    ASSERT_TRUE(alive);
    for (int width : {600, 900, 1280, 600}) {
        root->resize(width, 720);
        settle();
    }
    ASSERT_TRUE(alive);
    // Still loading after two rounds of widths: the resizing neither dropped the pending read nor
    // finished it.
    EXPECT_TRUE(p->workOrdersSection()->isLoadingShown());
    click(p->actionButton("Delete"));
    ASSERT_NE(topDialog(), nullptr);
    for (int width : {1280, 600, 900}) {
        root->resize(width, 720);
        settle();
    }
    ASSERT_TRUE(alive);
    topDialog()->press("Cancel");
    backend->releaseHeld();
    // The pointer is tested before it is used, since the panel could disappear while the events
    // are being handled.
    ASSERT_TRUE(waitUntil([&] { return alive && sectionsSettled(alive); }));
    for (int width : {600, 1280}) {
        root->resize(width, 720);
        settle();
    }
    EXPECT_TRUE(alive);
}

} // namespace
} // namespace qv::test
