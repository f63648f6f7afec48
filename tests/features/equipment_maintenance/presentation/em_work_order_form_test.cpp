/*
 * Exercises the pages that create and edit a single work order, along with the neighbouring
 * schedule and spec forms that share their rules. A test grants rights and scripts replies, opens
 * a page inside a resizable shell, works its controls like a user and then reads back the JSON
 * sent to the back end. Create pages start from preset asset values and edit pages from a stored
 * model. Replies are held where a test needs to act while a read or save is pending. Guarded
 * pointers show whether a page or editor lived on, since a successful save replaces the page.
 */
#include "work_order_pages_fixture.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/presentation/em_maintenance_schedule.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_add.h"
#include "features/equipment_maintenance/presentation/pm_schedule_form.h"
#include "features/equipment_maintenance/presentation/em_work_order_create.h"
#include "features/equipment_maintenance/presentation/em_work_order_edit.h"
#include "features/equipment_maintenance/presentation/em_work_order_view.h"
#include "features/equipment_maintenance/widgets/em_context_fields.h"
#include "features/equipment_maintenance/widgets/em_work_order_parts.h"
#include "features/equipment_maintenance/widgets/specs_edit.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/display_field.h"
#include "widgets/forms/labeled_field.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using standin::StandinReply;

// Gathers the openers for both forms and the lookups that turn their controls into comparable
// text. The shell is opened first with a given size, because the layout depends on the width.
class EmWorkOrderFormTest : public WorkOrderPagesTest {
protected:
    EmWorkOrderCreate* openCreate(const EmAssetValues& preset, int width = 1280) {
        openShell(width, 800);
        openEmWorkOrderCreate(root->navigator().currentPage(), preset);
        return shown<EmWorkOrderCreate>();
    }
    EmWorkOrderEdit* openEdit(const EMWorkOrderModel& w, int width = 1400) {
        openShell(width, 900);
        return moveTo<EmWorkOrderEdit>(emWorkOrderEditPage({}, w));
    }
    QComboBox* combo(QWidget* page, const char* name) const {
        // More than one box can carry the same name, so only a visible one counts. Null is a
        // normal answer: the tests poll this until a list has loaded and its drop-down has taken
        // the place of the disabled field.
        for (QComboBox* box : page->findChildren<QComboBox*>(name)) {
            if (box->isVisible()) {
                return box;
            }
        }
        return nullptr;
    }
    static QString errorOf(QWidget* editor) {
        // Climbs from the editor to the labeled field around it, which holds the message. The
        // marker returned when there is none differs from an empty message, so a check for "no
        // error" cannot pass by mistake on an editor without a field.
        for (QWidget* w = editor; w; w = w->parentWidget()) {
            if (auto* field = qobject_cast<LabeledField*>(w)) {
                return field->errorText();
            }
        }
        return QStringLiteral("<no field>");
    }
    static QStringList lockedTexts(QWidget* page) {
        QStringList texts;
        for (auto* field : page->findChildren<CtxLockedField*>()) {
            texts << field->text();
        }
        return texts;
    }
    static QString disabledHint(QWidget* page, int index) {
        // Hidden fields are skipped, so the index counts what the user can see: with no location
        // chosen, 0 is the room and 1 the equipment; once rooms are offered, 0 is the equipment.
        // `value()` gives an empty text for an index out of range, which fails the comparison
        // instead of crashing.
        QStringList hints;
        for (auto* field : page->findChildren<CtxDisabledField*>()) {
            if (!field->isHidden()) {
                hints << field->hint();
            }
        }
        return hints.value(index);
    }
    void scriptPlaces() {
        // Sets up two locations whose rooms differ, so a test can tell whether a change of
        // location really brought in new rooms. Location 9 has one room, location 12 has two, and
        // any other id gets an empty list.
        backend->setReplyForProcedure(kLocations,
                                      StandinReply::success(R"([{"Text":"West Yard","Value":"9","ID":"9"},)"
                                                            R"({"Text":"North Dock","Value":"12","ID":"12"}])"));
        // The rooms of the location asked for; the rest from the demo.
        backend->setHandler([this](const standin::RecordedRequest& r) -> std::optional<StandinReply> {
            if (r.procedure != kRooms) {
                return demo->answer(r);
            }
            // The location id is read as text from the request. Requests for other procedures are
            // passed to the demo data, so the remaining lists of the page still fill.
            const QString location = QString::fromStdString(json::parse(r.jsonString)["ID"].get<std::string>());
            if (location == "9") {
                return StandinReply::success(R"([{"Text":"Grinding","Value":"31","ID":"31"}])");
            }
            if (location == "12") {
                return StandinReply::success(R"([{"Text":"Dock A","Value":"40","ID":"40"},)"
                                             R"({"Text":"Dock B","Value":"41","ID":"41"}])");
            }
            return StandinReply::success("[]");
        });
        backend->setReplyForProcedure(kEquipment, StandinReply::success(R"([{"ID":70,"Name":"Saw 1"}])"));
    }
    void pickDate(QPushButton* field, QDate date) {
        click(field);
        DialogPopup* picker = topDialog();
        ASSERT_NE(picker, nullptr);
        picker->findChild<QCalendarWidget*>()->setSelectedDate(date);
        ASSERT_TRUE(picker->press("OK"));
        // The field takes over the date only after the dialog has closed, hence the wait. A failed
        // assertion in this helper ends the helper alone, and the calling test goes on with the
        // failure recorded.
        ASSERT_TRUE(waitUntil([&] { return field->text() == date.toString("yyyy-MM-dd"); }));
    }
    static void type(QLineEdit* editor, const QString& text) {
        // Selecting everything first makes the typed text replace the old one. An empty text
        // produces no key press at all, so clearing needs the Delete key to act on the selection.
        // Real key events are used so that the editor reports the change as a user's edit.
        editor->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(editor, Qt::Key_Delete);
        } else {
            QTest::keyClicks(editor, text);
        }
    }
};

