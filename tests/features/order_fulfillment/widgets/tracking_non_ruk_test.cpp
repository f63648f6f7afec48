/*
 * Checks the tracking field for non-RUK products, whose dialog takes either a lot number or one of
 * two dated code types. The lot can be typed or come from a scanner page or a photo page, which
 * the fixture replaces with simple typed pages and a fake scanner platform. A button press pushes
 * such a page over the dialog, the page's text comes back through an awaited result, and Apply
 * then passes one record to the callback. Both replacements are installed process-wide, so they
 * are set before each test and taken out after it.
 */
#include "core/platform/barcode_scanner.h"
#include "features/order_fulfillment/widgets/non_ruk_products_widget.h"
#include "features/order_fulfillment/widgets/tracking_fixture.h"
#include "features/order_fulfillment/widgets/tracking_lookup_pages.h"
#include "features/order_fulfillment/widgets/windows/win_lot_number_pages.h"
#include "widgets/navigation/navigator.h"
#include "widgets/notices/dialog_popup.h"

#include <QApplication>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using NonRukRecord = NonRUKTrackingModel;

// The lot pages as pushed pages: a line that closes the page with its text on Enter.
class TypedLotPages : public LotNumberPages {
public:
    QCoro::Task<std::optional<QString>> scanLotNumber(QWidget* context) override {
        // Counted when the page is asked for, so a test can tell that a dismissed question opened
        // no page.
        ++scannerOpened;
        return page(context, "fakeLotScanner");
    }
    QCoro::Task<std::optional<QString>> readLotNumber(QWidget* context) override {
        ++ocrOpened;
        return page(context, "fakeLotOcr");
    }
    int scannerOpened = 0;
    int ocrOpened = 0;

private:
    // The name is taken by value because the coroutine suspends below, and a reference to the
    // caller's temporary would not outlive that.
    static QCoro::Task<std::optional<QString>> page(QWidget* context, QString name) {
        auto* page = new QWidget;
        auto* input = new QLineEdit(page);
        input->setObjectName(name);
        (new QVBoxLayout(page))->addWidget(input);
        Navigator* pages = Navigator::of(context);
        // The page is the connection's context object, so the handler goes away with the page
        // whose pointers it holds.
        QObject::connect(input, &QLineEdit::returnPressed, page,
                         [pages, page, input] { pages->popWithResult(page, input->text()); });
        // Push, focus, then await: the await does not finish until the page closes, so focus set
        // after it would come too late for the typing.
        auto shown = pages->pushForResult(page, name);
        input->setFocus();
        const std::optional<QVariant> text = co_await std::move(shown);
        // A page popped without a result gives no value, which is how the dialog tells going back
        // from an empty text.
        if (!text) {
            co_return std::nullopt;
        }
        co_return text->toString();
    }
};

class TrackingNonRukTest : public TrackingFieldTest {
protected:
    void SetUp() override {
        TrackingFieldTest::SetUp();
        setLotNumberPages(pages);
        scanner->compatibility = std::nullopt; // no scanner service: the page opens at once
        BarcodeScannerPlatform::setInstanceForTesting(scanner);
    }
    void TearDown() override {
        // Null brings back the built-in pages, so the next test does not meet this fixture's
        // fakes.
        setLotNumberPages(nullptr);
        BarcodeScannerPlatform::setInstanceForTesting(nullptr);
        TrackingFieldTest::TearDown();
    }
    // Types into the page that is up and presses Enter: the page closes with the text.
    void answerPage(const QString& input, const QString& text) {
        QLineEdit* line = nullptr;
        // The keys below go to whichever widget has focus, so the line must be visible and focused
        // first. A failed ASSERT here returns from this helper only; the calling test carries on.
        ASSERT_TRUE(waitUntil([&] {
            line = findByName<QLineEdit>(root.get(), input);
            return line && line->isVisible() && line->hasFocus();
        }));
        EXPECT_FALSE(popup() && popup()->isVisible()); // the dialog steps aside for the page
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The result reaches the dialog through the awaiting coroutine, so callers may read the
        // lot only once the dialog is showing again.
        ASSERT_TRUE(waitUntil([&] { return inDialog("nonRukDialog") && popup()->isVisible(); }));
    }
    void make(const NonRukRecord& value) {
        field = new NonRUKProductsWidget(value, [this](const NonRukRecord& r) { passed << r; });
        place(field, "nonRuk");
    }
    QLineEdit* lot() const { return inDialog<QLineEdit>("nonRukLot"); }
    QPushButton* dateButton() const { return inDialog<QPushButton>("nonRukDate"); }

