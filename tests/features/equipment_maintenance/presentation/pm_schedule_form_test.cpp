/*
 * Drives the add and edit forms for maintenance schedules through the real window and checks both
 * what they show and the JSON they send. A test grants rights, scripts replies where the defaults
 * will not do, opens a form, works its controls and then parses the recorded insert or update
 * request. Page changes and replies arrive through the event loop, so steps that depend on them
 * poll with waitUntil before reading a control. Widgets are looked up afresh after such steps, or
 * held through QPointer where the page may be deleted.
 */
#include "pm_schedule_screens_fixture.h"
#include "../widgets/pm_section_fixture.h"
#include "features/equipment_maintenance/data/em_equipment_service.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_add.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_manage.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_edit.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_manage.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_view.h"
#include "features/equipment_maintenance/presentation/pm_schedule_form.h"
#include "features/equipment_maintenance/widgets/em_context_fields.h"
#include "features/equipment_maintenance/widgets/em_context_picker.h"
#include "features/equipment_maintenance/widgets/em_titled_card.h"
#include "features/equipment_maintenance/widgets/pm_block_tile.h"
#include "features/equipment_maintenance/widgets/pm_recurrence_card.h"
#include "features/equipment_maintenance/widgets/pm_section_builder_card.h"
#include "support/find_by_name.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/forms/labeled_field.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using standin::StandinReply;

class PmScheduleFormTest : public PmScheduleScreensTest {
protected:
    static inline const QString kEquipment = EMEquipmentService::kListProcedure;

