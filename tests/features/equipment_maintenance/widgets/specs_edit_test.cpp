/*
 * Tests the number texts of equipment specs and the editors that use them, from typed text to the
 * reported list. The first test calls the parsers and the formatter directly; the others drive an
 * editor through its dialog with simulated keys and clicks. An accepted change travels from the
 * dialog to the editor's rows and then to a callback, which appends the whole new list to
 * `reports`, so an empty `reports` proves that nothing was changed. Dialogs belong to the root
 * window and open and close asynchronously, so each step waits for the dialog before touching its
 * fields.
 */
#include "features/equipment_maintenance/utils/em_numbers.h"
#include "features/equipment_maintenance/utils/specs_numbers.h"
#include "features/equipment_maintenance/widgets/specs_edit.h"
#include "support/run_task.h"
#include "widgets/lists/reorderable_column.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/theme/apply_theme.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(SpecNumbers, ReadWholeAndDecimalTextsAndWriteDecimalsShortest) {
    // Each case gives one text and what the two readers make of it, with nullopt for a refusal.
    // The readers are independent: "230.5" is only a decimal, while "1234567890123456" fits a
    // qint64 but has 16 significant digits and so is only a whole number.
    const struct {
        const char* text;
        std::optional<qint64> whole;
        std::optional<double> decimal;
    } cases[] = {
        {"1750", 1750, 1750.0},
        {" 90 ", 90, 90.0},
        {"-3", -3, -3.0},
        {"+7", 7, 7.0},
        {"1750.0", std::nullopt, 1750.0},
        {"230.5", std::nullopt, 230.5},
        {".5", std::nullopt, 0.5},
        {"5.", std::nullopt, 5.0},
        {"", std::nullopt, std::nullopt},
        {"   ", std::nullopt, std::nullopt},
        {".", std::nullopt, std::nullopt},
        {"1e3", std::nullopt, std::nullopt},
        {"1,000", std::nullopt, std::nullopt},
        {"1.2.3", std::nullopt, std::nullopt},
        {"0x10", std::nullopt, std::nullopt},
        // A decimal keeps at most 15 significant digits, zeros at either end not counted.
        {"9223372036854775807", 9223372036854775807LL, std::nullopt},
        {"9223372036854775808", std::nullopt, std::nullopt},
        {"99999999999999999999", std::nullopt, std::nullopt},
        {"1234567890123456", 1234567890123456LL, std::nullopt},
        {"0.1234567890123456", std::nullopt, std::nullopt},
        {"123456789012345", 123456789012345LL, 123456789012345.0},
        {"-0.000123456789012345", std::nullopt, -0.000123456789012345},
        {"12345678901234500000", std::nullopt, 12345678901234500000.0},
        {"100000000000000000000.0", std::nullopt, 1e20},
        {"0000000000000000000001.5", std::nullopt, 1.5},
        {"- 3", std::nullopt, std::nullopt},
    };
    // For "12345678901234500000" the whole reader refuses, as the value is above
    // 9223372036854775807, but the decimal reader accepts: without the five closing zeros it has
    // 15 digits.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(emWholeNumber(QString::fromLatin1(c.text)), c.whole);
        EXPECT_EQ(emDecimalNumber(QString::fromLatin1(c.text)), c.decimal);
    }
    // Written decimals keep a point and at least one digit after it, and 1e20 is spelled out in
    // full because the reader refuses exponents such as "1e3".
    const std::pair<double, const char*> written[] = {{7.5, "7.5"},     {12.0, "12.0"},
                                                      {0.0, "0.0"},     {0.1, "0.1"},
                                                      {-2.25, "-2.25"}, {1e20, "100000000000000000000.0"}};
    for (const auto& [value, text] : written) {
        SCOPED_TRACE(text);
        EXPECT_EQ(formatSpecDecimal(value), QString::fromLatin1(text));
        // The round trip is the real requirement: text that the formatter puts into a field must
        // be accepted unchanged on Save.
        EXPECT_EQ(emDecimalNumber(formatSpecDecimal(value)), value);
    }
}

