/*
 * Drives the carcass barcode page, the lot scanner and the lot text page through their widgets, as
 * an operator would with a keyboard, a hand scanner or a photo. Opening a page starts a task, and
 * what the page answers lands in two fixture members once it closes. The helpers wait for the page
 * to settle, because photos, lookups and sheet movements finish later than the click that starts
 * them. The carcass page acts on a scan at once and stays open for the next one, while the two lot
 * pages close with a single confirmed value.
 */
#include "features/order_fulfillment/widgets/windows/win_carcass_barcode_scanner_page.h"
#include "features/order_fulfillment/widgets/windows/win_lot_number_pages.h"
#include "scanner_pages_fixture.h"
#include "widgets/notices/draggable_sheet.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

class ScannerBarcodePagesTest : public ScannerPagesTest {
protected:
    // P is named by the caller and T is deduced from the task. The result may be null, so the
    // tests check it before using the page.
    template <typename P, typename T> P* open(QCoro::Task<std::optional<T>> opening) {
        start(std::move(opening), closedWith, closed);
        return waitForPage<P>();
    }
    // Ends with Return, the way a keyboard-wedge scanner finishes a code.
    static void type(QLineEdit* field, const QString& text) {
        QTest::keyClicks(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    QString sheetError(QWidget* page) const {
        auto* line = findByName<QLabel>(page, "recentLookupsError");
        // Hidden and missing both read as an empty string. Visibility is taken relative to the
        // page, so it does not depend on whether the page itself is on screen.
        return line && line->isVisibleTo(page) ? line->text() : QString();
    }
    // A camera scan of a photo with these bytes, to its end.
    void scanPhoto(QWidget* page, const QByteArray& photo) {
        click(findByName<QPushButton>(page, "scanQrButton"));
        takePhoto(photo);
        // The scan is over when the camera page has gone and the button is enabled again. A
        // failure here leaves just this helper, and the calling test carries on.
        ASSERT_TRUE(settle([&] {
            auto* button = findByName<QPushButton>(page, "scanQrButton");
            return nav().currentPage() == page && button->isEnabled();
        }));
    }
    QStringList rowTexts(QWidget* page) const {
        QStringList texts;
        for (auto* row : page->findChildren<QPushButton*>("ocrResultRow")) {
            texts << row->accessibleName();
        }
        return texts;
    }

    // Two members, because a page can close without a value: going back sets closed and leaves
    // closedWith empty.
    std::optional<QVariant> closedWith;
    bool closed = false;
};

TEST_F(ScannerBarcodePagesTest, WedgeScansOfSerialsAreLookedUpAndTheFieldIsReadyForTheNext) {
    auto* page = open<WinCarcassBarcodeScannerPage>(WinCarcassBarcodeScannerPage::open(nav().currentPage(), "Beef"));
    ASSERT_NE(page, nullptr);
    auto* field = findByName<QLineEdit>(page, "barcodeSerialField");
    ASSERT_TRUE(settle([&] { return field->hasFocus(); }));
    EXPECT_EQ(findByName<QLabel>(page, "barcodeSerialFieldLabel")->text(), "Serial number");

    // An empty entry sends nothing. The one request counted below comes from "123 ", which is
    // trimmed and sent as the number 123.
    type(field, "");
    type(field, "123 ");
    ASSERT_TRUE(settle([&] { return sent().size() == 1; }));
    EXPECT_EQ(sent().front(), R"({"Serial":123,"AnimalCategory":"Beef"})");
    EXPECT_EQ(field->text(), "");
    EXPECT_TRUE(field->hasFocus());
    // The extent is meaningful only at rest, since it passes through other values on the way to
    // 0.45.
    ASSERT_TRUE(settle([&] { return !page->sheet()->isAnimating(); }));
    EXPECT_DOUBLE_EQ(page->sheet()->extent(), 0.45);

    // Letters make the serial invalid, so the error appears in the sheet and the request count
    // stays at 1.
    type(field, "AB12");
    ASSERT_TRUE(settle([&] { return sheetError(page) == "Invalid serial: \"AB12\""; }));
    EXPECT_EQ(sent().size(), 1);

    click(findByName<QPushButton>(page, "recentLookupsContinue"));
    ASSERT_TRUE(settle([&] { return !page->sheet()->isAnimating(); }));
    EXPECT_DOUBLE_EQ(page->sheet()->extent(), 0.15);
    // Focus has to return to the field, or the next hand scan would type into nothing.
    EXPECT_TRUE(field->hasFocus());

    scanPhoto(page, blankPhoto());
    EXPECT_EQ(snackTexts(), QStringList{"No QR code found. Type or scan the serial into the field instead."});
    EXPECT_EQ(root->snackBarHost().history().back().spec.durationMs, 4000);
    // A QR code needs no confirmation here: " 55 " is trimmed and looked up straight away.
    scanPhoto(page, qrPhoto(" 55 "));
    ASSERT_TRUE(settle([&] { return sent().size() == 2; }));
    EXPECT_EQ(sent().back(), R"({"Serial":55,"AnimalCategory":"Beef"})");
    EXPECT_TRUE(photosGone());

    // The back action answers nothing.
    click(findByName<QToolButton>(page, "appBarBack"));
    ASSERT_TRUE(settle([&] { return closed; }));
    EXPECT_FALSE(closedWith.has_value());
}

TEST_F(ScannerBarcodePagesTest, ThePorkBarcodePageStillLooksUpBySerial) {
    auto* page = open<WinCarcassBarcodeScannerPage>(WinCarcassBarcodeScannerPage::open(nav().currentPage(), "Pork"));
    ASSERT_NE(page, nullptr);
    auto* field = findByName<QLineEdit>(page, "barcodeSerialField");
    ASSERT_TRUE(settle([&] { return field->hasFocus(); }));
    // The category does not change the rule for serials: "PK-4" is refused for pork too, and no
    // request goes out.
    type(field, "PK-4");
    ASSERT_TRUE(settle([&] { return sheetError(page) == "Invalid serial: \"PK-4\""; }));
    EXPECT_TRUE(sent().isEmpty());
}

TEST_F(ScannerBarcodePagesTest, TheLotScannerFillsTheFieldFromAQrCodeAndUsesItOnConfirmation) {
    auto* page = open<WinLotNumberScannerPage>(WinLotNumberScannerPage::open(nav().currentPage()));
    ASSERT_NE(page, nullptr);
    auto* field = findByName<QLineEdit>(page, "lotValueField");
    ASSERT_TRUE(settle([&] { return field->hasFocus(); }));
    // A blank value is refused both by Return and by the button, so the page stays open.
    type(field, "  ");
    click(findByName<QPushButton>(page, "useLotButton"));
    EXPECT_EQ(nav().currentPage(), page);

    scanPhoto(page, blankPhoto());
    EXPECT_EQ(snackTexts(), QStringList{"No QR code found. Type or scan the value into the field instead."});
    // Empties the field so that the text checked next can come only from the scan.
    field->clear();
    scanPhoto(page, qrPhoto("LOT-9"));
    EXPECT_EQ(field->text(), "LOT-9");
    // The scan fills the field and stops there. The page closes with the value after the button is
    // pressed.
    EXPECT_EQ(nav().currentPage(), page);
    EXPECT_TRUE(photosGone());
    click(findByName<QPushButton>(page, "useLotButton"));
    ASSERT_TRUE(settle([&] { return closed; }));
    ASSERT_TRUE(closedWith.has_value());
    EXPECT_EQ(closedWith->toString(), "LOT-9");
}

TEST_F(ScannerBarcodePagesTest, TheLotOcrPageListsTheLinesAndUsesTheEditedChoice) {
    EXPECT_EQ(WinLotNumberOcrPage::resultsHeading(2), "2 results \u2014 tap one to use it");
    auto* page = open<WinLotNumberOcrPage>(WinLotNumberOcrPage::open(nav().currentPage()));
    ASSERT_NE(page, nullptr);
    const auto capture = [&](const QStringList& lines) {
        // The recognizer's answer has to be ready before the photo is taken, because reading
        // starts from the photo.
        ocr.replyLines(lines);
        click(findByName<QPushButton>(page, "captureTextPhotoButton"));
        takePhoto();
        ASSERT_TRUE(settle([&] { return !page->isBusy() && nav().currentPage() == page; }));
    };
    auto* heading = findByName<QLabel>(page, "ocrResultsHeading");
    auto* error = findByName<QLabel>(page, "ocrError");
    EXPECT_FALSE(heading->isVisible());

    // One line takes the singular heading, where two or more take the plural.
    capture({"Z9"});
    EXPECT_EQ(heading->text(), "1 result \u2014 tap one to use it");
    // Lines are trimmed but repeats are kept: " A1 " becomes a second "A1", and the heading counts
    // 3.
    capture({"A1", " A1 ", "B2"});
    EXPECT_EQ(heading->text(), "3 results \u2014 tap one to use it");
    EXPECT_EQ(rowTexts(page), (QStringList{"A1", "A1", "B2"}));
    // A photo with nothing but blanks shows the error and leaves the earlier rows available.
    capture({"  "});
    EXPECT_TRUE(error->isVisible());
    EXPECT_EQ(error->text(), "No text recognized. Try again or type it below.");
    EXPECT_EQ(rowTexts(page), (QStringList{"A1", "A1", "B2"}));
    // A successful reading clears the error and replaces the rows instead of adding to them.
    capture({"C3", "D4"});
    EXPECT_FALSE(error->isVisible());
    EXPECT_EQ(rowTexts(page), (QStringList{"C3", "D4"}));
    // Brings back three rows so that index 2 is "B2" for the dialog steps.
    capture({"A1", "A1", "B2"});
    EXPECT_TRUE(photosGone());

    // The camera page leaves the window inactive on the offscreen platform; the dialog's focus needs it active.
    root->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    click(page->findChildren<QPushButton*>("ocrResultRow").at(2));
    DialogPopup* edit = waitForDialog("Edit Value");
    ASSERT_NE(edit, nullptr);
    auto* value = edit->findChild<QLineEdit*>("editValueField");
    ASSERT_TRUE(settle([&] { return value->hasFocus(); }));
    EXPECT_EQ(value->text(), "B2");
    QPushButton* use = nullptr;
    QPushButton* close = nullptr;
    // Both buttons share one object name, so the text tells them apart: the one not called "Use"
    // is taken as the closing one.
    for (auto* button : edit->findChildren<QPushButton*>("dialogAction")) {
        (button->text() == "Use" ? use : close) = button;
    }
    ASSERT_TRUE(use && close);
    // A blank edit cannot be used: the dialog stays open after the click.
    value->clear();
    QTest::keyClicks(value, "  ");
    click(use);
    EXPECT_EQ(dialog(), edit);
    // Closing the dialog goes back to the results without ending the page, so a row can be tapped
    // again.
    click(close);
    ASSERT_TRUE(settle([&] { return dialog() == nullptr; }));
    EXPECT_EQ(nav().currentPage(), page);
    EXPECT_FALSE(closed);

    click(page->findChildren<QPushButton*>("ocrResultRow").at(2));
    // This is a newly opened dialog, so its field has to be looked up again.
    edit = waitForDialog("Edit Value");
    ASSERT_NE(edit, nullptr);
    value = edit->findChild<QLineEdit*>("editValueField");
    value->setFocus();
    // Moves the cursor to the end without selecting, so the typed text is added to "B2" instead of
    // replacing it. "B2x " is then trimmed to "B2x".
    value->end(false);
    QTest::keyClicks(value, "x ");
    for (auto* button : edit->findChildren<QPushButton*>("dialogAction")) {
        if (button->text() == "Use") {
            click(button);
        }
    }
    ASSERT_TRUE(settle([&] { return closed; }));
    ASSERT_TRUE(closedWith.has_value());
    EXPECT_EQ(closedWith->toString(), "B2x");
}

TEST_F(ScannerBarcodePagesTest, TheLotOcrPageTakesATypedValueAndIgnoresABlankOne) {
    auto* page = open<WinLotNumberOcrPage>(WinLotNumberOcrPage::open(nav().currentPage()));
    ASSERT_NE(page, nullptr);
    auto* field = findByName<QLineEdit>(page, "ocrManualField");
    field->setFocus();
    type(field, "   ");
    EXPECT_EQ(nav().currentPage(), page);
    // The blanks around the value are trimmed, so the page closes with "77-Q".
    QTest::keyClicks(field, " 77-Q ");
    field->actions().last()->trigger(); // the field's "Use this" button
    ASSERT_TRUE(settle([&] { return closed; }));
    ASSERT_TRUE(closedWith.has_value());
    EXPECT_EQ(closedWith->toString(), "77-Q");
}

} // namespace
} // namespace qv::test
