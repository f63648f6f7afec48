#include "work_order_pages_fixture.h"
#include "features/equipment_maintenance/presentation/em_equipment_add.h"
#include "features/equipment_maintenance/presentation/em_equipment_edit.h"
#include "features/equipment_maintenance/presentation/em_equipments.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_add.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_edit.h"
#include "features/equipment_maintenance/presentation/em_room_addnew.h"
#include "features/equipment_maintenance/presentation/em_room_edit.h"
#include "features/equipment_maintenance/presentation/em_work_order_create.h"
#include "features/equipment_maintenance/presentation/em_work_order_edit.h"
#include "features/equipment_maintenance/presentation/pm_schedule_form.h"
#include "features/equipment_maintenance/providers/equipment_location_drp_dwn_list.h"
#include "features/equipment_maintenance/providers/equipment_main.h"
#include "features/equipment_maintenance/widgets/em_context_fields.h"
#include "features/equipment_maintenance/widgets/em_equipment_detail_panel.h"
#include "features/equipment_maintenance/widgets/em_equipment_rows.h"
#include "core/network/api_gateway.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/navigation/navigator.h"

#include <QHash>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace qv::test {
namespace {

using standin::StandinReply;

// Hands every request on to the application's gateway and counts the requests still waiting for
// their answer, so a test can wait until a late answer has been dealt with: the caller resumes as
// the answer is handed over, before the count drops.
class AnswerCounter : public ApiGateway {
public:
    // The wrapped gateway is shared rather than owned alone, as the fixture keeps its own pointer
    // to put it back at the end.
    explicit AnswerCounter(std::shared_ptr<ApiGateway> inner)
        : inner_(std::move(inner)) {}

    QCoro::Task<ApiResult> sendGenericAPIRequest(QString procedure, QString jsonText) override {
        // Both pointers are copied into the coroutine before it suspends. The counter object may
        // be gone by the time the answer arrives, and the code after co_await then still has a
        // live gateway and a live count, without touching any member.
        const std::shared_ptr<ApiGateway> inner = inner_;
        const std::shared_ptr<int> waiting = waiting_;
        ++*waiting;
        ApiResult result = co_await inner->sendGenericAPIRequest(std::move(procedure), std::move(jsonText));
        // Matches the increment above once the inner gateway has answered, just before the result
        // is passed on. Two overlapping requests take the count to 2, and idle() is true again
        // only after both have come back.
        --*waiting;
        co_return result;
    }
    // Passed straight through without counting, so idle() says nothing about these calls.
    QCoro::Task<ApiResult> postJson(ordered_json body, QString url, int iduration) override {
        return inner_->postJson(std::move(body), std::move(url), iduration);
    }
    bool idle() const { return *waiting_ == 0; }

private:
    std::shared_ptr<ApiGateway> inner_;
    // Held by shared pointer because suspended requests hold it as well and may outlive this
    // object.
    std::shared_ptr<int> waiting_ = std::make_shared<int>(0);
};

// The late answer in the location races. "Loading Bay" belongs to no room list the test should end
// up with, so finding it in a drop-down proves that the held reply overwrote the later choice.
const QString kShippingDockRooms =
    QStringLiteral(R"([{"Text":"Loading Bay","Value":"5","ID":"5"},{"Text":"Packaging Room","Value":"6","ID":"6"}])");
// The late answer in the equipment races, given for Cooler 1 and expected to be absent once Blast
// Freezer has been chosen.
const QString kCoolerEquipment = QStringLiteral(R"([{"ID":6,"Name":"Evaporator Fan 1"}])");
// Compared as raw text, so the order of the keys and the paging values matter as well as the room.
const QString kEquipmentOfRoom4 = QStringLiteral(R"({"paging_page":1,"paging_limit":100,"selectedRoom":4})");

// Every maintenance page that offers locations, rooms or equipment, over the stand-in's demo data:
// Main Plant (1: Kill Floor 1, Boning Room 2), Cold Storage (2: Cooler 1 3, Blast Freezer 4 with
// Frozen Block Grinder 3 and Blast Freezer Unit 8), Shipping Dock (3).
class EmAssetDropdownsTest : public WorkOrderPagesTest {
protected:
    static inline const QString kEquipmentInsert = EMEquipmentService::kInsertProcedure;
    static inline const QString kEquipmentUpdate = EMEquipmentService::kUpdateProcedure;