    // The preset lists equipment id and name, then location, then room. An id of 0 or an empty
    // preset leaves that field for the user to choose, while a given one is shown locked.
    EmPMScheduleAdd* openAdd(const EmAssetValues& preset) {
        openShell();
        openEmPMScheduleAdd(root->navigator().currentPage(), preset);
        return shown<EmPMScheduleAdd>();
    }
    // Returns the first visible box of that name, or null when there is none. Tests poll on the
    // null to learn that a box has replaced its loading or disabled state, so calling it again
    // after each change is safer than keeping the pointer.
    template <typename Page> QComboBox* combo(Page* page, const char* name) const {
        for (QComboBox* box : page->template findChildren<QComboBox*>(name)) {
            if (box->isVisible()) {
                return box;
            }
        }
        return nullptr;
    }
    // Texts come in the order findChildren walks the widget tree, which the tests compare as
    // location, room, equipment.
    static QStringList lockedTexts(QWidget* page) {
        QStringList texts;
        for (auto* field : page->findChildren<CtxLockedField*>()) {
            texts << field->text();
        }
        return texts;
    }
    static QStringList disabledHints(QWidget* page) {
        QStringList hints;
        for (auto* field : page->findChildren<CtxDisabledField*>()) {
            if (!field->isHidden()) {
                hints << field->hint();
            }
        }
        return hints;
    }
    // Climbs from the editor to the nearest enclosing labeled field. The marker text at the end
    // keeps an editor outside such a field distinct from one whose error is empty, so a check for
    // "" cannot pass by accident.
    static QString errorOf(QWidget* editor) {
        for (QWidget* w = editor; w; w = w->parentWidget()) {
            if (auto* field = qobject_cast<LabeledField*>(w)) {
                return field->errorText();
            }
        }
        return QStringLiteral("<no field>");
    }
    // Expects the dialog to be open as soon as the click returns, with no polling. It finishes by
    // waiting for the field's own text, which shows that the date reached the form and not just
    // the calendar.
    void pickDate(QPushButton* field, QDate date) {
        click(field);
        DialogPopup* picker = root->dialogHost().topDialog();
        ASSERT_NE(picker, nullptr);
        picker->findChild<QCalendarWidget*>()->setSelectedDate(date);
        ASSERT_TRUE(picker->press("OK"));
        ASSERT_TRUE(waitUntil([&] { return field->text() == date.toString("yyyy-MM-dd"); }));
    }
    // The whole scrolling column, not only what the window shows of it.
    static void snapshotColumn(PmScheduleFormPage* page, const QString& name) {
        // Does nothing unless the environment variable names a directory, so ordinary runs write
        // no images. Pending events are processed first to let the layout settle before the grab.
        if (const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR"); !dir.isEmpty()) {
            QCoreApplication::processEvents();
            page->scrollArea()->widget()->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
        }
    }
    static QStringList labelTexts(QWidget* parent) {
        QStringList texts;
        for (auto* label : parent->findChildren<QLabel*>()) {
            texts << label->text();
        }
        return texts;
    }
    // What a recurrence card shows, sorted: its checked chips and the fields shown with their texts.
    static QStringList shownRule(PmRecurrenceCard* card) {
        // Visibility is tested relative to the card, so a card scrolled out of view or inside a
        // hidden parent still reports its fields. Sorting makes the result independent of widget
        // order: a weekly rule might give "recurrenceDay_Mon", "recurrenceInterval=2",
        // "recurrenceType_Weekly".
        QStringList shown;
        for (auto* button : card->findChildren<QPushButton*>()) {
            if (button->isChecked() && button->isVisibleTo(card)) {
                shown << button->objectName();
            }
        }
        for (auto* field : card->findChildren<QLineEdit*>()) {
            if (field->isVisibleTo(card)) {
                shown << field->objectName() + QLatin1Char('=') + field->text();
            }
        }
        shown.sort();
        return shown;
    }
    // The sections travel as a JSON string inside the JSON request, hence the second parse. Each
    // block becomes "type:content" paired with its sequence, so a divider without content reads
    // "divider:".
    static QList<std::pair<std::string, qint64>> sentBlocks(const ordered_json& sent) {
        QList<std::pair<std::string, qint64>> blocks;
        for (const auto& b : json::parse(sent["sections_json"].get<std::string>())) {
            blocks.append({b["type"].get<std::string>() + ":" + b["content"].get<std::string>(),
                           b["sequence"].get<qint64>()});
        }
        return blocks;
    }
    // A complete record with location, room, equipment and an end date, so the edit tests can see
    // which of these survive a change. The id is the only part that varies.
    static EmPMScheduleModel stored(qint64 id) {
        EmPMScheduleModel s = EmPMScheduleModel::empty();
        s.id = id;
        s.title = QStringLiteral("Filter swap");
        s.summary = QStringLiteral("Swap the intake filter");
        // Lower case on purpose: the edit test expects the priority box to fall back to "Medium"
        // for this text, and "Medium" to be what is saved.
        s.priority = QStringLiteral("high");
        s.estimatedDurationMinutes = 40;
        s.locationID = 1;
        s.locationName = QStringLiteral("Main Plant");
        s.roomID = 2;
        s.roomName = QStringLiteral("Boning Room");
        s.equipmentId = 1;
        s.equipmentName = QStringLiteral("Bowl Grinder");
        s.startDate = DateTime::fromParts(2026, 3, 2, 7);
        s.endDate = DateTime::fromParts(2027, 3, 2, 7);
        s.createdById = 17;
        s.createdBy = QStringLiteral("Ann Lee");
        return s;
    }
};

