/*
 * Drives a carcass search page with typed keys and clicks, against a backend that records requests
 * and can be handed a reply in advance. A test opens the page from a coroutine whose result lands
 * in the fixture, so it can watch both the requests sent and the record the page closes with.
 * Opening has to come first, because the widget accessors search beneath the page pointer that it
 * fills in. The cases follow the input from the text fields through the enabled state of the
 * button to the JSON that leaves, and then the choice back to the caller.
 */
#include "core/async/spawn.h"
#include "features/order_fulfillment/widgets/activity_widgets_fixture.h"
#include "features/order_fulfillment/widgets/carcass_search_page.h"
#include "widgets/camera/photo_app_bar.h"
#include "widgets/notices/draggable_sheet.h"
#include "widgets/notices/modal_popup.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

class CarcassSearchPageTest : public ActivityWidgetsTest {
protected:
    static inline const QString kSearch = OrderFulfillmentService::kCoolerSearchProcedure;

    // The pointer does not own the page, so it is cleared before the base fixture takes its turn.
    void TearDown() override {
        page = nullptr;
        ActivityWidgetsTest::TearDown();
    }
    // Opens the page over a plain one, as the carcass capture does, and keeps what it closes with.
    void open(const QString& category, bool isBeefBison) {
        host(new QLabel("capture"));
        // The lambda captures nothing and takes all it needs as parameters. Parameters are copied
        // into the coroutine frame, while captures would die with the temporary closure at the
        // first suspension.
        spawn([](CarcassSearchPageTest* test, QWidget* context, QString c, bool beef) -> QCoro::Task<> {
            test->closedWith = co_await CarcassSearchPage::open(context, c, beef);
            test->closed = true;
        }(this, root->navigator().currentPage(), category, isBeefBison));
        // The page turns up some time after the spawn, so the search is repeated. A back button
        // with a width shows that the layout has run and clicks have somewhere to land.
        ASSERT_TRUE(waitUntil([&] {
            page = root->findChild<CarcassSearchPage*>();
            return page && page->isVisible() && page->findChild<PhotoAppBar*>()->backButton()->width() > 0;
        }));
    }
    QLineEdit* number() const { return findByName<QLineEdit>(page, "carcassNumberField"); }
    QLineEdit* weight() const { return findByName<QLineEdit>(page, "carcassWeightField"); }
    QPushButton* searchButton() const { return findByName<QPushButton>(page, "carcassSearchButton"); }
    QLabel* note() const { return findByName<QLabel>(page, "carcassSearchNote"); }
    QStringList sent() const {
        QStringList texts;
        for (const auto& r : requestsFor(kSearch)) {
            texts << r.jsonString;
        }
        return texts;
    }
    // Typing key by key runs the field's input checks on every character, and clearing first keeps
    // the old text from being added to.
    void fill(QLineEdit* field, const QString& text) {
        field->clear();
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    // The extent is a double, hence the tolerance. Asking for a sheet at rest keeps a moment of
    // passing through the fraction from counting as arrival.
    bool sheetAt(double fraction) const {
        return std::abs(page->sheet()->extent() - fraction) < 1e-6 && !page->sheet()->isAnimating();
    }

    CarcassSearchPage* page = nullptr;
    // Empty both while the page is open and after it closes without a choice; `closed` tells the
    // two apart.
    std::optional<BRCoolerModel> closedWith;
    bool closed = false;
};

TEST_F(CarcassSearchPageTest, ABisonSearchSendsWhatIsUsableAndClosesWithTheChoice) {
    open("Bison", true);
    EXPECT_EQ(findByName<QLabel>(page, "carcassNumberLabel")->text(), "Serial Number");
    EXPECT_EQ(number()->placeholderText(), "e.g. 12345");
    EXPECT_FALSE(searchButton()->isEnabled());
    EXPECT_TRUE(note()->isVisible());
    EXPECT_EQ(note()->text(), "Enter at least one field above to enable search.");
    EXPECT_DOUBLE_EQ(page->sheet()->extent(), CarcassSearchPage::kSheetMin);

    // A zero shows that the button follows the presence of text, while sending depends on a usable
    // value: the button is enabled, yet neither the click nor Return produces a request.
    fill(number(), "0");
    EXPECT_TRUE(searchButton()->isEnabled());
    EXPECT_FALSE(note()->isVisible());
    click(searchButton());
    QTest::keyClick(number(), Qt::Key_Return);
    EXPECT_TRUE(sent().isEmpty());

    fill(number(), "31");
    fill(weight(), "275");
    // Holding the reply keeps the search in progress long enough to check the busy button. Once
    // released, the failure has to bring the button back to "Search".
    backend->queueReplyForProcedure(kSearch, standin::StandinReply::failure("SP-1", "held").held());
    QTest::keyClick(weight(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return sent().size() == 1; }));
    // The serial goes out as an integer and the weight as a decimal, so the typed 275 becomes
    // 275.0.
    EXPECT_EQ(sent().front(), R"({"Serial":31,"Weight":275.0,"AnimalCategory":"Bison"})");
    EXPECT_EQ(searchButton()->text(), "Searching\u2026");
    EXPECT_FALSE(searchButton()->isEnabled());
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return searchButton()->text() == "Search"; }));

    // The demo's bison 31 comes up in the sheet, which rises to show it.
    click(searchButton());
    ASSERT_TRUE(waitUntil([&] { return sheetAt(CarcassSearchPage::kSheetResults); }));
    auto* select = findByName<QPushButton>(page, "carcassCardSelect");
    // The card can appear later than the sheet's rise, so the lookup is repeated until it finds
    // the button.
    ASSERT_TRUE(waitUntil([&] { return (select = findByName<QPushButton>(page, "carcassCardSelect")) != nullptr; }));
    click(findByName<QPushButton>(page, "recentLookupsContinue"));
    ASSERT_TRUE(waitUntil([&] { return sheetAt(CarcassSearchPage::kSheetMin); }));

    // Calling `click()` on the button needs no mouse position, so the lowered sheet does not
    // matter. The card must still select after the user has gone back to the fields.
    select->click();
    ASSERT_TRUE(waitUntil([&] { return closed; }));
    ASSERT_TRUE(closedWith.has_value());
    EXPECT_EQ(closedWith->serial, 31);
    EXPECT_EQ(closedWith->animalType, "BISON");
}

