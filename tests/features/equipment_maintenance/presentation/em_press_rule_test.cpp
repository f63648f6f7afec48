/*
 * Presses the save and delete buttons of the equipment maintenance pages while the back end
 * refuses their requests, and checks that each burst of presses sends one request. A table pairs
 * each button with the procedure it calls and a function that opens its page, fills in what the
 * form needs and hands back the button unpressed. The single parameterised test scripts the
 * refusal before it opens the page, then passes the button and a set of callbacks to
 * expectOneRequestPerBurst. Clock, holiday list and access rights are fixed in SetUp, since the
 * table's rows count on them, and TearDown lets pending replies finish before it undoes them.
 */
#include "core/time/date_time.h"
#include "em_place_pages_fixture.h"
#include "features/equipment_maintenance/data/em_location_service.h"
#include "features/equipment_maintenance/data/em_pm_schedule_service.h"
#include "features/equipment_maintenance/data/em_room_service.h"
#include "features/equipment_maintenance/data/em_work_order_service.h"
#include "features/equipment_maintenance/presentation/em_equipment_add.h"
#include "features/equipment_maintenance/presentation/em_equipment_edit.h"
#include "features/equipment_maintenance/presentation/em_equipment_view.h"
#include "features/equipment_maintenance/presentation/em_list_panels.h"
#include "features/equipment_maintenance/presentation/em_location_view.h"
#include "features/equipment_maintenance/presentation/em_maintenance_schedule.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_add.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_edit.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_view.h"
#include "features/equipment_maintenance/presentation/em_room_view.h"
#include "features/equipment_maintenance/presentation/em_work_order_batch.h"
#include "features/equipment_maintenance/presentation/em_work_order_create.h"
#include "features/equipment_maintenance/presentation/em_work_order_edit.h"
#include "features/equipment_maintenance/presentation/em_work_order_view.h"
#include "features/equipment_maintenance/presentation/pm_schedule_form.h"
#include "features/equipment_maintenance/providers/pm_schedule_all_list.h"
#include "features/equipment_maintenance/widgets/em_assign_work_order_button.h"
#include "features/equipment_maintenance/widgets/em_equipment_detail_panel.h"
#include "features/equipment_maintenance/widgets/em_location_detail_panel.h"
#include "features/equipment_maintenance/widgets/em_room_detail_panel.h"
#include "features/equipment_maintenance/widgets/section_widgets.h"
#include "features/holiday/data/holiday_service.h"
#include "features/holiday/providers/holiday_list.h"
#include "support/press_times.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/notices/snack_bar_host.h"

#include <QPlainTextEdit>
#include <cctype>
#include <functional>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using standin::StandinReply;

// Declared ahead because the two types need each other: open takes the fixture by reference, while
// the fixture's parameter interface and its table need the complete struct.
class EmPressRuleTest;

// A save or delete button of the module and how the page shows the back end's refusal.
struct EmPressButton {
    // Also the source of the test's name, with everything but letters and digits removed, so two
    // rows must differ in more than spaces or punctuation.
    const char* name;
    // The refusal is scripted for this procedure and the requests are counted by it, so a wrong
    // name here would leave the real request unrefused and uncounted.
    QString procedure;
    std::function<QWidget*(EmPressRuleTest&)> open; // the page opened, the button to press
    bool asks = false;                              // a delete asks first
    QString failure = {};         // what the page shows of the refusal, when not the back end's text
    bool closesItsDialog = false; // open() opens a dialog and gives its button
};

// Found by GoogleTest through the argument's namespace, so it has to stay in the same one as the
// struct. Without it a failing row would be printed as raw bytes instead of its name.
void PrintTo(const EmPressButton& button, std::ostream* out) {
    *out << button.name;
}

// Every right of the module, on the places, schedules, equipment and work orders.
class EmPressRuleTest : public EmPlacePagesTest, public testing::WithParamInterface<EmPressButton> {
public:
    // Static, because the rows are needed when the tests are registered, before a fixture object
    // exists, and public, because the instantiation at the end calls it from outside the class.
    // Being a member still gives the lambdas inside it access to the fixture's protected helpers.
    static std::vector<EmPressButton> buttons();

protected:
    // The text of the scripted refusal, which a page is expected to show unless its row names
    // another one.
    static inline const QString kRefused = QStringLiteral("Refused");
    // What the equipment add and edit rows expect instead of the refusal's own text. Notices are
    // counted by whole-string equality, so the spelling has to match the page's letter for letter.
    static inline const QString kSaveFailed =
        QStringLiteral("An error has occured while processing the request. Please try again later.");
    static inline const QString kWorkOrderInsert = EMWorkOrderService::kInsertProcedure;
    static inline const QString kWorkOrderUpdate = EMWorkOrderService::kUpdateProcedure;
    static inline const QString kUsers = QStringLiteral("dbo.sp_mb_user_assigned_list_select");