TEST_F(EmWorkOrderFormTest, FromARoomPanelLocationAndRoomAreLockedAndThatRoomsEquipmentIsOffered) {
    grantWorkOrders({});
    backend->setReplyForProcedure(kEquipment, StandinReply::success(R"([{"ID":31,"Name":"Chiller A"}])"));
    // The preset holds id and name for equipment, location and room in that order. Equipment 0
    // means none was chosen, so location 4 and room 9 are locked while the equipment stays open as
    // a drop-down.
    EmWorkOrderCreate* page = openCreate({0, QString(), 4, QStringLiteral("East"), 9, QStringLiteral("Cold Room")});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findChild<AppBarSubPage*>()->subtitle(), "New Work Order");
    EXPECT_EQ(lockedTexts(page), (QStringList{"East", "Cold Room"}));
    ASSERT_TRUE(waitUntil([&] { return combo(page, "pmCtxEquipment") != nullptr; }));
    EXPECT_EQ(itemsOf(combo(page, "pmCtxEquipment")), QStringList{"Chiller A"});
    // "Preventive" is missing from the types offered for a new work order.
    EXPECT_EQ(itemsOf(page->requestTypeBox()), (QStringList{"Corrective", "Predictive", "Emergency"}));
    EXPECT_EQ(page->priorityBox()->currentText(), "Medium");
    // Without either assignment right there is no technician control.
    EXPECT_EQ(page->assignButton(), nullptr);
    snapshot(QStringLiteral("wo_create_room"));

    QTest::keyClicks(page->issueEditor(), "Leak");
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kWoInsert).size() == 1; }));
    const ordered_json sent = lastJson(requestTexts(kWoInsert));
    EXPECT_EQ(sent["location_id"], 4);
    EXPECT_EQ(sent["room_id"], 9);
    EXPECT_EQ(sent["room_name"], "Cold Room");
    // Without an assignment right the signed-in user is staged as the technician. The value is
    // JSON text inside the JSON payload, so it is compared as a string.
    EXPECT_EQ(sent["assigned_to_staged"], R"(["Ann Lee"])");
    EXPECT_EQ(sent["status"], "Open");
    EXPECT_EQ(sent["request_type_id"], "1");
    EXPECT_EQ(sent["priority_name"], "Medium");
    EXPECT_EQ(sent["priority_id"], 2);
    EXPECT_EQ(sent["requires_followup"], false);
}

// Whoever opened them, the create pages send nothing without the create right of their kind.
TEST_F(EmWorkOrderFormTest, TheCreatePagesSendNothingWithoutTheirCreateRight) {
    const EmAssetValues saw{70, QStringLiteral("Saw 1"), 1, QStringLiteral("Main Plant"), 2, QStringLiteral("Boning Room")};
    // Both access records leave some of their flags off. The pages still open with them, and the
    // refusal comes only when save is pressed.
    for (const char* code : {"EQM_WORK_ORDER_MANAGE", "EQM_PM_SCHEDULE_MANAGE"}) {
        box(kBoxUserAccessCache).add(BoxValue::record(
            HiveUserMenuAccess{"MGR", QString::fromLatin1(code), "EQM", true, false, true, true, true, false, false}));
    }
    openShell(1280, 800);
    openEmWorkOrderCreate(root->navigator().currentPage(), saw);
    auto* create = shown<EmWorkOrderCreate>();
    ASSERT_NE(create, nullptr);
    // The required text is typed before the press, so that the refusal is due to the missing right
    // and not to a failed field check.
    QTest::keyClicks(create->issueEditor(), "Leak");
    click(create->saveButton());
    ASSERT_TRUE(waitUntil([&] { return snackTexts().contains(EmWorkOrderCreate::kNoCreateRight); }));
    // A refused save must leave the same page standing with its input. The page is then left with
    // its own back button before the schedule page is opened.
    ASSERT_EQ(shown<EmWorkOrderCreate>(), create);
    ASSERT_TRUE(create->backButton() != nullptr);
    click(create->backButton());
    ASSERT_TRUE(waitUntil([&] { return shown<EmWorkOrderCreate>() == nullptr; }));

    openEmPMScheduleAdd(root->navigator().currentPage(), saw);
    auto* add = shown<EmPMScheduleAdd>();
    ASSERT_NE(add, nullptr);
    QTest::keyClicks(add->cards()->titleEditor(), "Blade check");
    QTest::keyClicks(add->cards()->summaryEditor(), "Check the blade");
    click(add->saveButton());
    ASSERT_TRUE(waitUntil([&] { return snackTexts().contains(EmPMScheduleAdd::kNoCreateRight); }));
    EXPECT_EQ(shown<EmPMScheduleAdd>(), add);
    EXPECT_TRUE(requestsFor(kWoInsert).isEmpty());
    EXPECT_TRUE(requestsFor(kScheduleInsert).isEmpty());
    EXPECT_TRUE(overlayHidden());
}

