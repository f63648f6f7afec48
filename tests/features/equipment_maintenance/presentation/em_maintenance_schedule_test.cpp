#include "features/equipment_maintenance/presentation/em_maintenance_schedule.h"
#include "features/equipment_maintenance/widgets/em_bottom_navbar.h"
#include "maintenance_screens_fixture.h"
#include "support/grab_colors.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/snack_bar_view.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/apply_theme.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

class EMMaintenanceScheduleTest : public MaintenanceScreensTest {
protected:
    // The clock has to be set before a form opens, because the form takes its scheduled start from
    // that moment. The odd minutes and seconds let a test tell a start kept to the second from one
    // cut to midnight.
    void SetUp() override {
        MaintenanceScreensTest::SetUp();
        clock->set(DateTime::fromParts(2026, 3, 2, 14, 5, 9));
    }
    EMMaintenanceSchedule* openForm() {
        return open<EMMaintenanceSchedule>(PageKinds::EMMaintenanceSchedule);
    }

    // The text for the six editors. Cost and downtime default to "0", which the form also shows on
    // opening, so a case can name three values and still leave the other fields valid.
    struct Typed {
        QString wo, equipment, issue, assigned = {}, cost = QStringLiteral("0"),
                                      downtime = QStringLiteral("0");
    };
    // Replaces the content through key events: select all, Delete, then the new text. An empty
    // text therefore leaves the editor empty but still edited by the user, which setText would not
    // imitate, since QLineEdit emits textEdited only for user edits.
    static void type(QWidget* editor, const QString& text) {
        if (auto* line = qobject_cast<QLineEdit*>(editor)) {
            line->selectAll();
            QTest::keyClick(line, Qt::Key_Delete);
        } else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
            plain->selectAll();
            QTest::keyClick(plain, Qt::Key_Delete);
        }
        QTest::keyClicks(editor, text);
    }
    // Typed key by key, or, where only the values matter, put in the editors at once.
    static void fill(EMMaintenanceSchedule* form, const Typed& t, bool byKeys = false) {
        const auto put = [byKeys](QWidget* editor, const QString& text) {
            if (byKeys) {
                type(editor, text);
            } else if (auto* line = qobject_cast<QLineEdit*>(editor)) {
                line->setText(text);
            } else {
                // Whatever is not a QLineEdit is taken to be a QPlainTextEdit without a check, so
                // an editor of a third kind must not be passed in.
                static_cast<QPlainTextEdit*>(editor)->setPlainText(text);
            }
        };
        // All six editors are overwritten on each call, so a form can be filled again for the next
        // case without values left over from the last one.
        put(form->woNumberField(), t.wo);
        put(form->equipmentIdField(), t.equipment);
        put(form->issueField(), t.issue);
        put(form->assignedToField(), t.assigned);
        put(form->costField(), t.cost);
        put(form->downtimeField(), t.downtime);
    }
    // The visible error lines, by editor.
    static QStringList errors(EMMaintenanceSchedule* form) {
        QStringList shown;
        for (LabeledField* field : form->findChildren<LabeledField*>()) {
            if (!field->errorText().isEmpty()) {
                shown << field->editor()->objectName() + ": " + field->errorText();
            }
        }
        // Sorting makes the result independent of the order in which findChildren meets the
        // fields. Expected lists must be written in the same order, by editor name:
        // quickEquipmentIdField, quickIssueField, quickWoNumberField.
        shown.sort();
        return shown;
    }
};