    void SetUp() override {
        WorkOrderPagesTest::SetUp();
        // Read after the base set-up, so that the counter wraps the gateway in use at that point.
        // It is installed before a test opens a page, which lets the pages' requests be counted
        // from the first one.
        application_ = ApiGateway::instance();
        counter_ = std::make_shared<AnswerCounter>(application_);
        ApiGateway::setInstance(counter_);
        // Saves are refused, so the demo data stay as they are and every page stays where it is.
        for (const QString& save :
             {kEquipmentInsert, kEquipmentUpdate, kScheduleInsert, kScheduleUpdate, kWoInsert, kWoUpdate}) {
            backend->setReplyForProcedure(save, StandinReply::failure("SP-1", "Not now"));
        }
        // The cache is emptied first, so the pages find exactly the three access records added
        // below.
        Box& cache = box(kBoxUserAccessCache);
        cache.clear();
        for (const char* code : {"EQM_EM_EQUIPMENT_MANAGE", "EQM_PM_SCHEDULE_MANAGE", "EQM_WORK_ORDER_MANAGE"}) {
            cache.add(BoxValue::record(
                HiveUserMenuAccess{"MGR", QString::fromLatin1(code), "EQM", true, true, true, true, true, false, false}));
        }
    }
    void TearDown() override {
        // Held replies have to go first: while one is held, allAnswered() stays false and the wait
        // would run for its full thirty seconds. The application's gateway comes back last, after
        // the base class has taken its pages and back end down with the counter still in place.
        backend->releaseHeld();
        waitUntilAnswered();
        WorkOrderPagesTest::TearDown();
        ApiGateway::setInstance(application_);
    }

    // Every request sent so far has had its answer handed back.
    bool allAnswered() const { return backend->heldCount() == 0 && counter_->idle(); }
    // Needed before any check that something stayed the same; otherwise the check could pass
    // merely because the late answer had not been handled yet.
    bool waitUntilAnswered() const {
        return waitUntil([&] { return allAnswered(); }, std::chrono::seconds(30));
    }
    QComboBox* combo(const QString& name) const { return visible<QComboBox>(name); }
    // A missing drop-down counts as not holding the text, so this can be polled while a page is
    // still loading or is replacing its drop-down. findText compares the whole entry, case
    // included, so part of a name does not match.
    static bool holds(const QComboBox* box, const QString& text) { return box && box->findText(text) >= 0; }
    // Takes the latest request of the list. Callers first wait until a save has been recorded,
    // since with none there is only a null value to look into.
    static ordered_json bodyOf(const QList<standin::RecordedRequest>& sent) {
        return sent.isEmpty() ? ordered_json() : json::parse(sent.last().jsonString);
    }
    QStringList requestsOf(const QString& procedure) const { return requestTexts(procedure); }

    // A page pushed over the shell, or a page of the shell; waits until its first view is on screen.
    template <typename T> T* push(void (*open)(const QWidget*, const EmAssetValues&), const EmAssetValues& preset) {
        openShell(1400, 900);
        // The page is opened from the shell's current page, so the shell must be up before this
        // call. The preset carries the location, room or equipment the new page starts from.
        open(root->navigator().currentPage(), preset);
        return shown<T>();
    }
    template <typename T> T* inShell(const PageDescriptor& page) {
        openShell(1400, 900);
        return moveTo<T>(page);
    }

    // The ids agree with the demo data, location 1 with room 2, so an edit form finds both entries
    // in its drop-downs. Tests that need a record out of step change a field afterwards.
    static EmEquipmentModel bowlGrinder() {
        EmEquipmentModel e;
        e.id = 1;
        e.name = QStringLiteral("Bowl Grinder");
        e.locationId = 1;
        e.locationName = QStringLiteral("Main Plant");
        e.roomId = 2;
        e.roomName = QStringLiteral("Boning Room");
        e.createdDate = DateTime::fromParts(2024, 3, 1, 8);
        return e;
    }
    // Set in location 1, room 2 and on equipment 1, which is why the edit page is expected to ask
    // for the rooms of 1 and the equipment of 2.
    static EmPMScheduleModel filterSwap() {
        EmPMScheduleModel s = EmPMScheduleModel::empty();
        s.id = 3;
        s.title = QStringLiteral("Filter swap");
        s.summary = QStringLiteral("Swap the intake filter");
        s.estimatedDurationMinutes = 40;
        s.locationID = 1;
        s.locationName = QStringLiteral("Main Plant");
        s.roomID = 2;
        s.roomName = QStringLiteral("Boning Room");
        s.equipmentId = 1;
        s.equipmentName = QStringLiteral("Bowl Grinder");
        s.startDate = DateTime::fromParts(2026, 3, 2, 7);
        return s;
    }