// The first change anywhere makes every check speak, the location drop-down's too.
TEST_F(EmWorkOrderFormTest, OneChangeMakesEveryRequiredFieldSpeakOnBothCreatePages) {
    openShell(1280, 800);
    openEmPMScheduleAdd(root->navigator().currentPage(), {});
    auto* add = shown<EmPMScheduleAdd>();
    ASSERT_NE(add, nullptr);
    // The location field exists only once its list has loaded, so its message cannot be read
    // before that.
    ASSERT_TRUE(waitUntil([&] { return add->contextPicker()->locationField() != nullptr; }));
    EXPECT_TRUE(add->contextPicker()->locationField()->errorText().isEmpty());
    // One letter in the title is enough. The title itself then passes, while the untouched summary
    // and location show their messages.
    QTest::keyClicks(add->cards()->titleEditor(), "B");
    EXPECT_EQ(errorOf(add->cards()->summaryEditor()), "Summary is required");
    EXPECT_EQ(add->contextPicker()->locationField()->errorText(), "Location is required");
    EXPECT_EQ(errorOf(add->cards()->titleEditor()), "");
    click(add->backButton());
    ASSERT_TRUE(waitUntil([&] { return shown<EmPMScheduleAdd>() == nullptr; }));

    openEmWorkOrderCreate(root->navigator().currentPage(), {});
    auto* create = shown<EmWorkOrderCreate>();
    ASSERT_NE(create, nullptr);
    ASSERT_TRUE(waitUntil([&] { return create->contextPicker()->locationField() != nullptr; }));
    EXPECT_EQ(errorOf(create->issueEditor()), "");
    // Here the first change is a choice in a drop-down and not typing, and the choice has no rule
    // of its own. It still has to bring out the messages of the other fields.
    choose(create->priorityBox(), "High");
    EXPECT_EQ(errorOf(create->issueEditor()), "Please describe the issue");
    EXPECT_EQ(create->contextPicker()->locationField()->errorText(), "Location is required");
    EXPECT_TRUE(requestsFor(kWoInsert).isEmpty());
    EXPECT_TRUE(requestsFor(kScheduleInsert).isEmpty());
}

TEST_F(EmWorkOrderFormTest, ANewWorkOrderCarriesWhatWasChosenAndLeadsToTheList) {
    grantWorkOrders({.assignSelf = true});
    scriptPlaces();
    EmWorkOrderCreate* page = openCreate({});
    ASSERT_NE(page, nullptr);
    // A successful save removes the page, and the guard turns null at that moment. The test waits
    // on it and does not touch `page` afterwards.
    const QPointer<EmWorkOrderCreate> guard(page);
    ASSERT_TRUE(waitUntil([&] { return combo(page, "pmCtxLocation") != nullptr; }));
    EXPECT_EQ(disabledHint(page, 0), "Select a location first");
    EXPECT_EQ(disabledHint(page, 1), "Select a room first");
    ASSERT_NE(page->assignButton(), nullptr);
    // Location 9, room 31, then location 12: room and equipment start again.
    choose(combo(page, "pmCtxLocation"), "West Yard");
    ASSERT_TRUE(waitUntil([&] { return combo(page, "pmCtxRoom") != nullptr; }));
    choose(combo(page, "pmCtxRoom"), "Grinding");
    ASSERT_TRUE(waitUntil([&] { return combo(page, "pmCtxEquipment") != nullptr; }));
    choose(combo(page, "pmCtxLocation"), "North Dock");
    // The room box of the previous location has the same object name, so waiting for its existence
    // could end too early. The items are compared to be sure that the new location's rooms have
    // arrived.
    ASSERT_TRUE(waitUntil([&] { return itemsOf(combo(page, "pmCtxRoom")) == QStringList({"Dock A", "Dock B"}); }))
;
    // The room chosen under the first location must not survive the change: no entry is selected,
    // the equipment is locked again and the context holds room 0.
    EXPECT_EQ(combo(page, "pmCtxRoom")->currentIndex(), -1);
    EXPECT_EQ(disabledHint(page, 0), "Select a room first");
    EXPECT_EQ(page->contextPicker()->context().roomId, 0);
    choose(combo(page, "pmCtxLocation"), "West Yard");
    // Going back to West Yard starts another read of the rooms. No room is chosen this time, which
    // is why the payload further down carries room id 0.
    ASSERT_TRUE(waitUntil([&] { return !page->contextPicker()->isLoadingRooms(); }));

    choose(page->requestTypeBox(), "Emergency");
    choose(page->priorityBox(), "Critical");
    // The blanks around the word are kept in the editor, also after the failed save, but are
    // trimmed in the payload.
    QTest::keyClicks(page->issueEditor(), "  Grinding  ");
    // One refusal is queued. It is used up by the first press, so the second press gets the
    // standing reply and succeeds.
    backend->queueReplyForProcedure(kWoInsert, StandinReply::failure("SP-1", "bad"));
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return noticeTexts().contains("bad"); }));
    EXPECT_EQ(shown<EmWorkOrderCreate>(), page);
    EXPECT_EQ(page->issueEditor()->toPlainText(), "  Grinding  ");
    EXPECT_EQ(page->requestTypeBox()->currentText(), "Emergency");
    EXPECT_TRUE(overlayHidden());

    // A successful save is silent: the number of messages must be the same once the list is shown.
    const int toasts = snackTexts().size();
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !guard; }));
    ASSERT_EQ(requestsFor(kWoInsert).size(), 2);
    const ordered_json sent = lastJson(requestTexts(kWoInsert));
    EXPECT_EQ(sent["location_id"], 9);
    EXPECT_EQ(sent["location_name"], "West Yard");
    EXPECT_EQ(sent["issue_description"], "Grinding");
    EXPECT_EQ(sent["priority_id"], 4);
    EXPECT_EQ(sent["request_type_id"], "4");
    EXPECT_EQ(sent["request_type_name"], "Emergency");
    EXPECT_EQ(sent["maintenance_plan_id"], 0);
    EXPECT_EQ(sent["created_by_id"], 17);
    EXPECT_EQ(sent["requested_by"], "Ann Lee");
    // The user may assign technicians here and picked none, so the list is sent empty. This
    // differs from the case without any right, where the signed-in user is filled in.
    EXPECT_EQ(sent["assigned_to_staged"], "[]");
    EXPECT_EQ(sent["room_id"], 0);
    EXPECT_EQ(sent["estimated_cost"], 0);
    ASSERT_TRUE(waitUntil([&] { return currentKind() == PageKinds::EmWorkOrderMain; }));
    EXPECT_EQ(snackTexts().size(), toasts);
}