TEST_F(PmScheduleFormTest, APresetLocationAndRoomAreLockedAndTheEquipmentIsThatRooms) {
    grant({});
    backend->setReplyForProcedure(kEquipment, StandinReply::success(R"([{"ID":31,"Name":"Chiller A"},)"
                                                                    R"({"ID":32,"Name":"Chiller B"}])"));
    // Location 4 and room 9 are preset but the equipment is not, so two fields are locked and the
    // third must be a list.
    EmPMScheduleAdd* page = openAdd({0, QString(), 4, QStringLiteral("East"), 9, QStringLiteral("Cold Room")});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findChild<AppBarSubPage*>()->subtitle(), "New PM Schedule");
    EXPECT_EQ(lockedTexts(page), (QStringList{"East", "Cold Room"}));
    snapshot(QStringLiteral("pm_add_preset"));
    // The equipment list is filled by a request, so its box appears only after the reply has been
    // handled.
    ASSERT_TRUE(waitUntil([&] { return combo(page, "pmCtxEquipment") != nullptr; }));
    EXPECT_EQ(itemsOf(combo(page, "pmCtxEquipment")), (QStringList{"Chiller A", "Chiller B"}));
    // Nothing is preselected, even though a list has arrived; the user has to make the choice.
    EXPECT_EQ(combo(page, "pmCtxEquipment")->currentIndex(), -1);
    // The equipment request must be narrowed to the preset room, while locked fields need no lists
    // of their own, so rooms and locations are not requested at all.
    EXPECT_TRUE(requestTexts(kEquipment).contains(R"({"paging_page":1,"paging_limit":100,"selectedRoom":9})"));
    EXPECT_TRUE(requestsFor(kRooms).isEmpty());
    EXPECT_TRUE(requestsFor(kLocations).isEmpty());
    EXPECT_EQ(page->findChild<EmTitledCard*>("pmContextCard")->trailing(), "* Location required");

    choose(combo(page, "pmCtxEquipment"), "Chiller B");
    // Typed with outer spaces to show that the title is trimmed: the insert below carries "Coil
    // clean".
    QTest::keyClicks(page->cards()->titleEditor(), " Coil clean ");
    QTest::keyClicks(page->cards()->summaryEditor(), "Clean the coils");
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kScheduleInsert).size() == 1; }));
    const ordered_json sent = json::parse(requestsFor(kScheduleInsert).first().jsonString);
    EXPECT_EQ(sent["equipment_id"], 32);
    EXPECT_EQ(sent["equipment_name"], "Chiller B");
    EXPECT_EQ(sent["location_id"], 4);
    EXPECT_EQ(sent["room_id"], 9);
    EXPECT_EQ(sent["title"], "Coil clean");
    EXPECT_EQ(sent["created_by_id"], 17);
    // The user was signed in as " Ann" and "Lee ", so this also proves that the parts are trimmed
    // before they are joined.
    EXPECT_EQ(sent["created_by"], "Ann Lee");
    EXPECT_EQ(sent["priority"], "Medium");
    EXPECT_TRUE(sent["end_date"].is_null());
}

TEST_F(PmScheduleFormTest, TheChosenRecurrenceAndTheReorderedBlocksReachTheInsert) {
    grant({});
    EmPMScheduleAdd* page = openAdd({5, QStringLiteral("Bowl Grinder"), 1, QStringLiteral("Main Plant"), 2,
                                     QStringLiteral("Boning Room")});
    ASSERT_NE(page, nullptr);
    // QPointer turns null if its widget is deleted, which lets the check after the resizes detect
    // a card that was rebuilt instead of kept.
    const QPointer<PmRecurrenceCard> rule = page->cards()->recurrenceEditor();
    const QPointer<PmSectionBuilderCard> blocks = page->cards()->sectionsEditor();
    ASSERT_TRUE(rule && blocks);
    EXPECT_EQ(shownRule(rule), QStringList{"recurrenceType_Once"});
    EXPECT_EQ(findByName<QLabel>(blocks, "builderCount")->text(), "0 blocks");
    EXPECT_TRUE(labelTexts(findByName<QWidget>(blocks, "builderHeader")).contains("Maintenance Sections"));

    click(findByName<QPushButton>(rule, "recurrenceType_Weekly"));
    QLineEdit* interval = findByName<QLineEdit>(rule, "recurrenceInterval");
    // Selecting everything makes the typed 2 replace the existing interval; without it the digit
    // would be added to the old text.
    interval->selectAll();
    QTest::keyClicks(interval, "2");
    // Wednesday is pressed before Monday so that press order and calendar order differ, which the
    // week_days check further down relies on.
    click(findByName<QPushButton>(rule, "recurrenceDay_Wed"));
    click(findByName<QPushButton>(rule, "recurrenceDay_Mon"));
    for (const char* kind : {"header", "text", "divider"}) {
        click(findByName<QPushButton>(blocks, QStringLiteral("builderAdd_") + QLatin1String(kind)));
    }
    // Blocks are appended in the order they were added, so tile 0 is the header and receives this
    // text.
    QTest::keyClicks(findByName<QLineEdit>(blocks->tiles()[0], "blockContent"), "Lock out");
    // Crossing the widths keeps both cards and what they hold.
    for (const QSize size : {QSize(420, 800), QSize(1280, 800)}) {
        root->resize(size);
        QCoreApplication::processEvents();
        snapshotColumn(page, QStringLiteral("pm_add_cards_%1").arg(size.width()));
    }
    ASSERT_TRUE(rule && blocks);
    EXPECT_EQ(page->findChildren<PmRecurrenceCard*>().size(), 1);
    EXPECT_EQ(page->findChildren<PmSectionBuilderCard*>().size(), 1);
    // The two days, the interval and the type must have survived both widths; the list is sorted,
    // so days come before interval and type.
    EXPECT_EQ(shownRule(rule), (QStringList{"recurrenceDay_Mon", "recurrenceDay_Wed", "recurrenceInterval=2",
                                            "recurrenceType_Weekly"}));
    EXPECT_EQ(blocks->tiles().size(), 3);

    // The order header, text, divider becomes divider, header, text. The sequences sent are
    // renumbered from the new positions, so the divider gets 1, the header 2 and the text 3.
    blocks->_reorder(2, 0); // the divider dragged to the top
    QTest::keyClicks(page->cards()->titleEditor(), "Lock-out check");
    QTest::keyClicks(page->cards()->summaryEditor(), "Check the lock-out points");
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kScheduleInsert).size() == 1; }));
    const ordered_json sent = json::parse(requestsFor(kScheduleInsert).first().jsonString);
    EXPECT_EQ(sent["recurrence_type"], "Weekly");
    EXPECT_EQ(sent["interval_value"], 2);
    // Days are sent as a string holding a JSON array, in the order they were pressed: Wednesday as
    // 3, then Monday as 1.
    EXPECT_EQ(sent["week_days"], "[3,1]");
    const QList<std::pair<std::string, qint64>> order = {{"divider:", 1}, {"header:Lock out", 2}, {"text:", 3}};
    EXPECT_EQ(sentBlocks(sent), order);
}