    std::shared_ptr<ApiGateway> application_;
    std::shared_ptr<AnswerCounter> counter_;
};

// The equipment list's rows, in order.
QStringList rowNames(EMEquipments* page) {
    QStringList names;
    // The cast is unchecked and relies on the list view holding a model of equipment records.
    auto* model = static_cast<RecordListModel<EmEquipmentModel>*>(page->listView()->model());
    for (int i = 0; i < model->rowCount(); ++i) {
        names << model->at(i).name;
    }
    return names;
}

// A form that narrows the rooms to one location must not leave that narrowing behind. The test
// chooses Main Plant in the add form, goes back to the list and then opens the edit form for an
// equipment of Cold Storage. Both pages must ask for all rooms again, and the edit form must show
// the rooms of its own location.
TEST_F(EmAssetDropdownsTest, AfterAFormNarrowedTheRoomsTheListAndTheEditFormStartFromAllRooms) {
    openShell(1400, 900);
    spawn(selectedAppDrawerMenu().moveToWidget(EMEquipments::descriptor()));
    EMEquipments* list = shown<EMEquipments>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !list->roomField()->isProgressShown(); }));
    click(list->addButton());
    auto* add = shown<EmEquipmentAdd>();
    ASSERT_NE(add, nullptr);
    ASSERT_TRUE(waitUntil([&] { return holds(combo("locationDropdownCombo"), "Main Plant"); }));
    choose(combo("locationDropdownCombo"), "Main Plant");
    ASSERT_TRUE(waitUntil([&] {
        // Only the first three entries are compared; the check below rules out a room from another
        // location.
        return itemsOf(combo("roomDropdownCombo")).mid(0, 3) == QStringList{"Select a Room", "Kill Floor", "Boning Room"};
    }));
    EXPECT_FALSE(holds(combo("roomDropdownCombo"), "Blast Freezer"));
    ASSERT_TRUE(waitUntilAnswered());
    // Cleared only after all answers are in, so the lists compared below hold just the requests
    // caused by going back.
    backend->clearRequests();

    click(add->backButton());
    ASSERT_TRUE(waitUntil([] { return currentKind() == PageKinds::EMEquipments; }));
    // Looked up again because the list page on screen now need not be the one that was left.
    list = shown<EMEquipments>();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntilAnswered());
    ASSERT_TRUE(waitUntil([&] { return !list->roomField()->isProgressShown(); }));
    // ID 0 asks for the rooms of every location. Exactly one such request is allowed, so a second
    // fetch or one for location 1 fails here.
    EXPECT_EQ(requestsOf(kRooms), QStringList{R"({"ID":"0"})"});
    EXPECT_EQ(requestsOf(kLocations), QStringList{"{}"});
    EXPECT_TRUE(list->roomField()->entryTexts().contains("Blast Freezer"));
    EXPECT_TRUE(list->roomField()->entryTexts().contains("Boning Room"));

    // Edit of a Cold Storage equipment from its panel.
    list->setViewMode(EmViewMode::list);
    // The row number is read from the model, so the rows must have arrived before it is looked up.
    ASSERT_TRUE(waitUntil([&] { return !list->isSkeletonShown() && rowNames(list).contains("Frozen Block Grinder"); }));
    const int row = int(rowNames(list).indexOf("Frozen Block Grinder"));
    list->listView()->scrollToRow(row);
    // The list view recycles its row widgets, so a row has one to click only after it has been
    // scrolled into view.
    ASSERT_TRUE(waitUntil([&] { return list->listView()->rowWidget(row) != nullptr; }));
    click(list->listView()->rowWidget(row));
    ASSERT_TRUE(waitUntil([&] { return list->detailPanel() != nullptr; }));
    ASSERT_TRUE(waitUntilAnswered());
    backend->clearRequests();
    click(list->detailPanel()->actionButton("Edit"));
    auto* edit = shown<EmEquipmentEdit>();
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(waitUntilAnswered());
    ASSERT_TRUE(waitUntil([&] { return holds(combo("roomDropdownCombo"), "Blast Freezer"); }));
    EXPECT_EQ(requestsOf(kRooms), QStringList{R"({"ID":"0"})"});
    EXPECT_EQ(requestsOf(kLocations), QStringList{"{}"});
    EXPECT_EQ(combo("locationDropdownCombo")->currentText(), "Cold Storage");
    EXPECT_EQ(combo("roomDropdownCombo")->currentText(), "Blast Freezer");
    EXPECT_TRUE(holds(combo("roomDropdownCombo"), "Cooler 1"));

    click(edit->saveButton());
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kEquipmentUpdate).size() == 1; }));
    const ordered_json sent = bodyOf(requestsFor(kEquipmentUpdate));
    // Saving without a change must send the record's own place: Cold Storage is 2 and Blast
    // Freezer is 4.
    EXPECT_EQ(sent["LocationID"], 2);
    EXPECT_EQ(sent["RoomID"], 4);
}