// An editor in a window of its own, with the root window's dialogs over it.
class SpecsEditTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = std::make_unique<RootWindow>();
        root->resize(1000, 800);
        root->show();
    }
    void TearDown() override {
        // The editors go before the root window, whose dialog host carries their dialogs. The
        // members are declared in the order that gives the same result on destruction.
        editors.clear();
        root.reset();
    }

    // Builds and shows an editor whose callback appends to `reports`. The lambda keeps only the
    // pointer, and the editor stays owned by `editors`, so the returned pointer is good until
    // TearDown.
    template <class Editor, class Row>
    Editor* make(qint64 equipmentId, QList<Row> rows, QList<QList<Row>>* reports) {
        auto editor = std::make_unique<Editor>(equipmentId, std::move(rows),
                                               [reports](const QList<Row>& list) { reports->append(list); });
        editor->resize(420, 600);
        editor->show();
        Editor* shown = editor.get();
        editors.push_back(std::move(editor));
        return shown;
    }
    DialogPopup* dialog() const { return root->dialogHost().topDialog(); }
    // Null while no dialog is open. The helpers below use the result unchecked, so a test must
    // have waited for the dialog before calling them.
    QWidget* content() const { return dialog() ? dialog()->content() : nullptr; }
    QLineEdit* input(const char* name) const { return content()->findChild<QLineEdit*>(name); }
    // Gives an empty string both when the field has no error label and when the label is hidden.
    // isHidden() is asked instead of isVisible() so that the state of the parents does not count.
    QString errorUnder(const char* name) const {
        const auto* error = content()->findChild<QLabel*>(QString::fromLatin1(name) + "Error");
        return error && !error->isHidden() ? error->text() : QString();
    }
    // Replaces the field's text as a user would. Selecting everything first makes the first key
    // overwrite the old text; an empty `text` sends no keys, so Delete has to clear the selection.
    void type(const char* name, const QString& text) {
        QLineEdit* edit = input(name);
        edit->selectAll();
        QTest::keyClicks(edit, text);
        if (text.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Delete);
        }
    }
    void pressSave() {
        QTest::mouseClick(content()->findChild<QPushButton*>("specDialogSave"), Qt::LeftButton);
    }
    // Polls because the dialog may still be on top when the click that closes it returns.
    bool dialogClosed() const {
        return waitUntil([&] { return dialog() == nullptr; });
    }
    // Collects the accessible names of a card's lines, found by object name: the stem
    // "mechanicalSpec" looks for "mechanicalSpecLine".
    static QStringList lines(const QWidget* card, const char* stem) {
        QStringList out;
        for (const QWidget* line : card->findChildren<QWidget*>(QString::fromLatin1(stem) + "Line")) {
            out << line->accessibleName();
        }
        return out;
    }

    std::unique_ptr<RootWindow> root;
    std::vector<std::unique_ptr<QWidget>> editors;
};