TEST_F(PmScheduleFormTest, AllSixPresetLockTheFieldsAndNameTheEquipmentInTheBar) {
    grant({});
    EmPMScheduleAdd* page = openAdd({5, QStringLiteral("Bowl Grinder"), 1, QStringLiteral("Main Plant"), 2,
                                     QStringLiteral("Boning Room")});
    ASSERT_NE(page, nullptr);
    // The equipment name is added to the subtitle only when the preset brings one; the first test,
    // without it, expects the plain title.
    EXPECT_EQ(page->findChild<AppBarSubPage*>()->subtitle(), "New PM Schedule — Bowl Grinder");
    EXPECT_EQ(lockedTexts(page), (QStringList{"Main Plant", "Boning Room", "Bowl Grinder"}));
    const QPointer<EmPMScheduleAdd> alive(page);
    click(page->backButton());
    // The page may be hidden or already deleted after going back, and the QPointer allows for both
    // without touching a dead widget.
    ASSERT_TRUE(waitUntil([&] { return !alive || !alive->isVisible(); }));
    EXPECT_TRUE(requestsFor(kScheduleInsert).isEmpty());
}

TEST_F(PmScheduleFormTest, FromTheListAnEmptyFormSendsNothingAndAFullOneSavesAndCloses) {
    grant({});
    EmPMScheduleAdd* page = openAdd({});
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return combo(page, "pmCtxLocation") != nullptr; }));
    // Each list depends on the one before it, so room and equipment start as disabled fields whose
    // hints name the missing choice.
    EXPECT_EQ(disabledHints(page), (QStringList{"Select a location first", "Select a room first"}));
    EXPECT_EQ(itemsOf(combo(page, "pmCtxLocation")), (QStringList{"Main Plant", "Cold Storage", "Shipping Dock"}));
    // Emptied so that one press of save shows the number error together with the three
    // missing-value errors. It also leaves the field blank for the text typed later.
    page->cards()->durationEditor()->clear();
    click(page->saveButton());
    EXPECT_EQ(errorOf(combo(page, "pmCtxLocation")), "Location is required");
    EXPECT_EQ(errorOf(page->cards()->titleEditor()), "Title is required");
    EXPECT_EQ(errorOf(page->cards()->summaryEditor()), "Summary is required");
    EXPECT_EQ(errorOf(page->cards()->durationEditor()), "Enter a valid number");
    EXPECT_TRUE(requestsFor(kScheduleInsert).isEmpty());
    snapshot(QStringLiteral("pm_add_errors"));

    choose(combo(page, "pmCtxLocation"), "Cold Storage");
    ASSERT_TRUE(waitUntil([&] { return combo(page, "pmCtxRoom") != nullptr; }));
    EXPECT_EQ(itemsOf(combo(page, "pmCtxRoom")), (QStringList{"Cooler 1", "Blast Freezer"}));
    // Choosing a location removes its error at once, without another press of save.
    EXPECT_EQ(errorOf(combo(page, "pmCtxLocation")), "");
    choose(combo(page, "pmCtxRoom"), "Blast Freezer");
    ASSERT_TRUE(waitUntil([&] { return combo(page, "pmCtxEquipment") != nullptr; }));

    QTest::keyClicks(page->cards()->titleEditor(), "Defrost check");
    QTest::keyClicks(page->cards()->summaryEditor(), "Check the defrost cycle");
    // A negative duration counts as a valid number here: it passes the form's check and reaches
    // the insert as -5.
    QTest::keyClicks(page->cards()->durationEditor(), "-5");
    pickDate(page->cards()->startField(), QDate(2027, 6, 15));
    page->cards()->endDateSwitch()->click();
    // Switching the end date on fills in a day 365 days after the chosen start. From 2027-06-15
    // that is 2028-06-14 and not the 15th, because 29 February 2028 lies in between.
    EXPECT_EQ(page->cards()->endField()->text(), "2028-06-14");

    // A queued reply is used up by one request, so the first save is refused with "dup" and the
    // retry below gets the usual answer.
    backend->queueReplyForProcedure(kScheduleInsert, StandinReply::failure("SP-409", "dup"));
    click(page->saveButton());
    // Read straight after the click, with no wait, so the overlay has to be up before the reply
    // can arrive.
    EXPECT_EQ(root->loadingOverlay().text(), "Saving...");
    ASSERT_TRUE(waitUntil([&] { return snackTexts() == QStringList{"dup"}; }));
    EXPECT_EQ(page->cards()->titleEditor()->text(), "Defrost check");
    // After a refused save the same page object must still be shown with its text intact, so that
    // the user can try again.
    EXPECT_EQ(shown<EmPMScheduleAdd>(), page);

    // A second press while the save runs sends nothing more.
    const QPointer<EmPMScheduleAdd> alive(page);
    click(page->saveButton());
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !alive || !alive->isVisible(); }));
    EXPECT_TRUE(noticeTexts().contains("PM Schedule saved.")) << noticeTexts().join('|').toStdString();
    // One request from the refused save and one from the double press; a third would mean that the
    // running save did not block the second click.
    ASSERT_EQ(requestsFor(kScheduleInsert).size(), 2);
    const ordered_json sent = json::parse(requestsFor(kScheduleInsert).last().jsonString);
    EXPECT_EQ(sent["location_id"], 2);
    EXPECT_EQ(sent["room_id"], 4);
    EXPECT_EQ(sent["estimated_duration_minutes"], -5);
    // Only the first ten characters are compared, which is the date without its time part.
    EXPECT_EQ(sent["start_date"].get<std::string>().substr(0, 10), "2027-06-15");
    EXPECT_EQ(sent["end_date"].get<std::string>().substr(0, 10), "2028-06-14");
}