TEST_F(EmAssetDropdownsTest, AChoiceTheShownEntriesDoNotHoldIsNeitherShownNorSaved) {
    // A record whose room the back end no longer lists.
    EmEquipmentModel gone = bowlGrinder();
    // No room in the demo data has the id 99, while location 1 is still there. The form should
    // therefore show the location but leave the room unassigned.
    gone.roomId = 99;
    auto* edit = inShell<EmEquipmentEdit>(emEquipmentEditPage({}, gone));
    ASSERT_NE(edit, nullptr);
    ASSERT_TRUE(waitUntilAnswered());
    ASSERT_TRUE(waitUntil([&] { return holds(combo("roomDropdownCombo"), "Boning Room"); }));
    EXPECT_EQ(combo("locationDropdownCombo")->currentText(), "Main Plant");
    EXPECT_EQ(combo("roomDropdownCombo")->currentText(), "unassigned");
    click(edit->saveButton());
    // Gives a request that was wrongly sent the chance to be recorded before the list is checked
    // for being empty.
    QCoreApplication::processEvents();
    EXPECT_TRUE(requestsFor(kEquipmentUpdate).isEmpty());
    // Kill Floor has id 1. Once a listed room is chosen the same button does send the update,
    // which shows that the room was what held the save back.
    choose(combo("roomDropdownCombo"), "Kill Floor");
    click(edit->saveButton());
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kEquipmentUpdate).size() == 1; }));
    EXPECT_EQ(bodyOf(requestsFor(kEquipmentUpdate))["RoomID"], 1);
}