TEST_F(EmWorkOrderFormTest, TheScheduledStartIsTheMomentThePageWasMadeAndTheBlocksAreNumbered) {
    grantWorkOrders({.assignAny = true});
    EmWorkOrderCreate* page = openCreate({5, QStringLiteral("Saw"), 1, QStringLiteral("Main Plant"), 2,
                                          QStringLiteral("Boning Room")});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(lockedTexts(page), (QStringList{"Main Plant", "Boning Room", "Saw"}));
    // The moment is read before the blocks are added and the text is typed. If the page took the
    // time at the save instead, the payload would differ from this value.
    const std::string start = page->scheduledStart().toIso8601().toStdString();
    for (const char* kind : {"header", "text", "divider"}) {
        click(findByName<QPushButton>(page->sectionsEditor(), QStringLiteral("builderAdd_") + QLatin1String(kind)));
    }
    QTest::keyClicks(page->issueEditor(), "Blade");
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kWoInsert).size() == 1; }));
    const ordered_json sent = lastJson(requestTexts(kWoInsert));
    EXPECT_EQ(sent["scheduled_start"], start);
    EXPECT_EQ(sent["equipment_id"], 5);
    QList<qint64> sequences;
    // The blocks travel as JSON text inside the payload and need a second parse. New blocks are
    // numbered from 1 in the order they were added.
    for (const auto& b : json::parse(sent["detailed_issue_json"].get<std::string>())) {
        sequences << b["sequence"].get<qint64>();
    }
    EXPECT_EQ(sequences, (QList<qint64>{1, 2, 3}));
}

TEST_F(EmWorkOrderFormTest, ASaveWithoutALocationOrADescriptionSendsNothing) {
    grantWorkOrders({});
    scriptPlaces();
    // Every read of the locations waits until released; no list of an earlier test stands in.
    const StandinReply locations = StandinReply::success(R"([{"Text":"West Yard","Value":"9","ID":"9"}])");
    backend->setReplyForProcedure(kLocations, locations.held());
    ProviderContainer::instance().invalidate(equipmentLocationDrpDwnListProvider);
    // The page opens while its locations are still pending. The wait below confirms that the read
    // is really outstanding before save is pressed.
    EmWorkOrderCreate* page = openCreate({});
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() >= 1; }));
    QTest::keyClicks(page->issueEditor(), "Noise");
    // While the locations load there is no drop-down to show the message under.
    click(page->saveButton());
    EXPECT_TRUE(noticeTexts().contains("Location is required"));
    EXPECT_TRUE(requestsFor(kWoInsert).isEmpty());
    // The plain reply takes over before the release, so that a further read of the locations would
    // be answered at once and not be held again.
    backend->setReplyForProcedure(kLocations, locations);
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return combo(page, "pmCtxLocation") != nullptr; }));
    // Blanks alone count as no description. With the drop-down now present, the location message
    // appears under the field and no longer needs a notice.
    page->issueEditor()->setPlainText("   ");
    click(page->saveButton());
    EXPECT_EQ(page->contextPicker()->locationField()->errorText(), "Location is required");
    EXPECT_EQ(errorOf(page->issueEditor()), "Please describe the issue");
    EXPECT_TRUE(requestsFor(kWoInsert).isEmpty());
}