TEST_F(PmScheduleFormTest, ARoomsAnswerForAnEarlierLocationIsDropped) {
    grant({});
    EmPMScheduleAdd* page = openAdd({});
    ASSERT_TRUE(waitUntil([&] { return combo(page, "pmCtxLocation") != nullptr; }));
    // Holds back the reply to the next rooms request only. The reply has one room where the later
    // location has two, so a late overwrite would show in both the count and the names.
    backend->queueReplyForProcedure(
        kRooms, StandinReply::success(R"([{"Text":"Kill Floor","Value":"1","ID":"1"}])").held());
    choose(combo(page, "pmCtxLocation"), "Main Plant");
    // Confirms that the first rooms request is really waiting before the location changes;
    // otherwise the second request could take the held reply.
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
    choose(combo(page, "pmCtxLocation"), "Shipping Dock");
    ASSERT_TRUE(waitUntil([&] { return combo(page, "pmCtxRoom") != nullptr; }));
    EXPECT_EQ(itemsOf(combo(page, "pmCtxRoom")), (QStringList{"Loading Bay", "Packaging Room"}));
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 0; }));
    // Gives the released answer a chance to be handled. Without these turns of the event loop the
    // checks could pass simply because the late reply had not been processed yet.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(page->contextPicker()->roomItems().size(), 2);
    EXPECT_EQ(itemsOf(combo(page, "pmCtxRoom")), (QStringList{"Loading Bay", "Packaging Room"}));
}