    // The base class comes first because it provides the back end used below.
    void SetUp() override {
        EmPlacePagesTest::SetUp();
        // A Thursday. The week around it contains Monday 5 January, the one day on which the
        // schedule of mondaySchedules() falls due.
        setClock(std::make_shared<FixedClock>(DateTime::fromParts(2026, 1, 8, 10, 30)));
        // Drops a list read earlier, so that the next reader gets the empty one scripted on the
        // following line.
        ProviderContainer::instance().invalidate(holidayListProvider);
        backend->setReplyForProcedure(HolidayService::kListProcedure, StandinReply::success("[]"));
        // The access records below carry the same code in their first field, so the two have to be
        // changed together.
        CCommon::currentUser->ProfileCode = QStringLiteral("EMT");
        for (const char* code :
             {"EQM_EM_LOCATION_MANAGE", "EQM_EM_ROOMS_MANAGE", "EQM_PM_SCHEDULE_MANAGE",
              "EQM_EM_EQUIPMENT_MANAGE", "EQM_WORK_ORDER_MANAGE", "EQM_WORK_ORDER_ASSIGN_ENABLE"}) {
            box(kBoxUserAccessCache)
                .add(BoxValue::record(HiveUserMenuAccess{"EMT", QString::fromLatin1(code), "EQM", true, true,
                                                         true, true, true, false, false}));
        }
    }
    // The order matters: held replies are let go first, because the waits that follow could
    // otherwise run out on a request that is never answered. Only then does the base class tear
    // down.
    void TearDown() override {
        backend->releaseHeld();
        waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; });
        // Asked first, so that teardown waits for a list already in use and does not read one that
        // no page wanted.
        if (ProviderContainer::instance().isAlive(holidayListProvider)) {
            waitUntil([] { return !ProviderContainer::instance().read(holidayListProvider).isLoading(); });
        }
        EmPlacePagesTest::TearDown();
        ProviderContainer::instance().invalidate(holidayListProvider);
        // Comes last, so the fixed time still holds while the base class tears down.
        setClock(nullptr);
    }

    // Includes notices still waiting their turn, so a second failure queued behind the first is
    // counted too.
    QStringList notices() const { return noticesShownOrWaiting(*root); }
    // Gives null when no dialog appears before the wait runs out, so callers check the result.
    DialogPopup* waitForDialog() const {
        DialogPopup* dialog = nullptr;
        // The predicate both stores the dialog and tests it, which leaves the last one seen in the
        // variable when the wait ends.
        waitUntil([&] { return (dialog = root->dialogHost().topDialog()) != nullptr; });
        return dialog;
    }
    // A page pushed over the shell (the create pages), once the shell no longer shows.
    template <typename T> T* pushed(const std::function<void(const QWidget*)>& push) {
        // The current page serves as the context from which the new page is pushed.
        push(root->navigator().currentPage());
        return shown<T>();
    }
    // Both drop-downs of the equipment form filled and shown.
    static bool placesListed(QWidget* page) {
        // Looks both up by name on each call, so it can be polled while the page is still being
        // built. A missing combo, a hidden one and one with fewer than two entries count as not
        // ready.
        for (const char* name : {"locationDropdownCombo", "roomDropdownCombo"}) {
            const auto* combo = page->findChild<QComboBox*>(name);
            if (!combo || combo->isHidden() || combo->count() < 2) {
                return false;
            }
        }
        return true;
    }
    // Several combos may carry the same name, so the first visible one is taken. Null means that
    // none is visible yet, which lets a wait poll this.
    static QComboBox* shownCombo(QWidget* page, const char* name) {
        for (QComboBox* combo : page->findChildren<QComboBox*>(name)) {
            if (combo->isVisible()) {
                return combo;
            }
        }
        return nullptr;
    }
    // Picks an entry as a user would. A failed assertion leaves only this helper, so the caller
    // goes on with nothing chosen and fails later.
    static void choose(QComboBox* combo, const QString& text) {
        ASSERT_NE(combo, nullptr);
        const int at = combo->findText(text);
        // findText() gives -1 when no entry has the text, and the message then names the entry
        // that was missing.
        ASSERT_GE(at, 0) << text.toStdString();
        combo->setCurrentIndex(at);
        // Qt sends activated only for a choice made by the user, not for setCurrentIndex(), so a
        // page listening to that signal would otherwise miss the choice.
        emit combo->activated(at);
    }

    static EmLocationModel coldStorage() {
        EmLocationModel location = EmLocationModel::empty();
        location.id = 2;
        location.name = QStringLiteral("Cold Storage");
        location.code = QStringLiteral("CST");
        return location;
    }
    static EmRoomModel killFloor() {
        return EmRoomModel::empty().copyWith({.id = 1,
                                              .locationId = 1,
                                              .locationName = QStringLiteral("Main Plant"),
                                              .name = QStringLiteral("Kill Floor")});
    }
    // The demo's first equipment, in its place.
    static EmEquipmentModel bowlGrinder() {
        EmEquipmentModel equipment = EmEquipmentModel::empty();
        equipment.id = 1;
        equipment.locationId = 1;
        equipment.locationName = QStringLiteral("Main Plant");
        equipment.roomId = 2;
        equipment.roomName = QStringLiteral("Boning Room");
        equipment.name = QStringLiteral("Bowl Grinder");
        return equipment;
    }
    // Placed at the same equipment, location and room ids as bowlGrinder(). The edit, delete and
    // technician rows all start from this order.
    static EMWorkOrderModel grinderOrder() {
        EMWorkOrderModel order = EMWorkOrderModel::empty();
        order.id = 77;
        order.workOrderNumber = QStringLiteral("WO-7781");
        order.equipmentId = 1;
        order.locationId = 1;
        order.locationName = QStringLiteral("Main Plant");
        order.roomId = 2;
        order.roomName = QStringLiteral("Boning Room");
        order.requestTypeId = QStringLiteral("1");
        order.requestTypeName = QStringLiteral("Corrective");
        order.priorityId = 3;
        order.priorityName = QStringLiteral("High");
        order.status = QStringLiteral("Open");
        order.issueDescription = QStringLiteral("Grinder rattles");
        order.requestedBy = QStringLiteral("Ann Lee");
        order.scheduledStart = DateTime::fromParts(2026, 4, 2, 9);
        order.createdDate = DateTime::fromParts(2026, 4, 1, 8);
        order.createdById = 17;
        order.createdBy = QStringLiteral("Ann Lee");
        return order;
    }
    static EmPMScheduleModel filterSwap() {
        EmPMScheduleModel schedule = EmPMScheduleModel::empty();
        schedule.id = 3;
        schedule.title = QStringLiteral("Filter swap");
        schedule.summary = QStringLiteral("Swap the intake filter");
        schedule.estimatedDurationMinutes = 40;
        schedule.locationID = 1;
        schedule.locationName = QStringLiteral("Main Plant");
        schedule.startDate = DateTime::fromParts(2026, 1, 5, 7);
        schedule.createdById = 17; // the signed-in user's own
        return schedule;
    }
    // One weekly schedule due on Mondays: one work order in the week shown.
    static QString mondaySchedules() {
        // 1 December 2025 is a Monday, and with an interval of one week the fifth repeat falls on
        // 5 January 2026, inside the week of the fixed clock. Moving the clock or the weekday
        // changes the counts that the generate row expects.
        return QStringLiteral(
            R"([{"id":5,"equipment_id":45,"equipment_name":"Pump 3","title":"Belts","summary":"Check belts",)"
            R"("location_id":1,"location_name":"Main Plant","room_id":2,"room_name":"Boning Room",)"
            R"("priority":"Medium","recurrence_type":"Weekly","start_date":"2025-12-01T07:00:00.000",)"
            R"("interval_value":1,"week_days":[1],"sections_json":"[]"}])");
    }

    // A QPointer, so it turns null by itself when the page is destroyed, and the technician row
    // then opens a new page instead of using a dangling one.
    QPointer<EmWorkOrderView> assigning; // the page whose technicians each burst assigns
};