// Each cascade: Shipping Dock is chosen and its rooms are held back, Cold Storage is chosen and
// answered, then Shipping Dock's rooms arrive; the same for the equipment of Cooler 1, then of Blast
// Freezer. What is shown and what is saved follow the later choice.
TEST_F(EmAssetDropdownsTest, TheLatestChoiceWinsInEveryCascade) {
    // One row describes one page: how to open it, the names of its three drop-downs, how to
    // complete and save it, and the JSON keys its save uses. Pages without an equipment drop-down
    // leave that name empty and the key null, and the loop skips the equipment steps for them.
    struct Case {
        const char* page;
        std::function<QWidget*()> open;
        QString location, room, equipment; // the drop-downs' names; no equipment drop-down when empty
        std::function<void(QWidget*)> fillAndSave;
        QString saved;                     // the procedure the save sends
        const char *locationKey, *roomKey, *equipmentKey;
        bool seedsEveryList = false;       // the page loads the record's rooms and equipment too
    };
    const auto saveEquipment = [](QWidget* page) {
        auto* form = static_cast<EmEquipmentForm*>(page);
        auto* name = form->findChild<QLineEdit*>("equipmentNameField");
        // Text is typed only when the field is empty, so the add page gets the name it needs and
        // the edit page keeps the record's own. The schedule and work-order helpers below do the
        // same.
        if (name->text().isEmpty()) {
            QTest::keyClicks(name, "Defrost Pump");
        }
        click(form->saveButton());
    };
    const auto saveSchedule = [](QWidget* page) {
        auto* form = static_cast<PmScheduleFormPage*>(page);
        if (form->cards()->titleEditor()->text().isEmpty()) {
            QTest::keyClicks(form->cards()->titleEditor(), "Defrost check");
            QTest::keyClicks(form->cards()->summaryEditor(), "Check the cycle");
        }
        click(form->saveButton());
    };
    const auto saveWorkOrder = [](QWidget* page) {
        auto* form = static_cast<EmWorkOrderFormPage*>(page);
        if (form->issueEditor()->toPlainText().isEmpty()) {
            QTest::keyClicks(form->issueEditor(), "Leak");
        }
        click(form->saveButton());
    };
    const QString equipmentLocation = QStringLiteral("locationDropdownCombo");
    const QString equipmentRoom = QStringLiteral("roomDropdownCombo");
    const QString pickerLocation = QStringLiteral("pmCtxLocation");
    const QString pickerRoom = QStringLiteral("pmCtxRoom");
    const QString pickerEquipment = QStringLiteral("pmCtxEquipment");
    // Every cascade is run on a form that starts blank and on one that starts from a stored
    // record. The casts in the save helpers are unchecked, so each row must pair its page with the
    // helper for that kind of form.
    const Case cases[] = {
        {"equipment add", [&] { return inShell<EmEquipmentAdd>(EmEquipmentAdd::descriptor()); }, equipmentLocation,
         equipmentRoom, {}, saveEquipment, kEquipmentInsert, "LocationID", "RoomID", nullptr},
        {"equipment edit", [&] { return inShell<EmEquipmentEdit>(emEquipmentEditPage({}, bowlGrinder())); },
         equipmentLocation, equipmentRoom, {}, saveEquipment, kEquipmentUpdate, "LocationID", "RoomID", nullptr, true},
        {"schedule add", [&] { return push<EmPMScheduleAdd>(openEmPMScheduleAdd, {}); }, pickerLocation, pickerRoom,
         pickerEquipment, saveSchedule, kScheduleInsert, "location_id", "room_id", "equipment_id"},
        {"schedule edit", [&] { return inShell<EmPMScheduleEdit>(EmPMScheduleEdit::descriptor(filterSwap(), {})); },
         pickerLocation, pickerRoom, pickerEquipment, saveSchedule, kScheduleUpdate, "location_id", "room_id",
         "equipment_id", true},
        {"work-order create", [&] { return push<EmWorkOrderCreate>(openEmWorkOrderCreate, {}); }, pickerLocation,
         pickerRoom, pickerEquipment, saveWorkOrder, kWoInsert, "location_id", "room_id", "equipment_id"},
        {"work-order edit", [&] { return inShell<EmWorkOrderEdit>(emWorkOrderEditPage({}, stored())); },
         pickerLocation, pickerRoom, pickerEquipment, saveWorkOrder, kWoUpdate, "location_id", "room_id",
         "equipment_id", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        QWidget* page = c.open();
        ASSERT_NE(page, nullptr);
        // The page's first fetches are over before the test chooses.
        ASSERT_TRUE(waitUntil([&] {
            // An edit page also fetches the record's rooms and equipment. If the test chose before
            // those requests were out, one of them could take the held reply meant for the choice
            // below.
            const bool seeded = !c.seedsEveryList || (combo(c.room) && (c.equipment.isEmpty() || combo(c.equipment)));
            return holds(combo(c.location), "Cold Storage") && seeded && allAnswered();
        }));

        // Queued before the choice so that the request for Shipping Dock picks it up. It serves
        // that one request; the next room request gets the demo data.
        backend->queueReplyForProcedure(kRooms, StandinReply::success(kShippingDockRooms).held());
        choose(combo(c.location), "Shipping Dock");
        // Waiting until the reply is really held makes sure the first request has used it.
        // Otherwise the request for Cold Storage might take it and the race would not occur.
        ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
        choose(combo(c.location), "Cold Storage");
        ASSERT_TRUE(waitUntil([&] { return holds(combo(c.room), "Blast Freezer"); }));
        // The answer for Shipping Dock arrives now, after that for Cold Storage. The wait that
        // follows lets the page deal with it before the drop-downs are checked.
        backend->releaseHeld();
        ASSERT_TRUE(waitUntilAnswered());
        EXPECT_EQ(combo(c.location)->currentText(), "Cold Storage");
        EXPECT_TRUE(holds(combo(c.room), "Cooler 1"));
        EXPECT_FALSE(holds(combo(c.room), "Loading Bay"));

        if (!c.equipment.isEmpty()) {
            // The same race one level down: Cooler 1's equipment is held, Blast Freezer's is
            // shown, and then the held reply is let through.
            backend->queueReplyForProcedure(kEquipment, StandinReply::success(kCoolerEquipment).held());
            choose(combo(c.room), "Cooler 1");
            ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
            choose(combo(c.room), "Blast Freezer");
            ASSERT_TRUE(waitUntil([&] { return holds(combo(c.equipment), "Blast Freezer Unit"); }));
            backend->releaseHeld();
            ASSERT_TRUE(waitUntilAnswered());
            // The whole list is compared, so the late "Evaporator Fan 1" may neither replace the
            // two entries nor be added to them.
            EXPECT_EQ(itemsOf(combo(c.equipment)), (QStringList{"Frozen Block Grinder", "Blast Freezer Unit"}));
            choose(combo(c.equipment), "Blast Freezer Unit");
        } else {
            choose(combo(c.room), "Blast Freezer");
        }
        EXPECT_EQ(combo(c.room)->currentText(), "Blast Freezer");

        c.fillAndSave(page);
        ASSERT_TRUE(waitUntil([&] { return requestsFor(c.saved).size() == 1; }));
        const ordered_json sent = bodyOf(requestsFor(c.saved));
        // The body must carry the later choices: location 2, room 4 and, where the page has an
        // equipment drop-down, equipment 8.
        EXPECT_EQ(sent[c.locationKey], 2);
        EXPECT_EQ(sent[c.roomKey], 4);
        if (c.equipmentKey) {
            EXPECT_EQ(sent[c.equipmentKey], 8);
        }
        ASSERT_TRUE(waitUntilAnswered());
        // The next case may save through the same back end and waits for exactly one recorded
        // request, so this case's requests must be gone.
        backend->clearRequests();
    }
}

// The race of the cascades, played on the list's filter: location 3 is chosen and its rows are
// held, location 2 is chosen and answered, then the rows for 3 arrive. Filter and rows must both
// stay with 2.
TEST_F(EmAssetDropdownsTest, TheListFollowsTheLatestLocationFilter) {
    auto* list = inShell<EMEquipments>(EMEquipments::descriptor());
    ASSERT_NE(list, nullptr);
    list->setViewMode(EmViewMode::list);
    ASSERT_TRUE(waitUntil([&] {
        return !list->locationField()->isProgressShown() && !list->isSkeletonShown() && allAnswered();
    }));
    // Queued only after the page's own first request has been answered, as that request would
    // otherwise take the held reply.
    backend->queueReplyForProcedure(kEquipment, StandinReply::success(rowsText(2)).held());
    list->locationField()->choose("3");
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
    list->locationField()->choose("2");
    ASSERT_TRUE(waitUntil([&] { return !list->isSkeletonShown() && rowNames(list).contains("Blast Freezer Unit"); }));
    backend->releaseHeld();
    ASSERT_TRUE(waitUntilAnswered());
    EXPECT_EQ(list->locationFilter(), "2");
    // The exact count catches late rows that were added to the list, and the missing "Row 1"
    // catches late rows that replaced it.
    EXPECT_EQ(rowNames(list).size(), 4);
    EXPECT_FALSE(rowNames(list).contains("Row 1"));
}

// Opened from an equipment that has a location but no room: the equipment is locked from the start,
// stays chosen when a room is chosen, and is what the insert carries.
TEST_F(EmAssetDropdownsTest, ALockedEquipmentStaysChosenWhenARoomIsChosen) {
    // Filled in the order equipment, location, room, each as an id and a name. Room id 0 with an
    // empty name means that no room is given, which leaves the room drop-down open for choosing.
    const EmAssetValues grinder{3, QStringLiteral("Frozen Block Grinder"), 2, QStringLiteral("Cold Storage"), 0, {}};
    struct Case {
        const char* page;
        std::function<QWidget*()> open;
        QString subtitle;
        QString saved;
    };
    const Case cases[] = {
        {"schedule add", [&] { return push<EmPMScheduleAdd>(openEmPMScheduleAdd, grinder); },
         "New PM Schedule — Frozen Block Grinder", kScheduleInsert},
        {"work-order create", [&] { return push<EmWorkOrderCreate>(openEmWorkOrderCreate, grinder); },
         "New Work Order", kWoInsert},
    };
    // Collects the texts of the locked fields that are not hidden. isHidden() looks at the field
    // itself, so a field that is merely not on screen yet still counts.
    const auto locked = [](QWidget* page) {
        QStringList texts;
        for (auto* field : page->findChildren<CtxLockedField*>()) {
            if (!field->isHidden()) {
                texts << field->text();
            }
        }
        return texts;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        QWidget* page = c.open();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->findChild<AppBarSubPage*>()->subtitle(), c.subtitle);
        // The location comes from the preset, so its rooms must load without any choice by the
        // user.
        ASSERT_TRUE(waitUntil([&] { return holds(combo("pmCtxRoom"), "Blast Freezer"); }));
        EXPECT_EQ(locked(page), (QStringList{"Cold Storage", "Frozen Block Grinder"}));
        auto* picker = page->findChild<EmContextPicker*>();
        choose(combo("pmCtxRoom"), "Blast Freezer");
        ASSERT_TRUE(waitUntilAnswered());
        // Choosing the room may load its equipment again. The checks wait for that to end, because
        // a refreshed list is what could drop or replace the locked equipment.
        ASSERT_TRUE(waitUntil([&] { return !picker->isLoadingEquipment(); }));
        EXPECT_EQ(locked(page), (QStringList{"Cold Storage", "Frozen Block Grinder"}));
        EXPECT_EQ(picker->context().equipmentId, 3);

        // Tells the two kinds of page apart at run time: the cast gives null for the work-order
        // page, which then takes the other branch and needs only its issue text.
        if (auto* schedule = qobject_cast<PmScheduleFormPage*>(page)) {
            QTest::keyClicks(schedule->cards()->titleEditor(), "Defrost check");
            QTest::keyClicks(schedule->cards()->summaryEditor(), "Check the cycle");
            click(schedule->saveButton());
        } else {
            auto* order = static_cast<EmWorkOrderCreate*>(page);
            QTest::keyClicks(order->issueEditor(), "Leak");
            click(order->saveButton());
        }
        ASSERT_TRUE(waitUntil([&] { return requestsFor(c.saved).size() == 1; }));
        const ordered_json sent = bodyOf(requestsFor(c.saved));
        EXPECT_EQ(sent["equipment_id"], 3);
        EXPECT_EQ(sent["location_id"], 2);
        EXPECT_EQ(sent["room_id"], 4);
        // The equipment name is checked only for the schedule insert; for the work order the id
        // alone is compared.
        if (c.saved == kScheduleInsert) {
            EXPECT_EQ(sent["equipment_name"], "Frozen Block Grinder");
        }
        backend->clearRequests();
    }
}