TEST_F(PmScheduleFormTest, EditStartsFromTheScheduleAndSavesTheChangedRecordBackToItsView) {
    grant({});
    openShell();
    // This descriptor is handed to the edit page and must come out again as the return page of the
    // view shown after saving.
    const PageDescriptor back = EmPMScheduleManage::descriptor(3);
    auto* page = moveTo<EmPMScheduleEdit>(EmPMScheduleEdit::descriptor(stored(3), back));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findChild<AppBarSubPage*>()->subtitle(), "Edit Schedule");
    EXPECT_EQ(page->findChild<QLabel*>("pmStripText")->text(), "Filter swap");
    EXPECT_EQ(page->cards()->priorityBox()->currentText(), "Medium");
    EXPECT_TRUE(page->cards()->endDateSwitch()->isChecked());
    // All three lists load separately, so the test waits for every box before it reads the current
    // choices.
    ASSERT_TRUE(waitUntil([&] {
        return combo(page, "pmCtxEquipment") && combo(page, "pmCtxRoom") && combo(page, "pmCtxLocation");
    }));
    EXPECT_EQ(combo(page, "pmCtxLocation")->currentText(), "Main Plant");
    EXPECT_EQ(combo(page, "pmCtxRoom")->currentText(), "Boning Room");
    snapshot(QStringLiteral("pm_edit"));
    root->resize(420, 800);
    snapshot(QStringLiteral("pm_edit_420"));
    root->resize(1400, 900);

    page->cards()->titleEditor()->clear();
    QTest::keyClicks(page->cards()->titleEditor(), "Filter change");
    // The strip keeps the title of the stored schedule while the field is being edited, so it
    // names the record and does not echo the typing.
    EXPECT_EQ(page->findChild<QLabel*>("pmStripText")->text(), "Filter swap");
    // The stored schedule has an end date, so this click turns it off and the update must send
    // null.
    page->cards()->endDateSwitch()->click();
    choose(combo(page, "pmCtxLocation"), "Cold Storage");
    // Waiting for the box alone is not enough, since the room list is reloaded for the new
    // location; the picker must also report that loading has ended.
    ASSERT_TRUE(waitUntil([&] { return combo(page, "pmCtxRoom") && !page->contextPicker()->isLoadingRooms(); }));
    EXPECT_EQ(combo(page, "pmCtxRoom")->currentIndex(), -1);
    click(page->saveButton());
    auto* view = shown<EmPMScheduleView>();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(noticeTexts().contains("PM Schedule updated."));
    ASSERT_EQ(requestsFor(kScheduleUpdate).size(), 1);
    const ordered_json sent = json::parse(requestsFor(kScheduleUpdate).first().jsonString);
    EXPECT_EQ(sent["id"], 3);
    EXPECT_TRUE(sent["end_date"].is_null());
    EXPECT_EQ(sent["location_id"], 2);
    // Changing the location drops the room and equipment that belonged to the old one. They go out
    // as 0 and an empty name, so the update clears the stored values and does not leave Boning
    // Room under Cold Storage.
    EXPECT_EQ(sent["room_id"], 0);
    EXPECT_EQ(sent["equipment_id"], 0);
    EXPECT_EQ(sent["equipment_name"], "");
    EXPECT_EQ(sent["priority"], "Medium");
    EXPECT_EQ(sent["created_by"], "Ann Lee");
    // The view receives the edited record, not the one the edit page was opened with.
    EXPECT_EQ(view->schedule().title, "Filter change");
    EXPECT_EQ(view->schedule().locationName, "Cold Storage");
    EXPECT_EQ(view->schedule().roomName, "");
    EXPECT_EQ(view->returnPage().kind(), PageKinds::EmPMScheduleManage);
}