TEST_F(EmWorkOrderFormTest, ASecondSavePressWhileOneRunsDoesNothing) {
    grantWorkOrders({});
    // Holding the reply keeps the first save running for as long as the test needs to press again
    // and resize.
    backend->queueReplyForProcedure(kWoInsert, StandinReply::success("[]").held());
    EmWorkOrderCreate* page = openCreate({0, QString(), 1, QStringLiteral("Main Plant"), 0, QString()});
    const QPointer<EmWorkOrderCreate> guard(page);
    QTest::keyClicks(page->issueEditor(), "Noise");
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
    click(page->saveButton());
    // Crossing several widths makes the page lay itself out again while the save is pending. That
    // must neither lose the run nor allow another one.
    for (const int width : {600, 900, 1280}) {
        root->resize(width, 720);
        QCoreApplication::processEvents();
    }
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return !guard; }));
    // Counted after the page is gone, so a second insert sent at any time during the save would
    // show.
    EXPECT_EQ(requestsFor(kWoInsert).size(), 1);
}

TEST_F(EmWorkOrderFormTest, EditOffersTheRequestTypesByKindAndChecksTheNumbers) {
    grantWorkOrders({});
    EMWorkOrderModel preventive = stored();
    // A preventive order keeps its type: the box shows it but is disabled. The other types can be
    // exchanged for one another, as the second half of this test shows.
    preventive.requestTypeId = QStringLiteral("2");
    preventive.requestTypeName = QStringLiteral("Preventive");
    preventive.status = QStringLiteral("Waiting");
    // "urgent" is no priority the box knows, so it falls back to "Medium". The status "Waiting" is
    // shown as stored.
    preventive.priorityName = QStringLiteral("urgent");
    EmWorkOrderEdit* page = openEdit(preventive);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findChild<AppBarSubPage*>()->subtitle(), "Edit Work Order");
    EXPECT_EQ(page->requestTypeBox()->currentText(), "Preventive");
    EXPECT_FALSE(page->requestTypeBox()->isEnabled());
    EXPECT_EQ(page->statusBox()->currentText(), "Waiting");
    EXPECT_EQ(page->priorityBox()->currentText(), "Medium");
    EXPECT_EQ(page->findChild<QLabel*>("woStripText")->text(), "WO-7781");
    EXPECT_EQ(page->actualEndField()->text(), "Not set");
    ASSERT_TRUE(waitUntil([&] { return combo(page, "pmCtxLocation") != nullptr; }));
    QLabel* locationLabel = nullptr;
    // Climbs from the drop-down to the labeled field that encloses it, in the same way as
    // `errorOf`, but to read the label. The exact comparison would fail on any mark added to the
    // word.
    for (QWidget* w = combo(page, "pmCtxLocation"); w && !locationLabel; w = w->parentWidget()) {
        if (auto* field = qobject_cast<LabeledField*>(w)) {
            locationLabel = field->label();
        }
    }
    ASSERT_NE(locationLabel, nullptr);
    EXPECT_EQ(locationLabel->text(), "Location");
    snapshot(QStringLiteral("wo_edit_wide"));

    page = moveTo<EmWorkOrderEdit>(emWorkOrderEditPage({}, stored()));
    EXPECT_EQ(itemsOf(page->requestTypeBox()), (QStringList{"Corrective", "Predictive", "Emergency"}));
    EXPECT_TRUE(page->requestTypeBox()->isEnabled());
    // Each entry breaks a different rule: 7.5 is no whole number, an emptied downtime is not taken
    // as zero, "abc" is no number at all, and blanks do not fill a required text.
    type(page->estimatedCostEditor(), "7.5");
    type(page->downtimeEditor(), "");
    type(page->actualCostEditor(), "abc");
    type(page->requestedByEditor(), "  ");
    click(page->saveButton());
    EXPECT_EQ(errorOf(page->estimatedCostEditor()), "Enter a valid number");
    EXPECT_EQ(errorOf(page->downtimeEditor()), "Enter a valid number");
    EXPECT_EQ(errorOf(page->actualCostEditor()), "Enter a valid number");
    EXPECT_EQ(errorOf(page->requestedByEditor()), "Required");
    EXPECT_TRUE(requestsFor(kWoUpdate).isEmpty());
    EXPECT_TRUE(overlayHidden());
}