TEST_F(EMMaintenanceScheduleTest, TheFormChecksOnlyOnSaveAndSendsNothingWhileAFieldFails) {
    const struct {
        const char* name;
        Typed typed;
        QStringList errors;
    } cases[] = {
        {"no work-order number", {"", "12", "Leak"}, {"quickWoNumberField: Enter WO number"}},
        {"letters in the id", {"Q-1", "4x", "Leak"}, {"quickEquipmentIdField: Enter a valid Equipment ID"}},
        {"an id of 0", {"Q-1", "0", "Leak"}, {"quickEquipmentIdField: Enter a valid Equipment ID"}},
        {"a decimal id", {"Q-1", "1.5", "Leak"}, {"quickEquipmentIdField: Enter a valid Equipment ID"}},
        {"all three",
         {"", "", ""},
         {"quickEquipmentIdField: Enter a valid Equipment ID", "quickIssueField: Enter issue description",
          "quickWoNumberField: Enter WO number"}},
    };
    EMMaintenanceSchedule* form = openForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(selectedEquipmentMaintenancePage().state(), 4);
    EXPECT_EQ(form->bottomBar()->tabBar()->activeIndex(), 0); // past the tabs: "Home" is marked
    EXPECT_EQ(form->costField()->text(), "0");
    EXPECT_EQ(form->downtimeField()->text(), "0");
    EXPECT_EQ(form->startTile()->text(), "Scheduled Start: 2026-03-02");
    // Leaves the work-order number empty and the id as "x". Both would fail on Save, so the empty
    // error list below shows that neither typing nor clearing runs the checks.
    type(form->woNumberField(), "Q");
    type(form->woNumberField(), "");
    type(form->equipmentIdField(), "x");
    EXPECT_TRUE(errors(form).isEmpty()); // nothing while typing
    // The cases share one form. Comparing the whole list also proves that errors of the previous
    // case are gone: after "letters in the id", for example, the message about the work-order
    // number must no longer show.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fill(form, c.typed);
        click(form->saveButton());
        EXPECT_EQ(errors(form), c.errors);
        EXPECT_FALSE(overlayShown());
    }
    // Lets queued work run first, so that a request or notice posted by one of the failed saves
    // would be seen by the next two checks.
    QCoreApplication::processEvents();
    EXPECT_TRUE(requestsFor(kWoInsert).isEmpty());
    EXPECT_TRUE(snackTexts().isEmpty());
    // Surrounding spaces and a leading plus are accepted, while text that is no plain whole number
    // gives 0: "1e3" is 0 and not 1000. An id of 0 and an unreadable id thus end in the same
    // error.
    EXPECT_EQ(EMMaintenanceSchedule::wholeNumber(" 12 "), 12);
    EXPECT_EQ(EMMaintenanceSchedule::wholeNumber("+3"), 3);
    EXPECT_EQ(EMMaintenanceSchedule::wholeNumber("1e3"), 0);
}

TEST_F(EMMaintenanceScheduleTest, ASavedOrderCarriesTheFieldsAsTypedAndShowsTheEquipmentList) {
    EMMaintenanceSchedule* form = openForm();
    ASSERT_NE(form, nullptr);
    // The clock counts in microseconds, so 3,600,000,000 of them move 14:05:09 to 15:05:09.
    clock->advance(3'600'000'000); // an hour later: the start stays the opening moment
    // Typed by keys, with values at the edge of what passes: a negative id is accepted, a single
    // space counts as an issue description, and the spaces around "Sam" must reach the back end
    // untrimmed.
    fill(form, {"Q-100", "-4", " ", "  Sam ", "250", "15"}, true);
    click(form->followUpSwitch());
    EXPECT_TRUE(form->followUpSwitch()->isChecked());
    // Holding the reply keeps the save pending, which gives the test time to see the overlay and
    // press Save again.
    backend->setReplyForProcedure(kWoInsert, standin::StandinReply::success("[]").held());
    click(form->saveButton());
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
    EXPECT_TRUE(overlayShown());
    EXPECT_EQ(root->loadingOverlay().text(), "Saving...");
    // A second press while the save runs does nothing.
    form->saveButton()->click();
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return currentKind() == PageKinds::EMEquipments; }));
    // One insert in spite of two presses: the second was ignored and not queued for after the
    // first reply.
    ASSERT_EQ(inserts().size(), 1);
    const ordered_json sent = inserts().first();
    const QString text = QString::fromStdString(sent.dump());
    // Matching on the dumped text checks the JSON type along with the value: request_type_id must
    // be the quoted "1", priority_id the bare 1. The first part spans two keys, so it also fixes
    // their order.
    for (const char* part :
         {R"("work_order_number":"Q-100","equipment_id":-4)", R"("issue_description":" ")",
          R"("assigned_to":"  Sam ")", R"("estimated_cost":250)", R"("downtime_minutes":15)",
          R"("requires_followup":true)", R"("request_type_id":"1")", R"("priority_id":1)",
          R"("location_id":0)", R"("room_id":0)", R"("status":"Open")", R"("sections_json":"[]")",
          R"("scheduled_start":"2026-03-02T14:05:09.000")", R"("requested_by":"Ann Lee")"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    }
    // The creation time is read at the save, an hour after the scheduled start that was taken on
    // opening.
    EXPECT_EQ(sent["created_date"], "2026-03-02T15:05:09.000");
    EXPECT_TRUE(snackTexts().isEmpty());
}