    // Held here as well as registered, so that tests can read the counters while the dialog uses
    // the same object.
    std::shared_ptr<TypedLotPages> pages = std::make_shared<TypedLotPages>();
    std::shared_ptr<FakeBarcodeScannerPlatform> scanner = std::make_shared<FakeBarcodeScannerPlatform>();
    NonRUKProductsWidget* field = nullptr;
    QList<NonRukRecord> passed;
};

// The stored type selects both the list entry and the chip's prefix: 2 gives "Best Before" and
// "BB: ", 1 gives "Production Date" and "Prod: ". Applying without an edit must pass an equal
// record.
TEST_F(TrackingNonRukTest, ADateRecordOpensAtItsTypeAndReadsOnTheChip) {
    for (const auto& [type, entry, chip] : {std::tuple{2, "Best Before", "BB: 2024-11-02"},
                                            std::tuple{1, "Production Date", "Prod: 2024-11-02"}}) {
        SCOPED_TRACE(entry);
        make({0, type, "", "2024-11-02", ""});
        EXPECT_EQ(chipText(), chip);
        open();
        EXPECT_EQ(box("CodeType")->currentText(), entry);
        EXPECT_EQ(dateButton()->text(), "2024-11-02");
        EXPECT_FALSE(lot()->isVisible());
        apply();
        ASSERT_TRUE(closed());
        ASSERT_EQ(passed.size(), 1);
        EXPECT_EQ(passed[0], NonRukRecord({0, type, "", "2024-11-02", ""}));
        // Each round makes a new field but the list belongs to the fixture, so it is emptied to
        // keep the expected size at 1.
        passed.clear();
    }
}

TEST_F(TrackingNonRukTest, ApplyGivesOneMessageAndAnyChangeClearsIt) {
    make({});
    EXPECT_EQ(chipText(), "Tap to select");
    open();
    // An empty record has segment 0 and type 0, which matches no date type, so nothing is
    // preselected.
    EXPECT_EQ(box("CodeType")->currentText(), "— None Selected —");
    apply();
    EXPECT_EQ(messages(), "Please fix the following:|• Please select a code type.");
    choose("CodeType", "Best Before");
    EXPECT_EQ(messages(), "");
    EXPECT_EQ(dateButton()->text(), "Select Date");
    apply();
    EXPECT_EQ(messages(), "Please fix the following:|• Please select a date.");
    choose("CodeType", "Lot Number");
    lot()->setFocus();
    QTest::keyClicks(lot(), "   ");
    apply();
    EXPECT_EQ(messages(), "Please fix the following:|• Lot / Serial # is required.");
    // Two blanks remain, which Apply would refuse again. The message goes because the text
    // changed, not because it became valid.
    QTest::keyClick(lot(), Qt::Key_Backspace);
    EXPECT_EQ(messages(), "");
    EXPECT_TRUE(passed.isEmpty());

    lot()->setText(" LX-5 ");
    apply();
    ASSERT_TRUE(closed());
    ASSERT_EQ(passed.size(), 1);
    // Segment 1 marks a lot record; its type is 0, its date is empty and the lot is stored
    // trimmed.
    EXPECT_EQ(passed[0], NonRukRecord({1, 0, "", "", "LX-5"}));
    EXPECT_EQ(chipText(), "LX-5");
}