// What the user leaves alone goes back as it came: a type and a status the client does not know, an
// actual start never set.
TEST_F(EmWorkOrderFormTest, AnEditKeepsAnUnknownTypeAndStatusAndAnUnsetStart) {
    grantWorkOrders({});
    EMWorkOrderModel w = stored();
    // Neither the type "Inspection" nor the status "Paused" is in the lists of the form. The type
    // is appended as a fourth entry for this record, so that it can be shown and sent back.
    w.requestTypeId = QStringLiteral("5");
    w.requestTypeName = QStringLiteral("Inspection");
    w.status = QStringLiteral("Paused");
    w.actualStart.reset();
    EmWorkOrderEdit* page = openEdit(w);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->requestTypeBox()->currentText(), "Inspection");
    EXPECT_EQ(itemsOf(page->requestTypeBox()), (QStringList{"Corrective", "Predictive", "Emergency", "Inspection"}));
    EXPECT_EQ(page->statusBox()->currentText(), "Paused");
    EXPECT_EQ(page->actualStartField()->text(), "Not set");
    // The cursor has to stand at the end, as the typed words are meant to extend the stored text.
    // This one edit also shows that the other fields are sent back unchanged.
    page->issueEditor()->setFocus();
    page->issueEditor()->moveCursor(QTextCursor::End);
    QTest::keyClicks(page->issueEditor(), " again");
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kWoUpdate).size() == 1; }));
    ordered_json sent = lastJson(requestTexts(kWoUpdate));
    EXPECT_EQ(sent["issue_description"], "Grinder rattles again");
    EXPECT_EQ(sent["request_type_id"], "5");
    EXPECT_EQ(sent["request_type_name"], "Inspection");
    EXPECT_EQ(sent["status"], "Paused");
    // An actual start that was never set goes out as null and is not filled with the current time.
    EXPECT_TRUE(sent["actual_start"].is_null());
    ASSERT_TRUE(waitUntil([&] { return shown<EmWorkOrderView>() != nullptr; }));

    // A choice of the user's own is saved as chosen.
    page = moveTo<EmWorkOrderEdit>(emWorkOrderEditPage({}, w));
    ASSERT_NE(page, nullptr);
    choose(page->requestTypeBox(), "Emergency");
    choose(page->statusBox(), "On Hold");
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kWoUpdate).size() == 2; }));
    sent = lastJson(requestTexts(kWoUpdate));
    EXPECT_EQ(sent["request_type_id"], "4");
    EXPECT_EQ(sent["request_type_name"], "Emergency");
    EXPECT_EQ(sent["status"], "On Hold");
}

// Every field of the module a number is typed into reads through one rule: a plain finite number, a
// decimal only where the field holds one; anything else gets the field's message.
TEST_F(EmWorkOrderFormTest, EveryNumberFieldTakesOnlyPlainFiniteNumbers) {
    grantWorkOrders({});
    openShell(1400, 900);
    // Parsers often accept "nan" and "inf" as numbers, and 1e999 lies beyond the range of a
    // double. The comma in "12,5" must not be read as a decimal sign.
    const char* const refused[] = {"nan", "inf", "-inf", "1e999", "12,5"};
    // Types each text and gives the message the field then shows.
    const auto check = [&](const char* field, bool decimal, const QString& message,
                           const std::function<QLineEdit*()>& editorOf, const std::function<void()>& settle) {
        SCOPED_TRACE(field);
        for (const char* text : refused) {
            SCOPED_TRACE(text);
            type(editorOf(), QString::fromLatin1(text));
            settle();
            EXPECT_EQ(errorOf(editorOf()), message);
        }
        // The one text whose result depends on the field: 12.5 passes where decimals are allowed
        // and gets the field's message elsewhere.
        type(editorOf(), "12.5");
        settle();
        EXPECT_EQ(errorOf(editorOf()), decimal ? QString() : message) << "12.5";
        // Zero is valid everywhere. Ending on it also shows that a message shown before goes away
        // again.
        type(editorOf(), "0");
        settle();
        EXPECT_EQ(errorOf(editorOf()), QString()) << "0";
    };
    const QString invalid = EmWorkOrderEdit::kInvalidNumber;
    EmWorkOrderEdit* edit = moveTo<EmWorkOrderEdit>(emWorkOrderEditPage({}, stored()));
    ASSERT_NE(edit, nullptr);
    const auto asTyped = [] {};
    check("Estimated Cost", false, invalid, [&] { return edit->estimatedCostEditor(); }, asTyped);
    check("Actual Cost (optional)", true, invalid, [&] { return edit->actualCostEditor(); }, asTyped);
    check("Downtime (minutes)", false, invalid, [&] { return edit->downtimeEditor(); }, asTyped);

    auto* quick = moveTo<EMMaintenanceSchedule>(PageDescriptor(PageKinds::EMMaintenanceSchedule));
    ASSERT_NE(quick, nullptr);
    // This page checks its numbers on save, so each typed text is followed by a press.
    const auto pressSave = [&] { click(quick->saveButton()); };
    check("Est. Cost ($)", false, invalid, [&] { return quick->costField(); }, pressSave);
    check("Downtime (Mins)", false, invalid, [&] { return quick->downtimeField(); }, pressSave);

    openEmPMScheduleAdd(root->navigator().currentPage(), {});
    auto* add = shown<EmPMScheduleAdd>();
    ASSERT_NE(add, nullptr);
    check("Estimated Duration (minutes)", false, invalid, [&] { return add->cards()->durationEditor(); }, asTyped);
    click(add->backButton());
    ASSERT_TRUE(waitUntil([&] { return shown<EmPMScheduleAdd>() == nullptr; }));

    // The electrical and mechanical spec dialogs check on their Save; another field kept wrong keeps them open.
    MechanicalSpecsEdit mechanical(0, {}, {});
    ElectricalSpecsEdit electrical(0, {}, {});
    // Gives null while no dialog is open, which lets the loop below poll it until the dialog has
    // appeared.
    const auto dialogInput = [&](const char* name) {
        DialogPopup* dialog = topDialog();
        return dialog ? dialog->content()->findChild<QLineEdit*>(name) : nullptr;
    };
    const auto pressDialogSave = [&] {
        click(topDialog()->content()->findChild<QPushButton*>("specDialogSave"));
    };
    // Each row pairs the field under test with another field of the same dialog that is kept
    // wrong. Whole number and decimal fields of both editors are covered, each with its own
    // message.
    const struct {
        QWidget* editor;
        QPushButton* add;
        const char* field;
        const char* keptWrong;
        bool decimal;
        const char* message;
    } specs[] = {
        {&mechanical, mechanical.addButton(), "rpm", "cfm_required", false, "Enter a valid integer"},
        {&mechanical, mechanical.addButton(), "cfm_required", "rpm", true, "Enter a valid number"},
        {&electrical, electrical.addButton(), "voltage_vac", "power_kw", false, "Enter a valid integer"},
        {&electrical, electrical.addButton(), "full_load_amps", "phase", true, "Enter a valid number"},
    };
    for (const auto& spec : specs) {
        spec.editor->show();
        click(spec.add);
        ASSERT_TRUE(waitUntil([&] { return dialogInput(spec.field) != nullptr; }));
        // Without this second wrong field, the valid 0 or 12.5 would let the save go through and
        // close the dialog in the middle of the check.
        type(dialogInput(spec.keptWrong), "x");
        check(spec.field, spec.decimal, QString::fromLatin1(spec.message), [&] { return dialogInput(spec.field); },
              pressDialogSave);
        // Cancel leaves the dialog without storing anything. The next row must start with no
        // dialog open, because `dialogInput` looks at the topmost one.
        click(topDialog()->content()->findChild<QPushButton*>("specDialogCancel"));
        ASSERT_TRUE(waitUntil([&] { return topDialog() == nullptr; }));
    }
    EXPECT_TRUE(requestsFor(kWoUpdate).isEmpty());
    EXPECT_TRUE(requestsFor(kWoInsert).isEmpty());
}