TEST_F(EMMaintenanceScheduleTest, APickedDayIsSentAtMidnightAndARefusalKeepsEveryField) {
    // With no current user the save still goes through, and requested_by is sent as an empty
    // string, as checked further down.
    CCommon::currentUser.reset();
    EMMaintenanceSchedule* form = openForm();
    ASSERT_NE(form, nullptr);
    DatePickerContent* picker = openPicker(form->startTile());
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->calendar()->minimumDate(), QDate(2000, 1, 1));
    EXPECT_EQ(picker->calendar()->maximumDate(), QDate(2101, 1, 1));
    root->dialogHost().topDialog()->press("Cancel");
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topDialog() == nullptr; }));
    // Cancelling must leave the start alone, time of day included. Picking a day replaces it with
    // midnight of that day, so 14:05:09 is gone from the request below.
    EXPECT_EQ(form->scheduledStart().toIso8601(), "2026-03-02T14:05:09.000");
    pick(form->startTile(), QDate(2026, 3, 20));
    EXPECT_EQ(form->startTile()->text(), "Scheduled Start: 2026-03-20");

    const Typed typed{"Q-7", "12", "Leak at valve", "", "12", "30"};
    fill(form, typed);
    backend->setReplyForProcedure(kWoInsert, standin::StandinReply::failure("WO-9", "dup"));
    click(form->saveButton());
    ASSERT_TRUE(waitUntil([&] { return snackTexts().size() == 1; }));
    EXPECT_EQ(snackTexts().first(), "dup");
    EXPECT_EQ(lastSnackIcon(), SnackBarOptions::Icon::error);
    EXPECT_FALSE(overlayShown());
    // Comparing pointers shows that the very same form is still on screen, not a new one filled
    // with the same values.
    EXPECT_EQ(test::shownPage<EMMaintenanceSchedule>(*root), form);
    EXPECT_EQ(form->woNumberField()->text(), typed.wo);
    EXPECT_EQ(form->equipmentIdField()->text(), typed.equipment);
    EXPECT_EQ(form->issueField()->toPlainText(), typed.issue);
    EXPECT_EQ(form->costField()->text(), typed.cost);
    EXPECT_EQ(form->downtimeField()->text(), typed.downtime);
    ASSERT_EQ(inserts().size(), 1);
    EXPECT_EQ(inserts().first()["scheduled_start"], "2026-03-20T00:00:00.000");
    EXPECT_EQ(inserts().first()["estimated_cost"], 12);
    EXPECT_EQ(inserts().first()["downtime_minutes"], 30);
    EXPECT_EQ(inserts().first()["requested_by"], "");

    // The same form saves again once the back end accepts.
    backend->setReplyForProcedure(kWoInsert, standin::StandinReply::success("[]"));
    click(form->saveButton());
    ASSERT_TRUE(waitUntil([&] { return currentKind() == PageKinds::EMEquipments; }));
    // The refused insert and the accepted one; the refusal is not retried in between.
    EXPECT_EQ(inserts().size(), 2);
}

TEST_F(EMMaintenanceScheduleTest, ResizingWithTextAReplyPendingAndThePickerOpenKeepsEverything) {
    EMMaintenanceSchedule* form = openForm();
    ASSERT_NE(form, nullptr);
    // Becomes null if a resize destroys the page, so a rebuilt form cannot pass for the one that
    // was filled.
    const QPointer<EMMaintenanceSchedule> page(form);
    const Typed typed{"Q-5", "8", "Belt slips", "Jo", "40", "15"};
    fill(form, typed);
    const auto sweep = [&] {
        // Goes up, drops to the narrowest width and jumps to the widest, so layout changes are
        // crossed in both directions. Events are processed after each step to let the layout
        // settle before the next.
        for (int width : {600, 900, 1280, 420, 1600}) {
            root->resize(width, 720);
            QCoreApplication::processEvents();
        }
        ASSERT_EQ(test::shownPage<EMMaintenanceSchedule>(*root), page.data());
        EXPECT_EQ(form->woNumberField()->text(), typed.wo);
        EXPECT_EQ(form->issueField()->toPlainText(), typed.issue);
        EXPECT_EQ(form->assignedToField()->text(), typed.assigned);
        EXPECT_EQ(form->downtimeField()->text(), typed.downtime);
    };
    sweep();
    ASSERT_NE(openPicker(form->startTile()), nullptr);
    sweep();
    root->dialogHost().topDialog()->press("Cancel");
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topDialog() == nullptr; }));
    // A refusal and not a success, because the form has to stay open for the sweep that follows
    // the reply.
    backend->setReplyForProcedure(kWoInsert, standin::StandinReply::failure("WO-9", "dup").held());
    click(form->saveButton());
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
    sweep();
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return !snackTexts().isEmpty(); }));
    sweep();
}