// Enter in the dialog applies, as the Apply button does: refused with its message, then taken.
TEST_F(TrackingNonRukTest, EnterApplies) {
    // Segment 1 with an empty lot opens straight at the lot line, so no code type has to be chosen
    // first.
    make({1, 0, "", "", ""});
    open();
    lot()->setFocus();
    QTest::keyClick(lot(), Qt::Key_Return);
    EXPECT_EQ(messages(), "Please fix the following:|• Lot / Serial # is required.");
    EXPECT_TRUE(passed.isEmpty());
    QTest::keyClicks(lot(), "LX-9");
    // Key_Enter is the keypad key and Key_Return the main one; the two presses in this test cover
    // both.
    QTest::keyClick(lot(), Qt::Key_Enter);
    ASSERT_TRUE(closed());
    ASSERT_EQ(passed.size(), 1);
    EXPECT_EQ(passed[0], NonRukRecord({1, 0, "", "", "LX-9"}));
}

TEST_F(TrackingNonRukTest, APickedDateIsStoredAndSwitchingTypeEmptiesIt) {
    make({1, 0, "", "", "L-4471"});
    open();
    EXPECT_EQ(box("CodeType")->currentText(), "Lot Number");
    EXPECT_EQ(lot()->text(), "L-4471");
    choose("CodeType", "Production Date");
    pickDate(dateButton(), QDate(2025, 3, 1), QDate(2100, 1, 1));
    // Changing between the two date types drops the picked date, so 2025-03-01 cannot be stored
    // under a type it was not picked for. The fresh and frozen field keeps its date in the same
    // situation.
    choose("CodeType", "Best Before");
    EXPECT_EQ(dateButton()->text(), "Select Date");
    apply();
    EXPECT_EQ(messages(), "Please fix the following:|• Please select a date.");
    choose("CodeType", "Production Date");
    pickDate(dateButton(), QDate(2025, 3, 1), QDate(2100, 1, 1));
    EXPECT_EQ(messages(), "");
    apply();
    ASSERT_TRUE(closed());
    ASSERT_EQ(passed.size(), 1);
    // The lot the record came with, "L-4471", is not carried into a date record.
    EXPECT_EQ(passed[0], NonRukRecord({0, 1, "", "2025-03-01", ""}));
    EXPECT_EQ(chipText(), "Prod: 2025-03-01");
}

TEST_F(TrackingNonRukTest, TheBarcodeButtonAsksHowOnlyWhenTheDeviceScannerIsThere) {
    make({1, 0, "", "", "OLD"});
    open();
    lot()->clear();
    // Puts the refusal on screen first, so the check after the scan proves that a scanned value
    // clears it just as typing does.
    apply();
    ASSERT_EQ(messages(), "Please fix the following:|• Lot / Serial # is required.");
    click(inDialog<QPushButton>("nonRukBarcode"));
    answerPage("fakeLotScanner", "LOT-9");
    EXPECT_EQ(lot()->text(), "LOT-9");
    EXPECT_EQ(pages->scannerOpened, 1);
    EXPECT_EQ(messages(), "");

    const auto supported = [&] {
        // Set before each press: the fake hands its answer over (moves it out) when asked.
        scanner->compatibility = QStringLiteral("SUPPORTED");
    };
    supported();
    click(inDialog<QPushButton>("nonRukBarcode"));
    DialogPopup* ask = waitForDialog("Scan Method");
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->message(), "Choose how to scan the barcode.");
    EXPECT_EQ(ask->actionLabels(), QStringList({"Use Camera", "Use Device Scanner"}));
    // A press near the corner, away from the buttons, dismisses the question. No page opens, so
    // the count stays at 1.
    QTest::mouseClick(ask, Qt::LeftButton, {}, QPoint(4, 4));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the next ask is a new dialog
    ASSERT_TRUE(waitUntil([&] { return popup() && inDialog("nonRukDialog") != nullptr; }));
    EXPECT_EQ(pages->scannerOpened, 1);

    // Both answers lead to the lot scanner page, one opening each, which takes the count from 1 to
    // 3.
    for (const QString choice : {"Use Camera", "Use Device Scanner"}) {
        SCOPED_TRACE(choice.toStdString());
        supported();
        click(inDialog<QPushButton>("nonRukBarcode"));
        ask = waitForDialog("Scan Method");
        ASSERT_NE(ask, nullptr);
        EXPECT_TRUE(ask->press(choice));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        answerPage("fakeLotScanner", " LOT-10 " + choice.left(3));
        EXPECT_EQ(lot()->text(), " LOT-10 " + choice.left(3)); // as the page returned it
    }
    EXPECT_EQ(pages->scannerOpened, 3);

    // The photo button asks nothing, even after the device scanner was reported, and its text
    // replaces the scanned one.
    click(inDialog<QPushButton>("nonRukOcr"));
    answerPage("fakeLotOcr", "OCR-1");
    EXPECT_EQ(lot()->text(), "OCR-1");
    EXPECT_EQ(pages->ocrOpened, 1);
    apply();
    ASSERT_TRUE(closed());
    ASSERT_EQ(passed.size(), 1);
    // Four page results went into the line, but only Apply passes a record, and it holds the last
    // text.
    EXPECT_EQ(passed[0], NonRukRecord({1, 0, "", "", "OCR-1"}));
}