TEST_F(EmWorkOrderFormTest, ASelfAssignOnlyUserLosesTheButtonOnceTheStatusIsNotOpen) {
    // The right to assign oneself applies only while the status is open. The page follows the
    // status chosen in the box at once, before anything is saved.
    grantWorkOrders({.assignSelf = true});
    EMWorkOrderModel w = stored();
    w.assignedToStaged = {"Rae Ortiz"};
    EmWorkOrderEdit* page = openEdit(w);
    ASSERT_NE(page->assignButton(), nullptr);
    EXPECT_EQ(page->findChild<DisplayField*>("woAssignedTechnicians"), nullptr);
    choose(page->statusBox(), "In Progress");
    EXPECT_EQ(page->assignButton(), nullptr);
    // When the button goes, the names stay readable in a plain display field, so the user still
    // sees who is assigned. Choosing "Open" brings the button back.
    auto* names = page->findChild<DisplayField*>("woAssignedTechnicians");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->valueText(), "Rae Ortiz");
    choose(page->statusBox(), "Open");
    EXPECT_NE(page->assignButton(), nullptr);
}

TEST_F(EmWorkOrderFormTest, ASavedEditSendsTheCopyAndShowsItsViewWhoseBackLeadsToTheList) {
    grantWorkOrders({});
    EMWorkOrderModel w = stored();
    w.closedBy = "Sam";
    w.rootCause = "Dull";
    openShell(1400, 900);
    // The page is told that it was reached from the schedule management page. The last check shows
    // that going back from the view leads to the work order list all the same.
    auto* page = moveTo<EmWorkOrderEdit>(
        EmWorkOrderEdit::descriptor(PageDescriptor(PageKinds::EmPMScheduleManage), w));
    ASSERT_NE(page, nullptr);
    // The rooms are waited for so that the context fields have filled before the edits start.
    ASSERT_TRUE(waitUntil([&] { return combo(page, "pmCtxRoom") != nullptr; }));
    pickDate(page->actualEndField(), QDate(2026, 4, 30));
    type(page->actualCostEditor(), "19.99");
    // An emptied field is sent with the stored value: the payload below still names "Sam". The
    // root cause is not touched and comes back as it was.
    page->closedByEditor()->clear();
    type(page->estimatedCostEditor(), "300");
    page->followupSwitch()->click();
    // The first press is refused and the page stays with its input. The second press sends the
    // same edits again without retyping.
    backend->queueReplyForProcedure(kWoUpdate, StandinReply::failure("SP-1", "stale"));
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return noticeTexts().contains("stale"); }));
    EXPECT_EQ(shown<EmWorkOrderEdit>(), page);
    EXPECT_EQ(page->actualCostEditor()->text(), "19.99");

    click(page->saveButton());
    EmWorkOrderView* view = nullptr;
    // The assignment inside the condition keeps the pointer from the successful poll, so the view
    // need not be looked up again.
    ASSERT_TRUE(waitUntil([&] { return (view = shown<EmWorkOrderView>()) != nullptr; }));
    const ordered_json sent = lastJson(requestTexts(kWoUpdate));
    // A picked day is sent as midnight of that day, without a shift to another time.
    EXPECT_EQ(sent["actual_end"], "2026-04-30T00:00:00.000");
    EXPECT_EQ(sent["actual_cost"], 19.99);
    EXPECT_EQ(sent["closed_by"], "Sam");
    EXPECT_EQ(sent["root_cause"], "Dull");
    EXPECT_EQ(sent["estimated_cost"], 300);
    EXPECT_EQ(sent["requires_followup"], true);
    EXPECT_EQ(sent["id"], 77);
    EXPECT_EQ(sent["created_by_id"], 17);
    // The view shows the edited copy that was sent, since the scripted reply carries no record.
    EXPECT_EQ(view->workOrder().actualEnd, DateTime::fromDate(QDate(2026, 4, 30)));
    EXPECT_EQ(view->valueOf("Actual End"), "2026-04-30");
    click(view->backButton());
    ASSERT_TRUE(waitUntil([&] { return currentKind() == PageKinds::EmWorkOrderMain; }));
}