// Each lambda waits until its form can be used, fills it and returns the button without pressing
// it. It returns null when the page or its lists do not appear in time, and for rows without a
// dialog the test reports that as a failure.
std::vector<EmPressButton> EmPressRuleTest::buttons() {
    return {
        {"Save Location", EmLocationService::kInsertProcedure,
         [](EmPressRuleTest& t) -> QWidget* {
             auto* page = t.open<EmLocationAdd>(emLocationAddPage({}));
             if (!page) {
                 return nullptr;
             }
             type(page->nameField(), "East Dock");
             type(page->codeField(), "ED-01");
             return page->saveButton();
         }},
        {"Save Changes of a location", EmLocationService::kUpdateProcedure,
         [](EmPressRuleTest& t) -> QWidget* {
             auto* page = t.open<EmLocationEdit>(emLocationEditPage({}, coldStorage()));
             return page ? page->saveButton() : nullptr;
         }},
        {"Save Room", EmRoomService::kInsertProcedure,
         [](EmPressRuleTest& t) -> QWidget* {
             auto* page = t.open<EmRoomAddnew>(emRoomAddnewPage({}, 0));
             // The locations arrive with a reply, and choosing index 0 of a combo that is still
             // empty would select nothing.
             if (!page || !waitUntil([&] { return page->locationField()->count() > 0; })) {
                 return nullptr;
             }
             page->locationField()->setCurrentIndex(0);
             // Sent by hand, since setting the index from code does not raise it.
             emit page->locationField()->activated(0);
             type(page->nameField(), "Annex store");
             return page->saveButton();
         }},
        {"Save Changes of a room", EmRoomService::kUpdateProcedure,
         [](EmPressRuleTest& t) -> QWidget* {
             auto* page = t.open<EmRoomEdit>(emRoomEditPage({}, killFloor()));
             return page ? page->saveButton() : nullptr;
         }},
        {"Delete of a location", EmLocationService::kDeleteProcedure,
         [](EmPressRuleTest& t) -> QWidget* {
             auto* view = t.open<EmLocationView>(emLocationFullPage({}, coldStorage()));
             // The button is taken from the panel inside the page. Pressing it only opens the
             // question, which is why this row sets asks.
             return view ? view->panel()->actionButton("Delete") : nullptr;
         },
         true},
        {"Delete of a room", EmRoomService::kDeleteProcedure,
         [](EmPressRuleTest& t) -> QWidget* {
             auto* view = t.open<EmRoomView>(emRoomFullPage({}, killFloor()));
             return view ? view->panel()->actionButton("Delete") : nullptr;
         },
         true},
        {"Save Equipment", kInsert,
         [](EmPressRuleTest& t) -> QWidget* {
             auto* page = t.open<EmEquipmentAdd>(EmEquipmentAdd::descriptor());
             // Both lists have to be filled before an entry can be found by its text; this wait
             // has its own limit of 30 seconds.
             if (!page || !waitUntil([&] { return placesListed(page); }, std::chrono::seconds(30))) {
                 return nullptr;
             }
             page->findChild<QLineEdit*>("equipmentNameField")->setText("Slicer");
             choose(page->findChild<QComboBox*>("locationDropdownCombo"), "Main Plant");
             // Waits again, because the room is looked up by its text next and the room list has
             // to be filled and shown after the location was chosen.
             if (!waitUntil([&] { return placesListed(page); }, std::chrono::seconds(30))) {
                 return nullptr;
             }
             choose(page->findChild<QComboBox*>("roomDropdownCombo"), "Boning Room");
             // This row and the edit row below expect the general failure text, because the
             // equipment forms do not show the back end's own words.
             return page->saveButton();
         },
         false, kSaveFailed},
        {"Save Changes of an equipment", kUpdate,
         [](EmPressRuleTest& t) -> QWidget* {
             auto* page = t.open<EmEquipmentEdit>(emEquipmentEditPage({}, bowlGrinder()));
             // Nothing is typed here. The wait makes sure the lists for the stored location and
             // room are there before the button is pressed.
             if (!page || !waitUntil([&] { return placesListed(page); }, std::chrono::seconds(30))) {
                 return nullptr;
             }
             return page->saveButton();
         },
         false, kSaveFailed},
        {"Delete of an equipment", kDelete,
         [](EmPressRuleTest& t) -> QWidget* {
             auto* view = t.open<EmEquipmentView>(emEquipmentViewPage({}, bowlGrinder()));
             return view ? view->panel()->actionButton("Delete") : nullptr;
         },
         true},
        {"SAVE WORK ORDER of the quick form", kWorkOrderInsert,
         [](EmPressRuleTest& t) -> QWidget* {
             // Three rows share the insert procedure: this form, the full create page and the
             // weekly batch. Each runs as a separate test, so their request counts do not mix.
             auto* form = t.open<EMMaintenanceSchedule>(PageDescriptor(PageKinds::EMMaintenanceSchedule));
             if (!form) {
                 return nullptr;
             }
             form->woNumberField()->setText("Q-7");
             form->equipmentIdField()->setText("12");
             form->issueField()->setPlainText("Leak at valve");
             form->costField()->setText("12");
             form->downtimeField()->setText("30");
             return form->saveButton();
         }},
        {"Save of a new work order", kWorkOrderInsert,
         [](EmPressRuleTest& t) -> QWidget* {
             // Opened through the same function that other pages call, not by a descriptor,
             // because this page is pushed over the shell. The preset names only a location, id 1,
             // and leaves the other two pairs at 0 and empty.
             auto* page = t.pushed<EmWorkOrderCreate>([](const QWidget* context) {
                 openEmWorkOrderCreate(context,
                                       {0, QString(), 1, QStringLiteral("Main Plant"), 0, QString()});
             });
             if (!page) {
                 return nullptr;
             }
             page->issueEditor()->setPlainText("Noise");
             return page->saveButton();
         }},
        {"Save Changes of a work order", kWorkOrderUpdate,
         [](EmPressRuleTest& t) -> QWidget* {
             auto* page = t.open<EmWorkOrderEdit>(emWorkOrderEditPage({}, grinderOrder()));
             // Goes by visibility, because finding a combo of that name is not enough to know that
             // the form shows its room list.
             if (!page || !waitUntil([&] { return shownCombo(page, "pmCtxRoom") != nullptr; })) {
                 return nullptr;
             }
             return page->saveButton();
         }},
        {"Delete of a work order", EMWorkOrderService::kDeleteProcedure,
         [](EmPressRuleTest& t) -> QWidget* {
             auto* view = t.open<EmWorkOrderView>(emWorkOrderViewPage({}, grinderOrder()));
             return view ? view->deleteButton() : nullptr;
         },
         true},
        {"Done of Assign Technicians",
         kWorkOrderUpdate,
         [](EmPressRuleTest& t) -> QWidget* {
             // Called once for each burst. The first call opens the page and later ones reuse it,
             // so every burst works on the same work order page with a fresh checklist.
             if (!t.assigning) {
                 t.assigning = t.open<EmWorkOrderView>(emWorkOrderViewPage({}, grinderOrder()));
             }
             if (!t.assigning || !t.assigning->assignButton()) {
                 return nullptr;
             }
             // The button wanted is inside the checklist, so the dialog has to be opened here,
             // before the burst starts.
             click(t.assigning->assignButton()->button());
             DialogPopup* checklist = t.waitForDialog();
             return checklist ? checklist->actionButton("Done") : nullptr;
         },
         false,
         {},
         true},
        {"Save of a new PM schedule", EmPMScheduleService::kInsertProcedure,
         [](EmPressRuleTest& t) -> QWidget* {
             auto* page = t.pushed<EmPMScheduleAdd>([](const QWidget* context) {
                 openEmPMScheduleAdd(context, {0, QString(), 1, QStringLiteral("Main Plant"), 0, QString()});
             });
             if (!page) {
                 return nullptr;
             }
             // Title and summary are the only things typed; the location comes from the preset
             // above.
             page->cards()->titleEditor()->setText("Defrost check");
             page->cards()->summaryEditor()->setPlainText("Check the defrost cycle");
             return page->saveButton();
         }},
        {"Save Changes of a PM schedule", EmPMScheduleService::kUpdateProcedure,
         [](EmPressRuleTest& t) -> QWidget* {
             auto* page = t.open<EmPMScheduleEdit>(EmPMScheduleEdit::descriptor(filterSwap(), {}));
             return page ? page->saveButton() : nullptr;
         }},
        {"Delete of a PM schedule", EmPMScheduleService::kDeleteProcedure,
         [](EmPressRuleTest& t) -> QWidget* {
             auto* view = t.open<EmPMScheduleView>(emPMScheduleViewPage(filterSwap(), {}));
             // Found by its object name. findChild() gives null when it is absent, which the test
             // then reports.
             return view ? view->findChild<QWidget*>("pmViewDelete") : nullptr;
         },
         true},
        {"Generate of the week's work orders", kWorkOrderInsert,
         [](EmPressRuleTest& t) -> QWidget* {
             // Makes the page read the schedule list scripted by the test instead of one kept from
             // an earlier read.
             ProviderContainer::instance().invalidate(pmScheduleAllListProvider);
             auto* page = t.open<EmWorkOrderBatch>(PageDescriptor(PageKinds::EmWorkOrderBatch));
             // The button serves as the sign that the schedules have arrived and that there is
             // something to generate.
             if (!page || !waitUntil([&] { return page->generateButton()->isEnabled(); })) {
                 return nullptr;
             }
             // One schedule with one Monday in the week gives one work order. The refusal of that
             // single insert is what turns into the row's "0 generated, 1 failed.", so both texts
             // change together.
             EXPECT_EQ(page->countLabel()->text(), "1 work order(s) will be generated");
             return page->generateButton();
         },
         false, QStringLiteral("0 generated, 1 failed.")},
    };
}