// The locations read again while a new page is open (another page refreshed them): the drop-down is
// built anew and still shows the location chosen, which is the one the page saves.
TEST_F(EmAssetDropdownsTest, AChosenLocationStaysShownWhenTheLocationsAreReadAgain) {
    const std::pair<const char*, std::function<QWidget*()>> pages[] = {
        {"schedule add", [&] { return push<EmPMScheduleAdd>(openEmPMScheduleAdd, {}); }},
        {"work-order create", [&] { return push<EmWorkOrderCreate>(openEmWorkOrderCreate, {}); }},
    };
    for (const auto& [name, open] : pages) {
        SCOPED_TRACE(name);
        QWidget* page = open();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(waitUntil([&] { return holds(combo("pmCtxLocation"), "Cold Storage"); }));
        choose(combo("pmCtxLocation"), "Cold Storage");
        ASSERT_TRUE(waitUntil([&] { return holds(combo("pmCtxRoom"), "Blast Freezer"); }));
        // Kept only to be compared with the drop-down found after the refresh; it is not used as a
        // widget again.
        QComboBox* before = combo("pmCtxLocation");
        ProviderContainer::instance().read(equipmentLocationDrpDwnListProvider).refresh();
        ASSERT_TRUE(waitUntilAnswered());
        // Waits until a different drop-down is on screen. Without this the text could be read from
        // the old one, which shows Cold Storage anyway.
        ASSERT_TRUE(waitUntil([&] { return combo("pmCtxLocation") && combo("pmCtxLocation") != before; }));
        EXPECT_EQ(combo("pmCtxLocation")->currentText(), "Cold Storage");
        // The shown text and the picker's own value are checked separately, since a rebuilt
        // drop-down could lose one and keep the other.
        EXPECT_EQ(page->findChild<EmContextPicker*>()->context().locationId, 2);
    }
}