TEST_F(PmScheduleFormTest, EditShowsTheSchedulesRuleAndBlocksAndSendsThemBackNumbered) {
    grant({});
    EmPMScheduleModel schedule = stored(3);
    schedule.recurrenceType = QStringLiteral("Monthly");
    schedule.intervalValue = 3;
    schedule.monthDay = 15;
    // The blocks start with the numbers 4 and 9. Saving without any change still renumbers them by
    // position, so they are sent back as 1 and 2.
    schedule.sections = {block("header", QStringLiteral("Isolate"), {}, {}, 4), block("divider", {}, {}, {}, 9)};
    openShell();
    auto* page = moveTo<EmPMScheduleEdit>(EmPMScheduleEdit::descriptor(schedule, PageDescriptor()));
    ASSERT_NE(page, nullptr);
    PmSectionBuilderCard* blocks = page->cards()->sectionsEditor();
    // A monthly rule shows the day of the month and no weekday chips, as the full list comparison
    // proves.
    EXPECT_EQ(shownRule(page->cards()->recurrenceEditor()),
              (QStringList{"recurrenceInterval=3", "recurrenceMonthDay=15", "recurrenceType_Monthly"}));
    EXPECT_EQ(findByName<QLabel>(blocks, "builderCount")->text(), "2 blocks");
    ASSERT_EQ(blocks->tiles().size(), 2);
    EXPECT_EQ(findByName<QLineEdit>(blocks->tiles()[0], "blockContent")->text(), "Isolate");
    EXPECT_EQ(blocks->tiles()[1]->section().type, "divider");

    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kScheduleUpdate).size() == 1; }));
    const ordered_json sent = json::parse(requestsFor(kScheduleUpdate).first().jsonString);
    EXPECT_EQ(sent["recurrence_type"], "Monthly");
    EXPECT_EQ(sent["interval_value"], 3);
    EXPECT_EQ(sent["month_day"], 15);
    const QList<std::pair<std::string, qint64>> order = {{"header:Isolate", 1}, {"divider:", 2}};
    EXPECT_EQ(sentBlocks(sent), order);
}

TEST_F(PmScheduleFormTest, EditSavesWhenTheLocationsFailAndItsBackArrowShowsTheOriginal) {
    grant({});
    // The request succeeds, but its body is an object where a list of locations is expected, so
    // the form has to treat unusable data as a loading error.
    backend->setReplyForProcedure(kLocations, StandinReply::success(R"({"rows":"none"})"));
    openShell();
    auto* page = moveTo<EmPMScheduleEdit>(EmPMScheduleEdit::descriptor(stored(3), PageDescriptor()));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return visible<QLabel>("pmCtxLocationError") != nullptr; }));
    EXPECT_TRUE(visible<QLabel>("pmCtxLocationError")->text().startsWith("Error loading locations: "));
    // Appended to the loaded title, giving "Filter swap 2".
    QTest::keyClicks(page->cards()->titleEditor(), " 2");
    click(page->saveButton());
    auto* view = shown<EmPMScheduleView>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->schedule().title, "Filter swap 2");
    // With no location list to choose from, the save still goes through and keeps the location id
    // the schedule came with.
    EXPECT_EQ(view->schedule().locationID, 1);

    // Opened again from a fresh copy of the stored schedule, so the title saved above plays no
    // part in what follows.
    page = moveTo<EmPMScheduleEdit>(EmPMScheduleEdit::descriptor(stored(3), PageDescriptor()));
    QTest::keyClicks(page->cards()->titleEditor(), " dropped");
    click(page->backButton());
    view = shown<EmPMScheduleView>();
    ASSERT_NE(view, nullptr);
    // Going back discards the typed text and shows the schedule as the edit page received it. The
    // return page stays null because none was given.
    EXPECT_EQ(view->schedule().title, "Filter swap");
    EXPECT_TRUE(view->returnPage().isNull());
}

} // namespace
} // namespace qv::test
