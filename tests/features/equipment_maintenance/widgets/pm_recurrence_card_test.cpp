/*
 * Drives a recurrence card through its child widgets, found by object name, and checks the values
 * it hands to its callback. The fixture closes the loop: a reported value is stored in reports and
 * passed straight back through setState, so a test sees both what was reported and how the card
 * redraws from it. The last test needs no widget and covers the value type alone: copying with
 * changes, equality and defaults.
 */
#include "features/equipment_maintenance/widgets/pm_recurrence_card.h"
#include "support/find_by_name.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace qv {
namespace {

using test::findByName;

// A card held like a screen holds it: every reported value is kept and handed back.
class PmRecurrenceCardTest : public testing::Test {
protected:
    // Has to run first in a test: card is null until then, and the lookups below search inside it.
    void open(PmRecurrenceState state = {}) {
        card = std::make_unique<PmRecurrenceCard>(state, [this](const PmRecurrenceState& v) {
            reports.append(v);
            // The callback reaches the card through the member, which is set after the constructor
            // returns, so the first card must not report while it is being built.
            card->setState(v);
        });
        card->resize(600, 300);
        card->show();
    }
    template <typename T = QPushButton> T* get(const QString& name) const {
        T* w = findByName<T>(card.get(), name);
        // EXPECT and not ASSERT, because ASSERT needs a function returning void. The streamed name
        // tells which widget was not found.
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    QLineEdit* field(const char* name) const { return get<QLineEdit>(QString::fromLatin1(name)); }
    // Replaces the field's text the way a user does: select all, then type (or erase).
    void type(const char* name, const QString& text) {
        QLineEdit* f = field(name);
        f->setFocus();
        f->selectAll();
        // Erasing is an edit of its own, so the card sees an empty field before the first new
        // character, and an empty text still clears the field.
        QTest::keyClick(f, Qt::Key_Backspace);
        QTest::keyClicks(f, text);
    }
    // isVisibleTo asks whether the widget would show along with the card, so a group hidden inside
    // the card counts as hidden whatever the window's own state.
    bool optionsShown(const char* name) const { return get<QWidget>(QString::fromLatin1(name))->isVisibleTo(card.get()); }

    std::unique_ptr<PmRecurrenceCard> card;
    QList<PmRecurrenceState> reports;
};

TEST_F(PmRecurrenceCardTest, ANewValueShowsOnceAndNoOptions) {
    open();
    for (const QString& kind : PmRecurrenceCard::kTypes) {
        EXPECT_EQ(get("recurrenceType_" + kind)->isChecked(), kind == "Once") << kind.toStdString();
    }
    for (const char* options : {"recurrenceDaily", "recurrenceWeekly", "recurrenceMonthly", "recurrenceYearly"}) {
        EXPECT_FALSE(optionsShown(options)) << options;
    }
    EXPECT_FALSE(field("recurrenceInterval")->isVisibleTo(card.get()));
    // Building and showing the card must not count as an edit.
    EXPECT_TRUE(reports.isEmpty());
}

TEST_F(PmRecurrenceCardTest, WeekdaysAreKeptInTheOrderChosen) {
    open();
    get("recurrenceType_Weekly")->click();
    // ASSERT, because last() below may not be called on an empty list.
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports.last(), PmRecurrenceState::ofType("Weekly"));
    EXPECT_TRUE(optionsShown("recurrenceWeekly"));
    get("recurrenceDay_Sun")->click();
    EXPECT_EQ(reports.last().weekDays, (QList<int>{7}));
    get("recurrenceDay_Wed")->click();
    // The order is that of the clicks and not of the week: Sunday, 7, stays ahead of Wednesday, 3.
    EXPECT_EQ(reports.last().weekDays, (QList<int>{7, 3}));
    get("recurrenceDay_Sun")->click();
    EXPECT_EQ(reports.last().weekDays, (QList<int>{3}));
    EXPECT_FALSE(get("recurrenceDay_Sun")->isChecked());
    EXPECT_TRUE(get("recurrenceDay_Wed")->isChecked());
    // One report for the kind and one for each of the three day clicks.
    EXPECT_EQ(reports.size(), 4);
}

TEST_F(PmRecurrenceCardTest, NumberFieldsReportOnlyWholeNumbersAboveZero) {
    open(PmRecurrenceState::ofType("Weekly"));
    // The rows share one card. Typing 32 as the month day must end in a report of 31 while the
    // field still reads 32.
    const struct {
        const char* field;
        QString typed;
        std::optional<int> interval, monthDay; // the last report, none for no report
    } cases[] = {
        {"recurrenceInterval", "", {}, {}},     {"recurrenceInterval", "0", {}, {}},
        {"recurrenceInterval", "-1", {}, {}},   {"recurrenceInterval", "2x", 2, {}}, // "2" reports, "2x" does not
        {"recurrenceInterval", "7", 7, {}},     {"recurrenceInterval", "120", 120, {}},
        {"recurrenceMonthDay", "32", {}, 31},   {"recurrenceMonthDay", "0", {}, {}},
    };
    for (const auto& tc : cases) {
        SCOPED_TRACE(tc.typed.toStdString());
        if (QString::fromLatin1(tc.field) == "recurrenceMonthDay") {
            card->setState(PmRecurrenceState::ofType("Monthly"));
        }
        // Emptied after the switch to Monthly, so that what follows comes from the typing alone.
        reports.clear();
        type(tc.field, tc.typed);
        EXPECT_EQ(field(tc.field)->text(), tc.typed); // the field keeps what was typed
        // With neither value expected, no keystroke may report, and that includes the Backspace
        // that empties the field.
        if (!tc.interval && !tc.monthDay) {
            EXPECT_TRUE(reports.isEmpty());
            continue;
        }
        ASSERT_FALSE(reports.isEmpty());
        if (tc.interval) {
            EXPECT_EQ(reports.last().intervalValue, *tc.interval);
        }
        if (tc.monthDay) {
            EXPECT_EQ(reports.last().monthDay, *tc.monthDay);
        }
    }
}

TEST_F(PmRecurrenceCardTest, TypingADailyIntervalLeavesWeekdaysOnly) {
    open(PmRecurrenceState::ofType("Daily"));
    get<QRadioButton>("recurrenceWeekdaysOnly")->click();
    EXPECT_TRUE(reports.last().runOnWeekdays);
    // One typed digit has to set the interval and clear the weekdays flag, and the radio buttons
    // follow once the value comes back through setState.
    type("recurrenceInterval", "2");
    EXPECT_EQ(reports.last().intervalValue, 2);
    EXPECT_FALSE(reports.last().runOnWeekdays);
    EXPECT_TRUE(get<QRadioButton>("recurrenceEveryDays")->isChecked());
    EXPECT_FALSE(get<QRadioButton>("recurrenceWeekdaysOnly")->isChecked());
}

TEST_F(PmRecurrenceCardTest, ANewKindRefillsTheFieldsFromTheFreshValue) {
    // 3 and 20 differ from the default of 1, so a field that was not refilled would show.
    PmRecurrenceState monthly = PmRecurrenceState::ofType("Monthly").copyWith({.intervalValue = 3, .monthDay = 20});
    open(monthly);
    EXPECT_EQ(field("recurrenceMonthDay")->text(), "20");
    EXPECT_EQ(field("recurrenceInterval")->text(), "3");
    get("recurrenceType_Daily")->click();
    EXPECT_EQ(reports.last(), PmRecurrenceState::ofType("Daily"));
    EXPECT_EQ(field("recurrenceInterval")->text(), "1");
    EXPECT_TRUE(field("recurrenceInterval")->isVisibleTo(card.get()));

    // The chip of the kind shown resets its options too.
    type("recurrenceInterval", "5");
    get("recurrenceType_Daily")->click();
    EXPECT_EQ(reports.last(), PmRecurrenceState::ofType("Daily"));
    EXPECT_EQ(field("recurrenceInterval")->text(), "1");
}

TEST_F(PmRecurrenceCardTest, YearlyStartsOnJanuaryForMonthZeroAndLimitsTheDay) {
    open(PmRecurrenceState::ofType("Yearly").copyWith({.yearMonth = 0}));
    auto* month = get<QComboBox>("recurrenceMonth");
    EXPECT_EQ(month->currentText(), "January");
    EXPECT_EQ(month->count(), 12);
    month->setFocus();
    QTest::keyClick(month, Qt::Key_Down); // the keyboard activates the next month
    // One step down from the shown January gives 2, although the value held month 0 until now.
    EXPECT_EQ(reports.last().yearMonth, 2);
    EXPECT_EQ(month->currentText(), "February");
    type("recurrenceYearDay", "45");
    // 45 is cut to 31, with February chosen as well, and the month picked before stays in the
    // report.
    EXPECT_EQ(reports.last().yearDay, 31);
    EXPECT_EQ(reports.last().yearMonth, 2);
}

TEST(PmRecurrenceStateTest, CopyWithKeepsTheKindAndWhatIsNotGiven) {
    const PmRecurrenceState weekly = PmRecurrenceState::ofType("Weekly").copyWith({.weekDays = QList<int>{2, 1}});
    // Only the interval is given, so the kind and the weekdays, in their order 2, 1, come from the
    // source value.
    const PmRecurrenceState changed = weekly.copyWith({.intervalValue = 4});
    EXPECT_EQ(changed.type, "Weekly");
    EXPECT_EQ(changed.intervalValue, 4);
    EXPECT_EQ(changed.weekDays, (QList<int>{2, 1}));
    // A default value equals a fresh Once, which is what open() starts from without an argument.
    EXPECT_EQ(PmRecurrenceState(), PmRecurrenceState::ofType("Once"));
    EXPECT_EQ(PmRecurrenceState().monthDay, 1);
    EXPECT_FALSE(PmRecurrenceState().runOnWeekdays);
}

} // namespace
} // namespace qv