// In the client's look a field that fails shows it: every failing editor, the issue box too, is
// framed in the error colour, and the number fields stay side by side, top to top, when only one of
// them has a message under it.
TEST_F(EMMaintenanceScheduleTest, AFailingFieldIsFramedRedAndTheNumbersRowStaysLevel) {
    applyTheme(*qApp, ThemeState{});
    EMMaintenanceSchedule* form = openForm();
    ASSERT_NE(form, nullptr);
    // Four fields fail: the three empty ones and the cost "x". Downtime keeps a valid "0" and
    // serves as the counterexample in the same row.
    fill(form, {"", "", "", {}, "x", "0"});
    click(form->saveButton());
    ASSERT_EQ(errors(form).size(), 4);
    const QColor red = AppTheme::current().input.errorBorder;
    for (QWidget* editor : QList<QWidget*>{form->woNumberField(), form->equipmentIdField(),
                                           form->issueField(), form->costField()}) {
        SCOPED_TRACE(editor->objectName().toStdString());
        // Its frame: at least the length of its two sides.
        EXPECT_GE(pixelsNear(editor, red, 12), 2 * editor->height()) << "no frame in the error colour";
    }
    // The valid neighbour must have fewer matching pixels than one side of a frame would give.
    EXPECT_LT(pixelsNear(form->downtimeField(), red, 12), form->downtimeField()->height());
    // mapTo puts both editors in the form's coordinates, so their tops can be compared whatever
    // widgets lie between.
    EXPECT_EQ(form->costField()->mapTo(form, QPoint()).y(), form->downtimeField()->mapTo(form, QPoint()).y());
    // Style sheet and palette belong to the application, which outlives this test, so they are put
    // back for the tests that run after it.
    qApp->setStyleSheet(QString());
    qApp->setPalette(QPalette());
}

// Error and success notices on a maintenance page stand above its bottom bar, not over it.
TEST_F(EMMaintenanceScheduleTest, NoticesStandAboveTheBottomBar) {
    EMMaintenanceSchedule* form = openForm();
    ASSERT_NE(form, nullptr);
    for (const int width : {420, 1280}) {
        SCOPED_TRACE(width);
        root->resize(width, 720);
        ASSERT_TRUE(waitUntil([&] { return root->width() == width; }));
        QCoreApplication::processEvents();
        // The bar's rectangle in the root's coordinates, taken anew for each width because the
        // resize moves it.
        const QRect bar(form->bottomBar()->mapTo(root.get(), QPoint()), form->bottomBar()->size());
        for (const bool error : {true, false}) {
            SCOPED_TRACE(error ? "error" : "success");
            error ? CCNotifiers(form).showErrorMessage("Save failed")
                  : CCNotifiers(form).showSuccessMessage("Saved");
            SnackBarView* snack = nullptr;
            ASSERT_TRUE(waitUntil([&] {
                const QList<SnackBarView*> shown = root->findChildren<SnackBarView*>();
                snack = shown.isEmpty() ? nullptr : shown.last();
                return snack && snack->isVisible();
            }));
            // QRect::bottom() is the last row inside the rectangle. With a bar starting at 660, a
            // notice ending at 659 passes and one ending at 660 overlaps it.
            EXPECT_LT(snack->geometry().bottom(), bar.top());
            root->snackBarHost().clearSnackBars();
            // Carries out pending deleteLater calls now, so that the next round's findChildren
            // does not come across the old notice.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
}

} // namespace
} // namespace qv::test