TEST_F(TrackingNonRukTest, APageLeftWithoutAValueChangesNothing) {
    make({1, 0, "", "", "L-1"});
    open();
    click(inDialog<QPushButton>("nonRukOcr"));
    // The route carries the name given to the push, so this waits until the page is really up
    // before going back.
    ASSERT_TRUE(waitUntil([&] { return root->navigator().currentRoute().name == "fakeLotOcr"; }));
    ASSERT_TRUE(root->navigator().pop()); // the back action
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(waitUntil([&] { return popup() && popup()->isVisible(); }));
    EXPECT_EQ(lot()->text(), "L-1");
    for (const auto& [way, leave] : leavingWays()) {
        SCOPED_TRACE(way);
        // In the first round the dialog is still open from the steps above; later rounds find it
        // closed and open it again.
        if (!popup()) {
            open();
        }
        lot()->setText("L-2");
        leave();
        ASSERT_TRUE(closed());
        EXPECT_TRUE(passed.isEmpty());
        EXPECT_EQ(chipText(), "L-1");
    }
}

// Escape on the page goes back to the dialog, as the page's back arrow does; a second Escape then
// belongs to the dialog again.
TEST_F(TrackingNonRukTest, EscapeOnAPageOpenedFromTheDialogGoesBackToTheDialog) {
    make({1, 0, "", "", "L-1"});
    open();
    click(inDialog<QPushButton>("nonRukOcr"));
    QLineEdit* line = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        line = findByName<QLineEdit>(root.get(), "fakeLotOcr");
        return line && line->hasFocus();
    }));
    // Sent to the page's own line, so the key starts on the page and not in the dialog beneath it.
    QTest::keyClick(line, Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(waitUntil([&] { return popup() && popup()->isVisible(); }));
    EXPECT_NE(root->navigator().currentRoute().name, "fakeLotOcr");
    EXPECT_EQ(lot()->text(), "L-1");
    // The focus is back in the dialog by now, so the same key closes it, and the edit is dropped
    // without a record.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(closed());
    EXPECT_TRUE(passed.isEmpty());
}

TEST_F(TrackingNonRukTest, TheBuiltInPagesAreTheLotScannerAndTheLotPhotoPage) {
    // Removes the typed pages that SetUp installed, so the buttons reach the built-in ones.
    setLotNumberPages(nullptr);
    make({1, 0, "", "", "L-1"});
    open();
    const std::pair<const char*, QString> buttons[] = {{"nonRukBarcode", WinLotNumberScannerPage::kRouteName},
                                                       {"nonRukOcr", WinLotNumberOcrPage::kRouteName}};
    for (const auto& [button, route] : buttons) {
        SCOPED_TRACE(button);
        click(inDialog<QPushButton>(button));
        // Only the route name is checked; the page is then popped without a value, which must
        // leave the lot at "L-1".
        ASSERT_TRUE(waitUntil([&] { return root->navigator().currentRoute().name == route; }));
        ASSERT_TRUE(root->navigator().pop());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(waitUntil([&] { return popup() && popup()->isVisible(); }));
        EXPECT_EQ(lot()->text(), "L-1");
    }
}

} // namespace
} // namespace qv::test
