/*
 * Checks a sheet of recent carcass lookups, from the shared lookup state to the cards on screen.
 * Tests put results into the notifier, and the sheet compares them with its cards and either swaps
 * them at once or runs timed steps. A driven clock stands in for the waits, so step lengths can be
 * read exactly and no test sleeps. The remaining checks cover card texts, the two callbacks, the
 * limit note and the progress and error display.
 */
#include "core/state/provider_container.h"
#include "core/state/watch.h"
#include "features/order_fulfillment/widgets/carcass_scan_results_sheet.h"
#include "support/driven_clock.h"
#include "support/find_by_name.h"
#include "support/run_task.h"
#include "widgets/lists/recycle_list_view.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace qv::test {
namespace {

// Serial and weight are derived from the id, so records differ visibly: id 7 gives serial
// 5550000007 and weight 407. The tests compare cards by id.
BRCoolerModel row(qint64 id, const QString& status = QStringLiteral("In Cooler")) {
    BRCoolerModel r;
    r.id = id;
    r.serial = 5550000000 + id;
    r.animalType = QStringLiteral("BEEF");
    r.partName = QStringLiteral("Side");
    r.weight = 400 + id;
    r.brStatus = status;
    r.dateLogged = QStringLiteral("2025-02-14T06:00:00");
    return r;
}

QList<BRCoolerModel> rows(const QList<qint64>& ids) {
    QList<BRCoolerModel> out;
    for (qint64 id : ids) {
        out << row(id);
    }
    return out;
}

QList<qint64> idsOf(const QList<BRCoolerModel>& records) {
    QList<qint64> out;
    for (const BRCoolerModel& r : records) {
        out << r.id;
    }
    return out;
}

// The sheet over the app's lookup state, its animation steps waiting on the clock the test drives.
class CarcassSheetTest : public testing::Test {
protected:
    // The sheet goes before the state it shows, and posted deletions are run at once so that its
    // widgets do not linger into the next test.
    void TearDown() override {
        sheet.reset();
        lookups = {};
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The watch is taken on first use and then kept, so results set before the sheet is made and
    // changes set afterwards go through the same notifier.
    CarcassScannerNotifier& state() {
        if (!lookups.isActive()) {
            lookups = Watch<CarcassScannerNotifier>(ProviderContainer::instance(), carcassScannerProvider);
        }
        return *lookups;
    }
    void setResults(const QList<BRCoolerModel>& results) {
        // Starting from a fresh state resets everything but the results, so no loading flag or
        // error is carried over from an earlier change.
        CarcassLookupState next;
        next.results = results;
        state().setState(next);
    }
    void makeSheet(bool showLimitNote = false) {
        // Called for its side effect: the watch is active before the sheet is built.
        state();
        sheet = std::make_unique<CarcassScanResultsSheet>([this](const BRCoolerModel& r) { selected << r; },
                                                          [this] { ++continued; }, "Back to Search",
                                                          showLimitNote);
        sheet->resize(520, 900);
        sheet->show();
    }
    // Drives the clock through the waiting steps one after the other, noting their lengths; a
    // millisecond before each step ends, the sequence still runs and the cards are as it began them.
    QList<int> runSteps() {
        QList<int> lengths;
        // A step that begins as the previous one ends is picked up by the next pass. A change
        // without animation leaves no wait running and gives an empty list.
        while (clock.running() > 0) {
            const qint64 left = clock.untilNext();
            lengths << int(left);
            const QList<qint64> cards = idsOf(sheet->items());
            // A step of 280 is advanced by 279, checked, and then finished with the last
            // millisecond.
            clock.advance(std::chrono::milliseconds(left - 1));
            EXPECT_TRUE(sheet->isBusy()) << left;
            EXPECT_EQ(idsOf(sheet->items()), cards) << left;
            clock.advance(std::chrono::milliseconds(1));
        }
        return lengths;
    }

    // Declared ahead of the sheet so that it is destroyed after it, since members go in reverse
    // order.
    DrivenClock clock; // the sheets' waits
    Watch<CarcassScannerNotifier> lookups;
    std::unique_ptr<CarcassScanResultsSheet> sheet;
    QList<BRCoolerModel> selected;
    int continued = 0;
};

TEST_F(CarcassSheetTest, ChangesAnimateOneSequenceAtATime) {
    struct Case {
        const char* name;
        QList<qint64> shown;
        QList<BRCoolerModel> results;
        QList<qint64> rightAfter; // the cards as the change lands
        bool busy;
        QList<int> steps;
        QList<qint64> finally;
    };
    QList<qint64> twenty;
    for (qint64 id = 1; id <= 20; ++id) {
        twenty << id;
    }
    // Record 99 goes on top and 20 drops off the end, so the list stays at twenty cards.
    QList<BRCoolerModel> oneNewOnTwenty = rows({99});
    oneNewOnTwenty << rows(twenty.mid(0, 19));
    // Card 3 moves from third place to the top and carries a new status, which shows whether the
    // fresh record replaced the old one.
    QList<BRCoolerModel> movedFresh = rows({3, 1, 2, 4});
    movedFresh[0].brStatus = QStringLiteral("Reserved");
    // One new record on top animates in a single step of 280. A repeated lookup takes two: card 3
    // leaves at once, giving 1, 2, 4 for 160, and then enters on top for 280. Two new records
    // together appear without animation, and an empty result leaves the cards as they were.
    const QList<Case> cases{
        {"first lookup", {}, rows({1}), {1}, true, {280}, {1}},
        {"one new on twenty", twenty, oneNewOnTwenty, QList<qint64>{99} + twenty.mid(0, 19), true, {280},
         QList<qint64>{99} + twenty.mid(0, 19)},
        {"two new", {1, 2}, rows({3, 4, 1, 2}), {3, 4, 1, 2}, false, {}, {3, 4, 1, 2}},
        {"looked up again", {1, 2, 3, 4}, movedFresh, {1, 2, 4}, true, {160, 280}, {3, 1, 2, 4}},
        {"already on top", {1, 2}, rows({1, 2}), {1, 2}, false, {}, {1, 2}},
        {"no results", {1, 2}, {}, {1, 2}, false, {}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting results are in place before the sheet exists, so it opens with them instead
        // of animating them in.
        setResults(rows(c.shown));
        makeSheet();
        EXPECT_EQ(idsOf(sheet->items()), c.shown);
        setResults(c.results);
        EXPECT_EQ(idsOf(sheet->items()), c.rightAfter);
        EXPECT_EQ(sheet->isBusy(), c.busy);
        EXPECT_EQ(runSteps(), c.steps);
        EXPECT_FALSE(sheet->isBusy());
        EXPECT_EQ(idsOf(sheet->items()), c.finally);
        // The conversion to `std::string` compares the characters, where two `const char*` would
        // compare addresses.
        if (c.name == std::string("looked up again")) {
            EXPECT_EQ(sheet->items().front().brStatus, "Reserved");
        }
        // The sheet is dropped here so that the next case's starting results are not taken as a
        // change to it.
        sheet.reset();
    }
}

TEST_F(CarcassSheetTest, AChangeDuringASequenceIsTakenUpAtItsEnd) {
    makeSheet();
    setResults(rows({1}));
    ASSERT_TRUE(sheet->isBusy());
    // Arrives while card 1 is still animating, so the cards must stay at 1. Record 2 gets its own
    // step of 280 once the first has run out.
    setResults(rows({2, 1}));
    EXPECT_EQ(idsOf(sheet->items()), (QList<qint64>{1}));
    EXPECT_EQ(runSteps(), (QList<int>{280, 280}));
    EXPECT_EQ(idsOf(sheet->items()), (QList<qint64>{2, 1}));
    // A sheet gone mid-sequence leaves nothing waiting.
    setResults(rows({3, 2, 1}));
    ASSERT_EQ(clock.running(), 1);
    // Destroying the sheet has to take its running wait along, or the wait could end with no sheet
    // to act on.
    sheet.reset();
    EXPECT_EQ(clock.running(), 0);
    EXPECT_EQ(clock.alive(), 0);
}

TEST_F(CarcassSheetTest, CardsHeaderAndButtons) {
    BRCoolerModel side = row(7);
    side.serial = 5550001112;
    side.sideNumber = 1;
    side.sideWeight = 275.5;
    side.originalWeight = 560;
    // The part figure comes from the side weight, 275.5, and not from the record's own weight of
    // 407. Both figures carry one decimal, so 560 reads 560.0.
    EXPECT_EQ(CarcassScanResultsSheet::serialLine(side),
              "Serial 5550001112  \u00b7  Part: 275.5 lbs  \u00b7  Carcass: 560.0 lbs");
    // A default record has no weights, and the line shows dashes for them rather than zeros.
    BRCoolerModel none;
    EXPECT_EQ(CarcassScanResultsSheet::serialLine(none), "Serial 0  \u00b7  Part: \u2014  \u00b7  Carcass: \u2014");

    QList<BRCoolerModel> shown{side};
    shown << rows({2, 3});
    setResults(shown);
    makeSheet();
    RecycleListView* list = findByName<RecycleListView>(sheet.get(), "recentLookupsList");
    // Row widgets are made after the sheet is shown; once the last of the three exists, the
    // earlier ones can be read.
    ASSERT_TRUE(waitUntil([&] { return list->rowWidget(2) != nullptr; }));
    EXPECT_EQ(findByName<QLabel>(list->rowWidget(0), "carcassCardSerial")->text(),
              CarcassScanResultsSheet::serialLine(side));
    EXPECT_EQ(findByName<QLabel>(list->rowWidget(0), "carcassCardStatus")->text(), "In Cooler  \u00b7  2025-02-14");
    EXPECT_TRUE(findByName<QLabel>(list->rowWidget(0), "carcassCardLatest")->isVisible());
    EXPECT_FALSE(findByName<QLabel>(list->rowWidget(1), "carcassCardLatest")->isVisible());
    EXPECT_EQ(findByName<QLabel>(sheet.get(), "recentLookupsCount")->text(), "Recent Lookups (3)");
    // Row 1 holds record 2, because the record with id 7 was put in front.
    findByName<QPushButton>(list->rowWidget(1), "carcassCardSelect")->click();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().id, 2);
    findByName<QPushButton>(sheet.get(), "recentLookupsContinue")->click();
    EXPECT_EQ(continued, 1);

    // The note needs both the flag and twenty results; an error shows once loading ends.
    struct Case {
        bool showLimitNote;
        int results;
        bool note;
    };
    // Twenty results with the flag bring up the note; 19 with the flag or 20 without it do not.
    for (const Case& c : {Case{true, 20, true}, Case{true, 19, false}, Case{false, 20, false}}) {
        SCOPED_TRACE(std::to_string(c.results) + (c.showLimitNote ? " with note" : ""));
        sheet.reset();
        QList<qint64> ids;
        for (qint64 id = 1; id <= c.results; ++id) {
            ids << id;
        }
        setResults(rows(ids));
        makeSheet(c.showLimitNote);
        EXPECT_EQ(findByName<QLabel>(sheet.get(), "recentLookupsLimitNote")->isVisible(), c.note);
    }
    // The first argument drives the progress indicator: true shows it, and false hides it while
    // the message comes up.
    state().setState(state().state().copyWith(true, std::nullopt, true));
    EXPECT_TRUE(findByName<QWidget>(sheet.get(), "recentLookupsProgress")->isVisible());
    state().setState(state().state().copyWith(false, QStringLiteral("No records found.")));
    EXPECT_FALSE(findByName<QWidget>(sheet.get(), "recentLookupsProgress")->isVisible());
    EXPECT_EQ(findByName<QLabel>(sheet.get(), "recentLookupsError")->text(), "No records found.");
    EXPECT_TRUE(findByName<QLabel>(sheet.get(), "recentLookupsError")->isVisible());
}

} // namespace
} // namespace qv::test