TEST_F(CarcassSearchPageTest, TheWeightKeepsADecimalAndThePointAloneSendsNothing) {
    open("Beef", true);
    struct Case {
        QString typed;
        bool paste;
        QString kept;
    };
    // Typed "7a" loses the letter and keeps 7. A paste keeps the part that fits from its start, so
    // "12.5.3" gives "12.5" and "x12" gives nothing. "5." and "." stay, since digits may still
    // follow.
    for (const Case& c : {Case{"7a", false, "7"}, Case{"12.5.3", true, "12.5"}, Case{"x12", true, ""},
                          Case{"5.", false, "5."}, Case{".", false, "."}}) {
        SCOPED_TRACE(c.typed.toStdString());
        weight()->clear();
        if (c.paste) {
            // `insert` puts the whole text in as one edit, as a paste does.
            weight()->insert(c.typed);
        } else {
            fill(weight(), c.typed);
        }
        EXPECT_EQ(weight()->text(), c.kept);
    }
    // The last case leaves a lone "." in the field, and this check relies on that order.
    click(searchButton());
    EXPECT_TRUE(sent().isEmpty());
    // Empty inputs are left out of the request, but the category is kept even when empty. With the
    // flag set the number would be a serial; without it, it is sent as text, so "88-A" is valid.
    EXPECT_EQ(CarcassSearchPage::searchParameters("", "5.", "", true, "Beef").value().dump(),
              R"({"Weight":5.0,"AnimalCategory":"Beef"})");
    EXPECT_EQ(CarcassSearchPage::searchParameters("88-A", "", "2025-02-14", false, "").value().dump(),
              R"({"CarcassNumber":"88-A","SlaughterDate":"2025-02-14","AnimalCategory":""})");
}

TEST_F(CarcassSearchPageTest, AClearedDateThatWasTheOnlyInputDisablesSearch) {
    open("Pork", false);
    EXPECT_EQ(findByName<QLabel>(page, "carcassNumberLabel")->text(), "Carcass #");
    EXPECT_EQ(number()->placeholderText(), "Enter carcass #");
    click(findByName<QPushButton>(page, "slaughterDateButton"));
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topPopup() != nullptr; }));
    // Finishing the popup with a date stands for picking it, so the test needs no calendar clicks.
    root->dialogHost().topPopup()->finish(QVariant(QDate(2025, 2, 14)));
    ASSERT_TRUE(waitUntil([&] { return page->slaughterDate() == "2025-02-14"; }));
    EXPECT_EQ(findByName<QPushButton>(page, "slaughterDateButton")->text(), "2025-02-14");
    EXPECT_TRUE(searchButton()->isEnabled());
    auto* clear = findByName<QToolButton>(page, "slaughterDateClear");
    ASSERT_TRUE(clear->isVisible());
    click(clear);
    EXPECT_EQ(page->slaughterDate(), "");
    EXPECT_FALSE(searchButton()->isEnabled());
    EXPECT_TRUE(note()->isVisible());
    EXPECT_FALSE(clear->isVisible());
}

TEST_F(CarcassSearchPageTest, TheBackActionClosesWithNothing) {
    open("Goat", false);
    click(page->findChild<PhotoAppBar*>()->backButton());
    // The left page answers when it is deleted, which a nested loop does not do by itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(waitUntil([&] { return closed; }));
    // `closed` is true by now, so the empty result means the page was left without a choice.
    EXPECT_FALSE(closedWith.has_value());
}

} // namespace
} // namespace qv::test