TEST_F(SpecsEditTest, AMechanicalRowIsAddedCheckedOnlyOnSaveAndShownAsOneCard) {
    QList<QList<EmMechanicalSpecsModel>> reports;
    auto* editor = make<MechanicalSpecsEdit>(42, QList<EmMechanicalSpecsModel>{}, &reports);
    ASSERT_TRUE(editor->addButton()->isVisible());
    EXPECT_EQ(editor->addButton()->text(), "Add Mechanical Spec");
    EXPECT_EQ(editor->column()->count(), 0);

    QTest::mouseClick(editor->addButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    EXPECT_EQ(content()->findChild<QLabel*>("specDialogTitle")->text(), "Add Mechanical Spec");
    // A new row starts from zeros, and the text shows the kind of field: "0" for a whole number,
    // "0.0" for a decimal.
    EXPECT_EQ(input("rpm")->text(), "0");
    EXPECT_EQ(input("cfm_required")->text(), "0.0");
    EXPECT_EQ(input("unit_of_measure")->text(), "");

    // "1750.0" is a good decimal but not a whole number, and an empty field is neither, so each of
    // the two fields fails with the message of its own kind.
    type("rpm", "1750.0");
    type("cfm_required", "");
    EXPECT_EQ(errorUnder("rpm"), ""); // nothing is checked before Save
    pressSave();
    EXPECT_EQ(errorUnder("rpm"), "Enter a valid integer");
    EXPECT_EQ(errorUnder("cfm_required"), "Enter a valid number");
    // This field was left at its starting "0", which is valid, so one refused field does not mark
    // the others.
    EXPECT_EQ(errorUnder("max_psi"), "");
    ASSERT_NE(dialog(), nullptr);
    EXPECT_TRUE(reports.isEmpty());

    type("rpm", "1750");
    type("cfm_required", "3.5");
    // The spaces are deliberate: the reader trims them and the row gets 90.
    type("max_psi", " 90 ");
    type("capacity_throughput", "12.5");
    type("unit_of_measure", "kg/h");
    pressSave();
    ASSERT_TRUE(dialogClosed());
    ASSERT_EQ(reports.size(), 1);
    ASSERT_EQ(reports[0].size(), 1);
    const EmMechanicalSpecsModel row = reports[0][0];
    // A row not yet stored has id 0, while the equipment id comes from the editor, not from the
    // dialog.
    EXPECT_EQ(row.id, 0);
    EXPECT_EQ(row.equipmentId, 42);
    EXPECT_EQ(row.rpm, 1750);
    EXPECT_EQ(row.maxPsi, 90);
    EXPECT_EQ(row.cfmRequired, 3.5);
    EXPECT_EQ(row.unitOfMeasure, "kg/h");
    EXPECT_EQ(editor->specs(), reports[0]);

    // The Add button is there only while the list is empty; the delete test sees it come back.
    EXPECT_FALSE(editor->addButton()->isVisible());
    ASSERT_EQ(editor->column()->count(), 1);
    // The last line joins two fields, the throughput 12.5 and the unit "kg/h". Fields never typed
    // into still get a line, with their zero.
    EXPECT_EQ(lines(editor->column()->tile(0), "mechanicalSpec"),
              (QStringList{"RPM: 1750 rpm", "Max PSI: 90 psi", "CFM Required: 3.5", "Machine Weight: 0",
                           "Working Load: 0", "Production Capacity: 12.5 kg/h"}));
}

// A decimal that would not read back as typed is refused with the field's own message.
TEST_F(SpecsEditTest, ADecimalWithMoreDigitsThanADoubleKeepsIsRefusedOnSave) {
    QList<QList<EmMechanicalSpecsModel>> reports;
    auto* editor = make<MechanicalSpecsEdit>(42, QList<EmMechanicalSpecsModel>{}, &reports);
    QTest::mouseClick(editor->addButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    const std::pair<const char*, const char*> cases[] = {
        {"99999999999999999999", "Enter a valid number"},
        {"0.1234567890123456", "Enter a valid number"},
        {"123456789012345", ""},
        {"100000000000000000000.0", ""},
    };
    // The two accepted texts come after the refused ones, so an empty message also shows that a
    // new Save clears the error left by the previous round.
    for (const auto& [text, message] : cases) {
        SCOPED_TRACE(text);
        type("cfm_required", text);
        type("rpm", "x"); // keeps the dialog open whatever the decimal gives
        pressSave();
        EXPECT_EQ(errorUnder("cfm_required"), message);
    }
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(SpecsEditTest, EditKeepsTheIdsCancelChangesNothingAndAddStartsBlankAgain) {
    EmElectricalSpecsModel stored;
    stored.id = 5;
    stored.equipmentId = 42;
    stored.voltageVac = 480;
    stored.phase = 3;
    stored.frequencyHz = 60;
    stored.fullLoadAmps = 12.0;
    stored.plugType = "NEMA L15";
    stored.vfdInstalled = true;
    // The second row differs from the first only in its id, so an edit that reached the wrong row
    // would show in the comparison at the end.
    EmElectricalSpecsModel second = stored;
    second.id = 6;
    QList<QList<EmElectricalSpecsModel>> reports;
    auto* editor = make<ElectricalSpecsEdit>(42, QList<EmElectricalSpecsModel>{stored, second}, &reports);
    ASSERT_EQ(editor->column()->count(), 2);
    EXPECT_FALSE(editor->addButton()->isVisible());
    EXPECT_EQ(lines(editor->column()->tile(0), "electricalSpec"),
              (QStringList{"Voltage: 480 VAC", "Phase: 3Φ", "Frequency: 60 Hz", "Full Load Amps: 12.0 A",
                           "Startup Load Amps: 0.0 A", "Power (kW): 0.0 kW", "Power (HP): 0.0 HP",
                           "Plug Type: NEMA L15", "VFD Installed: Yes"}));

    // The button is looked up again for each press, so no pointer to a card is kept across a
    // change of the list.
    auto editButton = [&](int i) {
        return editor->column()->tile(i)->findChild<QToolButton*>("electricalSpecEdit");
    };
    QTest::mouseClick(editButton(0), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    EXPECT_EQ(content()->findChild<QLabel*>("specDialogTitle")->text(), "Edit Electrical Spec");
    EXPECT_EQ(input("voltage_vac")->text(), "480");
    EXPECT_EQ(input("full_load_amps")->text(), "12.0");
    EXPECT_TRUE(content()->findChild<QCheckBox*>("vfd_installed")->isChecked());
    // This text must vanish with Cancel: the dialog opened next has to show the stored "NEMA L15"
    // again, with no report made in between.
    type("plug_type", "changed");
    QTest::mouseClick(content()->findChild<QPushButton*>("specDialogCancel"), Qt::LeftButton);
    ASSERT_TRUE(dialogClosed());
    EXPECT_TRUE(reports.isEmpty());

    QTest::mouseClick(editButton(0), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    EXPECT_EQ(input("plug_type")->text(), "NEMA L15");
    // One bad field holds back the whole row. After the refusal only the voltage is typed again,
    // so the phase of 2 in the result shows that the dialog kept the other input.
    type("voltage_vac", "230.5");
    type("phase", "2");
    pressSave();
    EXPECT_EQ(errorUnder("voltage_vac"), "Enter a valid integer");
    EXPECT_EQ(errorUnder("phase"), "");
    type("voltage_vac", "230");
    content()->findChild<QCheckBox*>("vfd_installed")->setChecked(false);
    pressSave();
    ASSERT_TRUE(dialogClosed());
    ASSERT_EQ(reports.size(), 1);
    const EmElectricalSpecsModel edited = reports[0][0];
    // The dialog has no say over the ids: the edited row keeps 5 and 42, and the list reported
    // still carries the untouched second row.
    EXPECT_EQ(edited.id, 5);
    EXPECT_EQ(edited.equipmentId, 42);
    EXPECT_EQ(edited.voltageVac, 230);
    EXPECT_EQ(edited.phase, 2);
    EXPECT_FALSE(edited.vfdInstalled);
    EXPECT_EQ(reports[0][1], second);
}

// In a window too low for all its fields, Tab walks the dialog's fields and the list scrolls along,
// so the focused field is always in view; Enter then saves, as in every other dialog.
TEST_F(SpecsEditTest, TabKeepsTheFocusedFieldInViewAndEnterSaves) {
    // The theme changes the font, palette and style sheet of the whole application, so the font is
    // kept here and all three are reset at the end.
    const QFont appFont = qApp->font();
    applyTheme(*qApp, ThemeState{});
    root->resize(420, 900);
    root->activateWindow();
    // Keyboard focus exists only in an active window; without this wait focusWidget() could stay
    // null.
    ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    QList<QList<EmElectricalSpecsModel>> reports;
    auto* editor = make<ElectricalSpecsEdit>(42, QList<EmElectricalSpecsModel>{}, &reports);
    QTest::mouseClick(editor->addButton(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr && QApplication::focusWidget() != nullptr; }));
    auto* scroll = content()->findChild<QScrollArea*>();
    ASSERT_NE(scroll, nullptr);
    // Pending layout requests are delivered now, so that the scroll bar's maximum checked next is
    // the final one and not that of an unfinished layout.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    ASSERT_GT(scroll->verticalScrollBar()->maximum(), 0) << "the fields fit: nothing to follow";
    int inScroll = 0;
    // Twelve presses of Tab go forward and twelve of Backtab return, so scrolling is tested both
    // down and up. The check comes before each press, on the widget focused at that moment.
    for (int press = 0; press < 2 * 12; ++press) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        if (scroll->widget()->isAncestorOf(focused)) {
            ++inScroll;
            SCOPED_TRACE(focused->objectName().toStdString());
            // The field's rectangle is mapped into the viewport's coordinates, where a field
            // scrolled partly out lies outside the viewport's own rectangle.
            const QRect seen(focused->mapTo(scroll->viewport(), QPoint()), focused->size());
            EXPECT_TRUE(scroll->viewport()->rect().contains(seen))
                << press << " at " << seen.y() << "+" << seen.height() << " in "
                << scroll->viewport()->height() << " value " << scroll->verticalScrollBar()->value() << "/"
                << scroll->verticalScrollBar()->maximum() << " body " << scroll->widget()->height();
        }
        QTest::keyClick(focused, press < 12 ? Qt::Key_Tab : Qt::Key_Backtab);
    }
    // Guards against an empty pass: focus also visits widgets outside the scroll area, and those
    // are skipped above.
    EXPECT_GE(inScroll, 12);

    type("voltage_vac", "230");
    // Return is pressed inside a text field, not on the Save button, so the dialog itself has to
    // act on it.
    QTest::keyClick(input("plug_type"), Qt::Key_Return);
    ASSERT_TRUE(dialogClosed());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].at(0).voltageVac, 230);
    qApp->setStyleSheet(QString());
    qApp->setPalette(QPalette());
    qApp->setFont(appFont);
}

TEST_F(SpecsEditTest, DeleteAsksAndOnlyConfirmRemovesTheCard) {
    EmMechanicalSpecsModel a;
    a.rpm = 1;
    QList<QList<EmMechanicalSpecsModel>> reports;
    auto* editor = make<MechanicalSpecsEdit>(0, QList<EmMechanicalSpecsModel>{a}, &reports);
    // Clicks the first card's delete button and waits for the question, so the caller may use
    // dialog() at once.
    auto pressDelete = [&] {
        QTest::mouseClick(editor->column()->tile(0)->findChild<QToolButton*>("mechanicalSpecDelete"),
                          Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
    };
    pressDelete();
    EXPECT_EQ(dialog()->title(), "Delete Confirmation");
    EXPECT_EQ(dialog()->message(),
              "Mechanical Specifications will be permanently removed once this record is saved. Continue?");
    dialog()->press("Cancel");
    ASSERT_TRUE(dialogClosed());
    EXPECT_EQ(editor->column()->count(), 1);
    EXPECT_TRUE(reports.isEmpty());

    pressDelete();
    dialog()->press("Confirm");
    // The removal arrives after press() returns, so the wait is for the report and not just for
    // the dialog to close. The report is one empty list, not a missing one.
    ASSERT_TRUE(waitUntil([&] { return reports.size() == 1; }));
    EXPECT_TRUE(reports[0].isEmpty());
    EXPECT_EQ(editor->column()->count(), 0);
    EXPECT_TRUE(editor->addButton()->isVisible());
}

TEST_F(SpecsEditTest, AFinishedDragReordersTheRowsAndReportsThem) {
    QList<EmMechanicalSpecsModel> rows;
    for (int rpm : {1, 2, 3}) {
        EmMechanicalSpecsModel r;
        r.rpm = rpm;
        rows << r;
    }
    QList<QList<EmMechanicalSpecsModel>> reports;
    auto* editor = make<MechanicalSpecsEdit>(0, rows, &reports);
    // The target counts gaps in the list before the move: 3 is the gap behind the last of three
    // rows, so 1, 2, 3 becomes 2, 3, 1.
    editor->column()->move(0, 3);
    ASSERT_EQ(reports.size(), 1);
    QList<qint64> order;
    for (const auto& r : reports[0]) {
        order << r.rpm;
    }
    EXPECT_EQ(order, (QList<qint64>{2, 3, 1}));
    // The cards must follow the rows: the one now last shows the row that was first.
    EXPECT_EQ(lines(editor->column()->tile(2), "mechanicalSpec").value(0), "RPM: 1 rpm");
}

} // namespace
} // namespace qv::test