TEST_F(EmWorkOrderFormTest, EditBackShowsTheViewOfTheRecordAsItCame) {
    grantWorkOrders({});
    EmWorkOrderEdit* page = openEdit(stored());
    // The typed name must be dropped: back hands the view the record as it was opened, and the
    // comparison below covers the whole model.
    type(page->requestedByEditor(), "Someone");
    click(page->backButton());
    EmWorkOrderView* view = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (view = shown<EmWorkOrderView>()) != nullptr; }));
    EXPECT_EQ(view->workOrder(), stored());
}

TEST_F(EmWorkOrderFormTest, TheEditCardsMoveBetweenOneAndTwoColumnsAt900KeepingTyping) {
    grantWorkOrders({.assignAny = true});
    EmWorkOrderEdit* page = openEdit(stored(), 1280);
    ASSERT_NE(page, nullptr);
    // Guards the editor itself and not just its text. The change of columns has to move the
    // existing widget, as a rebuilt one would lose the focus and turn this pointer null.
    const QPointer<QLineEdit> requestedBy = page->requestedByEditor();
    type(requestedBy, "Kim");
    requestedBy->setFocus();
    // The page's own width decides: bring it to 900 + the margins, then one less.
    const auto pageWidth = [&](int wanted) {
        for (int i = 0; i < 3 && page->width() != wanted; ++i) {
            root->resize(root->width() + wanted - page->width(), 800);
            QCoreApplication::processEvents();
        }
        return page->width();
    };
    // The margins take 32, so a page of 932 leaves exactly 900 for the cards and gives two
    // columns. At 931 only 899 remain and the cards fall into one.
    ASSERT_EQ(pageWidth(932), 932);
    EXPECT_TRUE(page->cardFlow()->isTwoColumns());
    ASSERT_EQ(pageWidth(931), 931);
    EXPECT_FALSE(page->cardFlow()->isTwoColumns());
    snapshot(QStringLiteral("wo_edit_narrow"));
    ASSERT_TRUE(requestedBy);
    EXPECT_EQ(requestedBy->text(), "Kim");
    EXPECT_EQ(page->requestedByEditor(), requestedBy.data());
    EXPECT_TRUE(requestedBy->hasFocus());
}

TEST_F(EmWorkOrderFormTest, ResizingTheEditPageWithAPickerOpenAndASavePendingLosesNothing) {
    grantWorkOrders({.assignAny = true});
    backend->setReplyForProcedure(kUsers, StandinReply::success(usersJson()));
    EmWorkOrderEdit* page = openEdit(stored(), 1280);
    const QPointer<EmWorkOrderEdit> guard(page);
    type(page->downtimeEditor(), "15");
    click(page->actualEndField());
    ASSERT_NE(topDialog(), nullptr);
    // The sizes cross the column limit in both directions while the date dialog is open. The
    // dialog must survive this, and Cancel must then leave the date unset.
    for (const int width : {600, 900, 1280, 600}) {
        root->resize(width, 720);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(closeDialog("Cancel"));
    EXPECT_EQ(page->actualEndField()->text(), "Not set");
    EmTechnicianChecklist* list = openChecklist(page->assignButton());
    ASSERT_NE(list, nullptr);
    // The tick is made before the next round of resizing, so the pending choice in the open list
    // has to last until "Done" hands it to the page.
    tick(list, "Tom Ng");
    for (const int width : {900, 600, 1280}) {
        root->resize(width, 720);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(closeDialog("Done"));
    EXPECT_EQ(page->assignedNames(), QStringList{"Tom Ng"});
    // From here the save is pending: the second press must not send another update, and the
    // resizing must not destroy the page the reply is for.
    backend->queueReplyForProcedure(kWoUpdate, StandinReply::success("[]").held());
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
    click(page->saveButton());
    for (const int width : {600, 900, 1280}) {
        root->resize(width, 720);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(guard);
    EXPECT_EQ(page->downtimeEditor()->text(), "15");
    backend->releaseHeld();
    EmWorkOrderView* view = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (view = shown<EmWorkOrderView>()) != nullptr; }));
    // One update in spite of two presses, and the view shows both the downtime typed before the
    // resizing and the technician ticked during it.
    EXPECT_EQ(requestsFor(kWoUpdate).size(), 1);
    EXPECT_EQ(view->workOrder().downtimeMinutes, 15);
    EXPECT_EQ(view->workOrder().assignedToStaged, QStringList{"Tom Ng"});
}

} // namespace
} // namespace qv::test
