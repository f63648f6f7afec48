#include "features/order_fulfillment/widgets/carcass_search_page.h"
#include "features/order_fulfillment/widgets/r_u_k_carcass_widget.h"
#include "features/order_fulfillment/widgets/tracking_fixture.h"
#include "features/order_fulfillment/widgets/tracking_lookup_pages.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <deque>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using CarcassRecord = RUKCarcassModel;

// The lookup pages answering queued cooler records at once, and noting how they were opened.
class QueuedLookupPages : public CarcassLookupPages {
public:
    QCoro::Task<std::optional<BRCoolerModel>> search(QWidget*, QString category, bool isBeefBison) override {
        // An empty category leaves two spaces in the note, "search  other", as one case below
        // expects.
        opened << QString("search %1 %2").arg(category, isBeefBison ? "beef" : "other");
        co_return next();
    }
    QCoro::Task<std::optional<BRCoolerModel>> scanBarcode(QWidget*, QString category) override {
        opened << "barcode " + category;
        co_return next();
    }
    QCoro::Task<std::optional<BRCoolerModel>> readTag(QWidget*, QString category) override {
        opened << "tag " + category;
        co_return next();
    }
    // Taken from the front, one per lookup, whichever of the three pages is opened.
    std::deque<std::optional<BRCoolerModel>> answers;
    QStringList opened;

private:
    // An empty queue gives nullopt, the same result as a page left without a choice, so a test
    // simulates leaving by queueing nothing.
    std::optional<BRCoolerModel> next() {
        if (answers.empty()) {
            return std::nullopt;
        }
        auto answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

// The base record for the lookups. It leaves the side weight and carcass number unset; tests that
// depend on them fill them in.
BRCoolerModel beefSide() {
    BRCoolerModel r;
    r.id = 31;
    // Larger than 32 bits can hold, so a serial narrowed on its way to the dialog would show up as
    // a different number.
    r.serial = 5550001112;
    r.partCode = "SDE";
    r.animalType = "BEEF";
    r.sideNumber = 0;
    r.weight = 455.4;
    r.customNumber = "C-9";
    r.dateLogged = "2025-02-14T06:00:00";
    return r;
}

class TrackingCarcassTest : public TrackingFieldTest {
protected:
    void SetUp() override {
        TrackingFieldTest::SetUp();
        setCarcassLookupPages(pages);
    }
    void TearDown() override {
        setCarcassLookupPages(nullptr);
        TrackingFieldTest::TearDown();
    }
    // place() gives the field to a page, so it is freed with that page unless a test deletes it
    // first to make the next one.
    void make(const CarcassRecord& value, const QString& category) {
        field = new RUKCarcassWidget(value, category, [this](const CarcassRecord& r) { passed << r; });
        place(field, "carcass");
    }
    // Looks in the topmost popup and gives null when none is open. The lookup is repeated on each
    // call, so a closed dialog's input is not kept.
    QLineEdit* edit(const QString& part) const { return inDialog<QLineEdit>("carcass" + part); }
    QPushButton* button(const QString& part) const { return inDialog<QPushButton>("carcass" + part); }
    void press(const QString& part) { click(button(part)); }
    // Sends real key presses, so the input's own filtering applies to each character. Text already
    // there is kept; a test that needs an empty input clears it first.
    void type(const QString& part, const QString& text) {
        QLineEdit* input = edit(part);
        ASSERT_NE(input, nullptr) << part.toStdString();
        input->setFocus();
        QTest::keyClicks(input, text);
    }
    // Goes through the clipboard and Ctrl+V, so the text arrives as one insertion instead of key
    // by key.
    void paste(const QString& part, const QString& text) {
        QApplication::clipboard()->setText(text);
        edit(part)->setFocus();
        QTest::keyClick(edit(part), Qt::Key_V, Qt::ControlModifier);
    }
    // The method buttons shown, row by row.
    QStringList methods() const {
        QStringList shown;
        for (const char* part : {"Search", "Barcode", "ScanOcr", "Manual"}) {
            QPushButton* b = button(part);
            if (b && b->isVisible()) {
                // The row is judged by position: a button lower than "Search" is in row 2, which
                // gives entries such as "Manual@2".
                shown << QString("%1@%2").arg(b->text()).arg(b->y() > button("Search")->y() ? 2 : 1);
            }
        }
        return shown;
    }
    QStringList parts() const {
        QStringList texts;
        for (int i = 0; i < box("Part")->count(); ++i) {
            texts << box("Part")->itemText(i);
        }
        return texts;
    }
    // The inputs that can be changed, of those shown.
    QStringList editable() const {
        QStringList names;
        for (const char* part : {"Serial", "Number", "Weight", "CustomNumber", "CapturedWeight"}) {
            if (edit(part)->isVisible() && edit(part)->isEnabled()) {
                names << part;
            }
        }
        if (button("SlaughterDate")->isVisible()) {
            names << "SlaughterDate";
        }
        if (box("Part")->isVisible() && box("Part")->isEnabled()) {
            names << "Part";
        }
        return names;
    }
    QString messageLines() const {
        const QString shown = messages();
        // Drops the heading up to the first bar. When the panel is hidden there is no bar, indexOf
        // gives -1 and mid(0) returns the empty text unchanged.
        return shown.mid(shown.indexOf('|') + 1);
    }

    std::shared_ptr<QueuedLookupPages> pages = std::make_shared<QueuedLookupPages>();
    RUKCarcassWidget* field = nullptr;
    // One entry per accepted Apply; it is not cleared between the cases of a test.
    QList<CarcassRecord> passed;
};

TEST_F(TrackingCarcassTest, TheMethodButtonsFollowTheAnimal) {
    const struct {
        const char* category;
        QStringList methods;
    } cases[] = {
        {"Goat", {"Search@1", "Scan OCR@1", "Manual@2"}},
        {"Pork", {"Search@1", "Scan OCR@1", "Manual@2"}},
        {"Bison", {"Search@1", "Barcode@1", "Scan OCR@2", "Manual@2"}},
        {"Beef", {"Search@1", "Barcode@1", "Scan OCR@2", "Manual@2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        make({}, c.category);
        EXPECT_EQ(chipText(), "Tap to select");
        open();
        EXPECT_EQ(inDialog<QLabel>("carcassTitle")->text(), "Carcass Info");
        EXPECT_EQ(methods(), c.methods);
        apply();
        EXPECT_EQ(messages(), "Please fix the following:|• Select an input method.");
        // A refused Apply leaves the dialog open, so it is closed before the field is deleted and
        // the next case begins.
        clickOutside();
        ASSERT_TRUE(closed());
        delete field;
    }
    // Without a category the missing type is listed ahead of the missing method.
    make({}, "");
    open();
    apply();
    EXPECT_EQ(messageLines(), "• Carcass type is required.\n• Select an input method.");
    EXPECT_TRUE(passed.isEmpty());
}

// Each case fills one identifying input and leaves the rest empty. Bison is satisfied by its
// serial, Beef still lacks one with only a custom number, and two spaces do not count as a carcass
// number for Pork. Only Beef and Bison ask for a captured weight.
TEST_F(TrackingCarcassTest, AHandEntryListsWhatIsMissingInOrder) {
    const struct {
        const char* category;
        const char* number; // the input typed in
        const char* text;
        QString lines;
    } cases[] = {
        {"Bison", "Serial", "5550001",
         "• Slaughter date is required.\n• Weight must be greater than 0.\n• Captured weight must be greater "
         "than 0."},
        {"Pork", "Number", "  ",
         "• Slaughter date is required.\n• Weight must be greater than 0.\n• Carcass # is required."},
        {"Beef", "CustomNumber", "C-1",
         "• Slaughter date is required.\n• Weight must be greater than 0.\n• Serial number is required.\n"
         "• Captured weight must be greater than 0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        make({}, c.category);
        open();
        press("Manual");
        EXPECT_EQ(button("Back")->text(), "Back");
        EXPECT_EQ(button("SlaughterDate")->text(), "Select Date");
        EXPECT_FALSE(box("Part")->isVisible());
        type(c.number, c.text);
        // A lone point is no number, so the weight is still reported as not greater than 0.
        type("Weight", ".");
        apply();
        EXPECT_EQ(messageLines(), c.lines);
        type("Weight", "5");
        EXPECT_EQ(messages(), ""); // typing clears them
        click(inDialog<QPushButton>("carcassCancel"));
        ASSERT_TRUE(closed());
        delete field;
    }
    EXPECT_TRUE(passed.isEmpty());
}

TEST_F(TrackingCarcassTest, AGoatTypedByHandIsStoredAndReopensInTheHandEntry) {
    make({}, "Goat");
    open();
    press("Manual");
    EXPECT_EQ(inDialog<QLabel>("carcassTitle")->text(), "Carcass Info");
    EXPECT_EQ(edit("Number")->placeholderText(), "Enter carcass #");
    EXPECT_FALSE(edit("Serial")->isVisible());
    EXPECT_FALSE(edit("CapturedWeight")->isVisible());
    type("Number", " G-7 ");
    pickDate(button("SlaughterDate"), QDate(2025, 2, 10), QDate::currentDate());
    type("Weight", "95.5");
    apply();
    ASSERT_TRUE(closed());
    ASSERT_EQ(passed.size(), 1);
    // The values in order: animal, slaughter date, serial, weight, custom number, carcass number,
    // captured weight, cooler record id, the cooler's part and the chosen part. An id of 0 means
    // no cooler link, and " G-7 " is stored without its spaces.
    EXPECT_EQ(passed[0], CarcassRecord({"Goat", "2025-02-10", "", 95.5, "", "G-7", 0, 0, "", ""}));
    EXPECT_EQ(chipText(), "Goat · 95.5 lbs");

    open();
    // "Back" marks a hand entry; a looked-up record would show "Clear / Change" on the same
    // button.
    EXPECT_EQ(button("Back")->text(), "Back");
    EXPECT_EQ(edit("Number")->text(), "G-7");
    EXPECT_EQ(edit("Weight")->text(), "95.5");
    EXPECT_EQ(button("SlaughterDate")->text(), "2025-02-10");
    EXPECT_EQ(editable(), QStringList({"Number", "Weight", "SlaughterDate"}));
    apply();
    ASSERT_TRUE(closed());
    // Applying an unchanged record still passes it on, so the list grows to two.
    EXPECT_EQ(passed.size(), 2);
}

TEST_F(TrackingCarcassTest, ABeefLookupFillsTheFieldsAndLeavesOnlyTheScaleAndThePart) {
    make({}, "Beef");
    open();
    pages->answers.push_back(beefSide());
    press("Search");
    // The lookup is a coroutine, so the mode is waited for and not read straight after the click.
    ASSERT_TRUE(waitUntil([&] { return field->dialogMode() == RUKCarcassWidget::_DialogMode::filled; }));
    EXPECT_EQ(pages->opened, QStringList({"search Beef beef"}));
    EXPECT_EQ(button("Back")->text(), "Clear / Change");
    // A cooler weight is shown with two decimals, while the stored weights of a reopened record
    // show one, as in "460.0" below.
    EXPECT_EQ(edit("Weight")->text(), "455.40");
    EXPECT_EQ(edit("Serial")->text(), "5550001112");
    EXPECT_EQ(edit("CustomNumber")->text(), "C-9");
    EXPECT_EQ(edit("CapturedWeight")->text(), "");
    EXPECT_EQ(button("SlaughterDateDisplay")->text(), "2025-02-14");
    // The cooler holds a side, so the choice is that side or one of its quarters; a whole carcass
    // is not offered.
    EXPECT_EQ(parts(), QStringList({"SDE · Side", "FRN · Front", "HND · Hind"}));
    EXPECT_EQ(box("Part")->currentText(), "SDE · Side");
    EXPECT_EQ(editable(), QStringList({"CapturedWeight", "Part"}));
    apply();
    EXPECT_EQ(messages(), "Please fix the following:|• Captured weight must be greater than 0.");
    type("CapturedWeight", "460");
    apply();
    ASSERT_TRUE(closed());
    ASSERT_EQ(passed.size(), 1);
    // The scale reading is stored beside the cooler weight and does not replace it; the chip goes
    // on showing 455.4.
    EXPECT_EQ(passed[0],
              CarcassRecord({"Beef", "2025-02-14", "5550001112", 455.4, "C-9", "", 460.0, 31, "SDE", "SDE"}));
    EXPECT_EQ(chipText(), "Beef · Side · 455.4 lbs");

    // Reopened, the complete record is a hand entry again; "Manual" drops its cooler link and part.
    open();
    EXPECT_EQ(editable(),
              QStringList({"Serial", "Weight", "CustomNumber", "CapturedWeight", "SlaughterDate", "Part"}));
    EXPECT_EQ(edit("CapturedWeight")->text(), "460.0");
    // "Back" only returns to the choice of method. It is "Manual" that then starts from empty
    // inputs, so the new record carries neither id 31 nor a part.
    press("Back");
    EXPECT_EQ(field->dialogMode(), RUKCarcassWidget::_DialogMode::none);
    press("Manual");
    EXPECT_EQ(edit("Serial")->text(), "");
    EXPECT_FALSE(box("Part")->isVisible());
    type("Serial", "77");
    type("Weight", "300");
    type("CapturedWeight", "290");
    pickDate(button("SlaughterDate"), QDate(2025, 3, 3), QDate::currentDate());
    apply();
    ASSERT_TRUE(closed());
    ASSERT_EQ(passed.size(), 2);
    EXPECT_EQ(passed[1], CarcassRecord({"Beef", "2025-03-03", "77", 300.0, "", "", 290.0, 0, "", ""}));
    EXPECT_EQ(chipText(), "Beef · 300.0 lbs");
}

TEST_F(TrackingCarcassTest, TheCoolerRecordDecidesTypeWeightAndPart) {
    // Each record carries both weights, a serial and a carcass number, so the stored result shows
    // which of them was used.
    const auto record = [](const char* animal, const char* part, qint64 side) {
        BRCoolerModel r = beefSide();
        r.animalType = animal;
        r.partCode = part;
        r.sideNumber = side;
        r.sideWeight = 301.2;
        r.carcassNumber = "L-3";
        return r;
    };
    // A set category beats the record's animal, so ELK is stored as Beef, while an empty one takes
    // "Lamb" from the record. Side 2 selects the side weight 301.2 and side 0 the plain 455.4. A
    // hind quarter has no smaller part to choose, so it gets no drop-down. Lamb keeps the carcass
    // number and drops the serial, the custom number and the part.
    const struct {
        const char* category;
        BRCoolerModel found;
        const char* button;
        const char* opened;
        const char* weight;
        QStringList parts; // none: no part drop-down
        // Two presses move from CCS past SDE to FRN, so the chosen part differs from the cooler's
        // part in the stored record.
        int downs;         // arrow-key presses on the part drop-down
        CarcassRecord stored;     // with the scale reading 5
    } cases[] = {
        {"Beef",
         record("ELK", "HND", 2),
         "Barcode",
         "barcode Beef",
         "301.20",
         {},
         0,
         {"Beef", "2025-02-14", "5550001112", 301.2, "C-9", "", 5.0, 31, "HND", "HND"}},
        {"Bison",
         record("BISON", "CCS", 0),
         "ScanOcr",
         "tag Bison",
         "455.40",
         {"CCS · Whole Carcass", "SDE · Side", "FRN · Front", "HND · Hind"},
         2,
         {"Bison", "2025-02-14", "5550001112", 455.4, "C-9", "", 5.0, 31, "CCS", "FRN"}},
        {"",
         record("Lamb", "CCS", 0),
         "Search",
         "search  other",
         "455.40",
         {},
         0,
         {"Lamb", "2025-02-14", "", 455.4, "", "L-3", 0.0, 31, "", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.category);
        make({}, c.category);
        open();
        // The pages object is shared by all cases, so the notes of the previous one are dropped
        // first.
        pages->opened.clear();
        pages->answers.push_back(c.found);
        press(c.button);
        ASSERT_TRUE(waitUntil([&] { return field->dialogMode() == RUKCarcassWidget::_DialogMode::filled; }));
        EXPECT_EQ(pages->opened, QStringList({c.opened}));
        EXPECT_EQ(edit("Weight")->text(), c.weight);
        EXPECT_EQ(box("Part")->isVisible(), !c.parts.isEmpty());
        if (!c.parts.isEmpty()) {
            EXPECT_EQ(parts(), c.parts);
            box("Part")->setFocus();
            for (int i = 0; i < c.downs; ++i) {
                QTest::keyClick(box("Part"), Qt::Key_Down);
            }
        }
        // The Lamb case shows no captured weight input, and its stored value stays 0.
        if (edit("CapturedWeight")->isVisible()) {
            type("CapturedWeight", "5");
        }
        apply();
        ASSERT_TRUE(closed());
        ASSERT_FALSE(passed.isEmpty());
        EXPECT_EQ(passed.last(), c.stored);
        delete field;
    }
}

TEST_F(TrackingCarcassTest, ClearChangeAndLeftPagesGoBackToTheCurrentRecord) {
    const CarcassRecord pork{"Pork", "2025-01-05", "", 180.0, "", "P-1", 0, 12, "", ""};
    make(pork, "Pork");
    EXPECT_EQ(chipText(), "Pork · 180.0 lbs");
    open();
    press("Back");
    press("Search"); // left without a record
    // The mode is "none" both before and after this lookup, so it cannot signal the end; the wait
    // is for the noted call and the dialog's return.
    ASSERT_TRUE(waitUntil([&] { return pages->opened.size() == 1 && popup() && popup()->isVisible(); }));
    EXPECT_EQ(field->dialogMode(), RUKCarcassWidget::_DialogMode::none);
    EXPECT_EQ(pages->opened, QStringList({"search Pork other"}));

    BRCoolerModel other = beefSide();
    other.animalType = "PORK";
    other.carcassNumber = "P-2";
    // A cooler weight of 0 appears as an empty input. A looked-up Pork record has nothing
    // editable, so Apply is refused and the way on is "Clear / Change".
    other.weight = 0;
    pages->answers.push_back(other);
    press("ScanOcr");
    ASSERT_TRUE(waitUntil([&] { return field->dialogMode() == RUKCarcassWidget::_DialogMode::filled; }));
    EXPECT_EQ(edit("Number")->text(), "P-2");
    EXPECT_EQ(edit("Weight")->text(), "");
    EXPECT_EQ(editable(), QStringList());
    apply();
    EXPECT_EQ(messages(), "Please fix the following:|• Weight must be greater than 0.");
    press("Back"); // "Clear / Change"
    EXPECT_EQ(field->dialogMode(), RUKCarcassWidget::_DialogMode::none);
    EXPECT_EQ(messages(), "");
    // Clearing brings back the field's own record, P-1 with 180.0, and not an empty form.
    EXPECT_EQ(edit("Number")->text(), "P-1");
    EXPECT_EQ(edit("Weight")->text(), "180.0");

    for (const auto& [way, leave] : leavingWays()) {
        SCOPED_TRACE(way);
        // The first round finds the dialog still open from the steps above; later rounds open it
        // again and go back to the choice of method.
        if (!popup()) {
            open();
            press("Back");
        }
        press("Manual");
        type("Number", "X");
        leave();
        ASSERT_TRUE(closed());
        EXPECT_TRUE(passed.isEmpty());
        EXPECT_EQ(chipText(), "Pork · 180.0 lbs");
        // The typed "X" lived only in the dialog, so however it is left, the field keeps its
        // record and the callback stays silent.
        EXPECT_EQ(field->current(), pork);
    }
}

TEST_F(TrackingCarcassTest, TheSearchPageOpensOverTheDialogAndItsChoiceFillsIt) {
    setCarcassLookupPages(nullptr); // the real search page, over the stand-in's cooler
    make({}, "Bison");
    open();
    press("Search");
    CarcassSearchPage* page = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        page = root->findChild<CarcassSearchPage*>();
        // Waits for the page transition to end as well, so that the keys typed next go to a page
        // that has settled.
        return page && page->isVisible() && !root->navigator().isTransitioning();
    }));
    EXPECT_FALSE(popup()->isVisible()); // the dialog steps aside, still open
    auto* number = findByName<QLineEdit>(page, "carcassNumberField");
    number->setFocus();
    QTest::keyClicks(number, "31");
    EXPECT_EQ(number->text(), "31"); // the keyboard reaches the page
    QTest::keyClick(number, Qt::Key_Return);
    QPushButton* select = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (select = findByName<QPushButton>(page, "carcassCardSelect")) != nullptr; }));
    select->click();
    ASSERT_TRUE(waitUntil([&] { return field->dialogMode() == RUKCarcassWidget::_DialogMode::filled; }));
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_EQ(edit("Serial")->text(), "31");
    // One request in total: typing the two digits asked nothing, and only Return started the
    // search.
    EXPECT_EQ(requestsFor(OrderFulfillmentService::kCoolerSearchProcedure).size(), 1);
}

TEST_F(TrackingCarcassTest, WeightInputsKeepOnlyADecimalStart) {
    make({}, "Beef");
    open();
    press("Manual");
    // The longest start that reads as a decimal is kept: "12.5.3" loses everything from its second
    // point, and a pasted "x12" leaves nothing because its first character already fails.
    const struct {
        const char* input;
        bool pasted;
        const char* text;
        const char* kept;
    } cases[] = {
        {"Weight", false, "7a", "7"},
        {"Weight", true, "x12", ""},
        {"Weight", true, "12.5.3", "12.5"},
        {"CapturedWeight", false, "12.5.", "12.5"},
        {"CapturedWeight", false, "0.25", "0.25"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The cases reuse the same two inputs, so each begins by emptying its own.
        edit(c.input)->clear();
        if (c.pasted) {
            paste(c.input, c.text);
        } else {
            type(c.input, c.text);
        }
        EXPECT_EQ(edit(c.input)->text(), c.kept);
    }
    // The suffix label is looked up inside the weight input itself, so it has to be a child of
    // that input.
    EXPECT_TRUE(findByName<QLabel>(edit("Weight"), "carcassWeightSuffix")->isVisible());
}

} // namespace
} // namespace qv::test
