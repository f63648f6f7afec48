/*
 * Runs the tag scanner page from the camera press to the lookup request, with the camera, the
 * recognition reply and the backend under the test's control. A scan goes in a fixed order: the
 * reply is scripted, the capture button brings up the camera page, the photo's path goes to the
 * recognizer, and a number found in the returned lines is sent as a search. The tests follow that
 * path through the JSON sent, the error line, the recorded image paths and the photo files left on
 * disk. Beef is looked up by serial and pork by carcass number.
 */
#include "core/logging/app_log_notifier.h"
#include "core/logging/app_logger.h"
#include "features/order_fulfillment/widgets/windows/win_tag_scanner_page.h"
#include "scanner_pages_fixture.h"
#include "support/qt_warning_check.h"
#include "widgets/notices/draggable_sheet.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Keeps the opened page and the value it closes with. closedWith stays empty when the page ends
// without a record, so closed is what tells that it has ended at all.
class ScannerTagPageTest : public ScannerPagesTest {
protected:
    // The page is not owned here, so the pointer is cleared before the base class takes the
    // surroundings down.
    void TearDown() override {
        page = nullptr;
        ScannerPagesTest::TearDown();
    }
    void open(const QString& category) {
        start(WinTagScannerPage::open(nav().currentPage(), category), closedWith, closed);
        page = waitForPage<WinTagScannerPage>();
        ASSERT_NE(page, nullptr);
    }
    QPushButton* captureButton() const { return findByName<QPushButton>(page, "captureTagPhotoButton"); }
    QLineEdit* manual() const { return findByName<QLineEdit>(page, "tagManualField"); }
    // A hidden line counts as no message even if it still holds text, so an empty result means
    // that nothing is shown.
    QString error() const {
        auto* line = findByName<QLabel>(page, "tagScanError");
        return line->isVisible() ? line->text() : QString();
    }
    // A photo scan that reads these lines, to its end.
    void scan(const QStringList& lines) {
        // The reply has to be scripted first, because the messenger copies it when the recognition
        // call arrives.
        ocr.replyLines(lines);
        click(captureButton());
        takePhoto();
        ASSERT_TRUE(settle([&] { return !page->isBusy() && nav().currentPage() == page; }));
    }
    // A sheet still in motion does not count, so merely passing the fraction on the way elsewhere
    // is not taken for resting there.
    bool sheetAt(double fraction) const {
        return std::abs(page->sheet()->extent() - fraction) < 1e-6 && !page->sheet()->isAnimating();
    }

    WinTagScannerPage* page = nullptr;
    std::optional<QVariant> closedWith;
    bool closed = false;
};