// What each page asks for as it opens, as its screen says: one request per list, whether the
// drop-down holders are new or outlived the page before.
TEST_F(EmAssetDropdownsTest, EachPageOpensWithOneRequestPerListItShows) {
    // Four starting points of growing detail: nothing, a location, a location with a room, and an
    // equipment with both. An id of 0 marks a part that is not given.
    const EmAssetValues none;
    const EmAssetValues coldStorage{0, {}, 2, QStringLiteral("Cold Storage"), 0, {}};
    const EmAssetValues blastFreezer{0, {}, 2, QStringLiteral("Cold Storage"), 4, QStringLiteral("Blast Freezer")};
    const EmAssetValues grinder{3, QStringLiteral("Frozen Block Grinder"), 2, QStringLiteral("Cold Storage"), 4,
                                QStringLiteral("Blast Freezer")};
    EmRoomModel room = EmRoomModel::empty();
    room.id = 4;
    room.locationId = 2;
    room.locationName = QStringLiteral("Cold Storage");
    room.name = QStringLiteral("Blast Freezer");
    struct Case {
        const char* page;
        std::function<QWidget*()> open;
        // The exact request texts expected for each list, in order. An empty list means that the
        // page must not ask for it at all.
        QStringList locations, rooms, equipment;
    };
    const QStringList all{"{}"};
    const QStringList allRooms{R"({"ID":"0"})"};
    const QStringList roomsOf2{R"({"ID":"2"})"};
    const QStringList roomsOf1{R"({"ID":"1"})"};
    const QStringList equipmentOf4{kEquipmentOfRoom4};
    const QStringList equipmentOf2{R"({"paging_page":1,"paging_limit":100,"selectedRoom":2})"};
    // The two create pages differ on purpose in what is expected. With a location given, the
    // schedule page skips the locations and asks only for the rooms of 2, and with a room given it
    // asks only for the equipment of 4. The work-order page reads the locations in every case, and
    // the rooms of 2 as soon as a location is given. The edit pages of schedules and work orders
    // ask for all three lists, based on location 1 and room 2.
    const Case cases[] = {
        {"equipment add", [&] { return inShell<EmEquipmentAdd>(EmEquipmentAdd::descriptor()); }, all, allRooms, {}},
        {"equipment edit", [&] { return inShell<EmEquipmentEdit>(emEquipmentEditPage({}, bowlGrinder())); }, all,
         allRooms, {}},
        {"room add", [&] { return inShell<EmRoomAddnew>(EmRoomAddnew::descriptor()); }, all, {}, {}},
        {"room edit", [&] { return inShell<EmRoomEdit>(emRoomEditPage({}, room)); }, all, {}, {}},
        {"schedule add, nothing preset", [&] { return push<EmPMScheduleAdd>(openEmPMScheduleAdd, none); }, all, {}, {}},
        {"schedule add, location", [&] { return push<EmPMScheduleAdd>(openEmPMScheduleAdd, coldStorage); }, {},
         roomsOf2, {}},
        {"schedule add, room", [&] { return push<EmPMScheduleAdd>(openEmPMScheduleAdd, blastFreezer); }, {}, {},
         equipmentOf4},
        {"schedule add, equipment", [&] { return push<EmPMScheduleAdd>(openEmPMScheduleAdd, grinder); }, {}, {},
         equipmentOf4},
        {"schedule edit", [&] { return inShell<EmPMScheduleEdit>(EmPMScheduleEdit::descriptor(filterSwap(), {})); },
         all, roomsOf1, equipmentOf2},
        {"work-order create, nothing preset", [&] { return push<EmWorkOrderCreate>(openEmWorkOrderCreate, none); },
         all, {}, {}},
        {"work-order create, location",
         [&] { return push<EmWorkOrderCreate>(openEmWorkOrderCreate, coldStorage); }, all, roomsOf2, {}},
        {"work-order create, room", [&] { return push<EmWorkOrderCreate>(openEmWorkOrderCreate, blastFreezer); },
         all, roomsOf2, equipmentOf4},
        {"work-order create, equipment", [&] { return push<EmWorkOrderCreate>(openEmWorkOrderCreate, grinder); },
         all, roomsOf2, equipmentOf4},
        {"work-order edit", [&] { return inShell<EmWorkOrderEdit>(emWorkOrderEditPage({}, stored())); }, all,
         roomsOf1, equipmentOf2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        // Cleared before the page is opened, so requests left from the previous case do not count
        // towards this one.
        backend->clearRequests();
        ASSERT_NE(c.open(), nullptr);
        ASSERT_TRUE(waitUntil([&] {
            // At least the expected number is awaited here, not exactly that number. Once all
            // answers are in, the comparisons below see any surplus request as an extra entry and
            // fail.
            return requestsFor(kLocations).size() >= c.locations.size() && requestsFor(kRooms).size() >= c.rooms.size() &&
                   requestsFor(kEquipment).size() >= c.equipment.size();
        }));
        ASSERT_TRUE(waitUntilAnswered());
        EXPECT_EQ(requestsOf(kLocations), c.locations);
        EXPECT_EQ(requestsOf(kRooms), c.rooms);
        EXPECT_EQ(requestsOf(kEquipment), c.equipment);
    }
    // The equipment list: every location, every room and the unfiltered first page.
    backend->clearRequests();
    auto* list = inShell<EMEquipments>(EMEquipments::descriptor());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(waitUntil([&] {
        return requestsFor(kLocations).size() == 1 && requestsFor(kRooms).size() == 1 &&
               requestsFor(kEquipment).size() == 1 && allAnswered();
    }));
    EXPECT_EQ(requestsOf(kLocations), all);
    // For the equipment only the number of requests is checked, in the wait above; its text is not
    // compared.
    EXPECT_EQ(requestsOf(kRooms), allRooms);
}

} // namespace
} // namespace qv::test