// GoogleTest accepts only letters, digits and underscores in a name, and no duplicates. "Delete of
// a room" becomes "Deleteofaroom".
std::string emPressButtonName(const testing::TestParamInfo<EmPressButton>& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c) {
        // The cast is needed because isalnum() is undefined for negative values, which a plain
        // char can hold.
        if (std::isalnum(static_cast<unsigned char>(*c))) {
            name += *c;
        }
    }
    return name;
}

// Each save and delete button of the module: one request a burst (expectOneRequestPerBurst).
TEST_P(EmPressRuleTest, ABurstMadeBeforeTheFailureShowedSavesOrDeletesOnce) {
    const EmPressButton& button = GetParam();
    // These replies are set before the page opens, since pages ask for their lists while opening.
    // All rows get them, though only some of the pages read them.
    backend->setReplyForProcedure(kUsers, StandinReply::success("[]"));
    backend->setReplyForProcedure(EmPMScheduleService::kListProcedure,
                                  StandinReply::success(mondaySchedules()));
    // Set, not queued, so it answers every request to the procedure. A surplus request would be
    // refused as well and show up in the count.
    backend->setReplyForProcedure(button.procedure, StandinReply::failure("SP-1", kRefused));
    // An empty failure in the row means that the page shows the back end's own text.
    const QString failure = button.failure.isEmpty() ? kRefused : button.failure;
    // Answers the question that a delete asks. The request goes out only after this press, so it
    // has to run after the first press of the burst.
    const auto answerDelete = [&] {
        DialogPopup* question = waitForDialog();
        ASSERT_NE(question, nullptr);
        ASSERT_TRUE(question->press("Delete"));
    };
    // The callbacks capture locals by reference, so the run must be used inside this test body.
    // Failures and requests are counted separately: one request shown as two notices fails as
    // well. After the late presses no dialog may be open, which catches a delete that asks its
    // question a second time.
    RefusedBursts run{.procedure = button.procedure,
                      .failuresShown = [&] { return notices().count(failure); },
                      .requests = [&] { return requestsFor(button.procedure).size(); },
                      .afterFirstPress = button.asks ? std::function<void()>(answerDelete) : [] {},
                      .afterLatePresses = [&] { EXPECT_EQ(root->dialogHost().topDialog(), nullptr); }};
    // A button inside a dialog goes away with it, so the run gets a function that fetches a new
    // one for each burst. All other rows keep one button for the whole run, and a page that failed
    // to open is caught here.
    if (button.closesItsDialog) {
        run.dialogButton = [&] { return button.open(*this); };
    } else {
        run.button = button.open(*this);
        ASSERT_NE(run.button, nullptr);
    }
    expectOneRequestPerBurst(run);
}

// "Apart": each button runs in a process of its own (tests/discover_suites.cmake).
INSTANTIATE_TEST_SUITE_P(Apart, EmPressRuleTest, testing::ValuesIn(EmPressRuleTest::buttons()),
                         emPressButtonName);

} // namespace
} // namespace qv::test