TEST_F(ScannerTagPageTest, SerialsAreTheFirstTenDigitPartInReadingOrder) {
    struct Case {
        const char* name;
        QStringList lines;
        std::optional<QString> serial;
    };
    // A serial is a part of exactly ten digits. A blank ends a part, so "123 4567890" gives three
    // and seven digits and no serial, while hyphens are dropped, so "55-500-01112" gives 2 + 3 + 5
    // = 10. Eleven digits are not cut down to ten; the search moves on to the next part.
    const std::vector<Case> cases{
        {"second line", {"SER 00 12345678", "ID 9876543210 X"}, "9876543210"},
        {"after a label", {"SN:5550001112"}, "5550001112"},
        {"split by a blank", {"123 4567890"}, std::nullopt},
        {"joined by hyphens", {"55-500-01112"}, "5550001112"},
        {"eleven digits, then ten", {"12345678901 5550001113"}, "5550001113"},
        {"reading order, not height", {"1111111111", "2222222222"}, "1111111111"},
        {"no lines", {}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QList<CarcassTagLine> lines;
        double top = 100;
        for (const QString& text : c.lines) {
            lines.append({text, top});
            top -= 30; // later lines higher up the tag
        }
        EXPECT_EQ(WinTagScannerPage::extractId(lines, true), c.serial);
    }
    // Other animals go by the tag-line rule: the digits of the first unlabelled line.
    EXPECT_EQ(WinTagScannerPage::extractId({{"WT 212", 10}, {"PK-4410", 40}}, false), "4410");
}

TEST_F(ScannerTagPageTest, APhotoOfABeefTagLooksUpItsSerialAndThePhotoIsDeleted) {
    open("Beef");
    EXPECT_EQ(findByName<QLabel>(page, "tagScanIntro")->text(),
              "Capture a photo of the tag to read the serial number, or type it below.");
    EXPECT_EQ(findByName<QLabel>(page, "tagManualFieldLabel")->text(), "Serial number");
    EXPECT_DOUBLE_EQ(page->sheet()->extent(), 0.15);

    ocr.replyLines({"SER 00 12345678", "ID 9876543210 X"});
    // Holding the reply keeps the page in its reading state until release(), so the button can be
    // checked there without a race.
    ocr.hold();
    click(captureButton());
    takePhoto();
    // One recorded path shows that the recognition call has arrived, and the current page shows
    // that the camera page has left.
    ASSERT_TRUE(settle([&] { return ocr.paths.size() == 1 && nav().currentPage() == page; }));
    EXPECT_EQ(captureButton()->text(), "Reading\u2026");
    EXPECT_FALSE(captureButton()->isEnabled());
    click(captureButton()); // a second press while reading does nothing
    EXPECT_EQ(nav().currentPage(), page);
    EXPECT_EQ(camera->openCalls, 1);
    ocr.release();

    ASSERT_TRUE(settle([&] { return sent().size() == 1 && sheetAt(0.45); }));
    // The serial goes out as a JSON number, whereas the pork test expects its carcass number as a
    // string.
    EXPECT_EQ(sent().front(), R"({"Serial":9876543210,"AnimalCategory":"Beef"})");
    EXPECT_EQ(captureButton()->text(), "Capture tag photo");
    EXPECT_TRUE(captureButton()->isEnabled());
    // The recognizer was given the very file the camera wrote, which makes the next check one
    // about that photo.
    EXPECT_EQ(ocr.paths, camera->capturedFiles);
    EXPECT_TRUE(photosGone());

    scan({"SN:5550001112"});
    ASSERT_TRUE(settle([&] { return sent().size() == 2; }));
    EXPECT_EQ(sent().back(), R"({"Serial":5550001112,"AnimalCategory":"Beef"})");
    // Three and seven digits make no serial, so the count of requests stays at two.
    scan({"123 4567890"});
    EXPECT_EQ(error(), "No serial recognized. Try again or type it below.");
    EXPECT_EQ(sent().size(), 2);

    // Select on the demo's 5550001112 closes the page with its record.
    QPushButton* select = nullptr;
    // The card comes from the lookup of 5550001112; the failed scan after it sent no search that
    // could replace the result.
    ASSERT_TRUE(settle([&] { return (select = findByName<QPushButton>(page, "carcassCardSelect")) != nullptr; }));
    click(select);
    ASSERT_TRUE(settle([&] { return closed; }));
    ASSERT_TRUE(closedWith.has_value());
    EXPECT_EQ(closedWith->value<BRCoolerModel>().serial, 5550001112);
    EXPECT_TRUE(photosGone());
}

TEST_F(ScannerTagPageTest, PorkTagsGoByCarcassNumberAndTypedNumbersAreTrimmed) {
    open("Pork");
    EXPECT_EQ(findByName<QLabel>(page, "tagScanIntro")->text(),
              "Capture a photo of the tag to read the carcass number, or type it below.");
    EXPECT_EQ(findByName<QLabel>(page, "tagManualFieldLabel")->text(), "Carcass #");

    scan({});
    EXPECT_EQ(error(), "No carcass # recognized. Try again or type it below.");
    // Back from the camera only ends the scan: the message of the last one goes, none comes.
    click(captureButton());
    leaveCamera();
    ASSERT_TRUE(settle([&] { return !page->isBusy() && nav().currentPage() == page; }));
    EXPECT_EQ(error(), "");
    // Still one path, from the empty scan before: leaving the camera asks for no recognition.
    EXPECT_EQ(ocr.paths.size(), 1);

    manual()->setFocus();
    QTest::keyClicks(manual(), "  4410 ");
    QTest::keyClick(manual(), Qt::Key_Return);
    ASSERT_TRUE(settle([&] { return sent().size() == 1; }));
    EXPECT_EQ(sent().front(), R"({"CarcassNumber":"4410","AnimalCategory":"Pork"})");
    EXPECT_EQ(manual()->text(), "");
    QTest::keyClicks(manual(), "   ");
    QTest::keyClick(manual(), Qt::Key_Return);
    manual()->actions().last()->trigger(); // the field's "Look up" button
    EXPECT_EQ(manual()->actions().last()->toolTip(), "Look up");
    // Lets queued events run first, so that a request set off by either attempt could still turn
    // up in the count.
    QCoreApplication::processEvents();
    EXPECT_EQ(sent().size(), 1);
    EXPECT_TRUE(photosGone());
}

TEST_F(ScannerTagPageTest, AFailingReadingEndsTheScanQuietlyAndIsLoggedAsUncaught) {
    ExpectQtWarning consoleLine(QStringLiteral("Uncaught error"));
    // The page does not handle this error itself; with the handler installed it ends up as a log
    // entry the test can wait for.
    AppLogger::installZoneHandler();
    open("Beef");
    ocr.replyError("RECOGNITION_FAILED", "engine failed");
    click(captureButton());
    takePhoto();
    ASSERT_TRUE(settle([] { return !AppLogNotifier::instance().entries().isEmpty(); }));
    EXPECT_TRUE(AppLogNotifier::instance().entries().front().toLogLine().contains("[ERROR  ] [Zone]"));
    ASSERT_TRUE(settle([&] { return !page->isBusy(); }));
    EXPECT_EQ(captureButton()->text(), "Capture tag photo");
    EXPECT_EQ(error(), "");
    EXPECT_TRUE(sent().isEmpty());
    EXPECT_TRUE(photosGone());
    // The logger and the uncaught-error handler are shared by the whole process, so both are put
    // back for the tests that follow.
    AppLogger::resetInstanceForTesting();
    setUncaughtErrorHandler({});
}

} // namespace
} // namespace qv::test
