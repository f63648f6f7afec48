/*
 * Tests the live scanner page, from the button press through one camera frame and the text reading
 * to the lookup and its result sheet. A fake camera delivers frames on demand and a fake
 * recognizer returns prepared blocks, so a test sets the blocks, requests a scan and then streams
 * a frame. A line counts only if it lies inside the scan rectangle, which depends on the panel
 * size and the frame's rotation. Debug messages are captured as well, because a scan without a
 * number leaves its trace there and nowhere in the requests.
 */
#include "features/home/pages/page_kinds.h"
#include "features/order_fulfillment/presentation/tag_scanner_page.h"
#include "scanner_pages_fixture.h"
#include "support/photo_pages_fixture.h"
#include "widgets/notices/draggable_sheet.h"

#include <QAbstractButton>
#include <QPushButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// Keeps the debug console's lines while it lives; everything else goes on as before.
class DebugLines {
public:
    // Qt's message handler is a plain function pointer, so the lines and the former handler live
    // in statics. Use one object at a time: a second would record keep as its own predecessor, and
    // a warning would then call itself without end.
    DebugLines() {
        lines().clear();
        previous() = qInstallMessageHandler(&DebugLines::keep);
    }
    ~DebugLines() { qInstallMessageHandler(previous()); }
    static QStringList& lines() {
        static QStringList kept;
        return kept;
    }

private:
    static QtMessageHandler& previous() {
        static QtMessageHandler handler = nullptr;
        return handler;
    }
    static void keep(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        // Debug messages are stored and not passed on, so they do not reach the normal output
        // while the object lives.
        if (type == QtDebugMsg) {
            lines().append(message);
        } else if (previous()) {
            previous()(type, context, message);
        }
    }
};

RecognizedBlock lineAt(const QString& text, QPointF centre) {
    // The box is 40 by 20 around the given centre: centre (100, 300) spans 80 to 120 across and
    // 290 to 310 down.
    return RecognizedBlock{{RecognizedLine{text, QRectF(centre - QPointF(20, 10), QSizeF(40, 20))}}};
}

class ScannerLivePageTest : public ScannerPagesTest {
protected:
    void TearDown() override {
        // The pointer is cleared before the base teardown runs, so it cannot be left pointing to a
        // page that is gone.
        page = nullptr;
        ScannerPagesTest::TearDown();
    }
    void show() {
        page = host(new TagScannerPage);
        // Waits for the panel to have a size as well, because the scan rectangle is derived from
        // it and would otherwise be empty.
        ASSERT_TRUE(settle([&] { return scanButton()->isVisible() && !page->panelSize().isEmpty(); }));
    }
    QAbstractButton* scanButton() const { return findByName<QAbstractButton>(page, "tagScanButton"); }
    // Press and release are separate so that a test can stream frames while the button is held
    // down.
    void press() const { QTest::mousePress(scanButton(), Qt::LeftButton, {}, scanButton()->rect().center()); }
    void releaseButton() const { QTest::mouseRelease(scanButton(), Qt::LeftButton, {}, scanButton()->rect().center()); }
    QString message() const {
        auto* label = findByName<QLabel>(page, "tagScanMessage");
        return label->isVisible() ? label->text() : QString();
    }
    bool sheetAt(double fraction) const {
        // Passing through the position during an animation does not count as being there.
        return std::abs(page->sheet()->extent() - fraction) < 1e-6 && !page->sheet()->isAnimating();
    }
    // One scan of a landscape frame that reads the blocks, to its end.
    void scanFrame(const QList<RecognizedBlock>& blocks) {
        // The blocks are set first and the frame comes last, since a frame is read only when a
        // scan has been requested.
        recognizer->blocks = blocks;
        press();
        releaseButton();
        camera->streamFrame(frame);
        ASSERT_TRUE(settle([&] { return !page->isBusy(); }));
    }
    static CameraDescription backCamera() {
        return {QStringLiteral("/dev/video2"), QStringLiteral("Rear"), CameraFacing::Back, 90};
    }

    // The pixels are never filled in. The fake recognizer answers from its prepared blocks, so
    // just the size and row length matter.
    const CameraFrame frame = CameraFrame::fromImage(QImage(1280, 720, QImage::Format_ARGB32));
    TagScannerPage* page = nullptr;
    // GoogleTest builds a new fixture for each test, so the captured lines start empty every time.
    // Within one test they add up over several scans.
    DebugLines debug;
};

TEST_F(ScannerLivePageTest, TheScanRectangleAndItsMappingIntoTheFrame) {
    struct RectCase {
        double w, h;
        QRectF rect;
    };
    // The expected values fit a box 90% as wide and 42% as high as the panel, centred 43% of the
    // way down, at least 280 by 180, with its corner never below zero. For 200x300 the height
    // rises from 126 to 180, so the top is 129 - 90 = 39, and the left edge of -40 becomes 0.
    for (const RectCase& c : {RectCase{1000, 600, {50, 132, 900, 252}}, RectCase{200, 300, {0, 39, 280, 180}},
                              RectCase{200, 150, {0, 0, 280, 180}}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        const QRectF r = TagScannerPage::computeScanRect(c.w, c.h);
        EXPECT_NEAR(r.x(), c.rect.x(), 1e-9);
        EXPECT_NEAR(r.y(), c.rect.y(), 1e-9);
        EXPECT_NEAR(r.width(), c.rect.width(), 1e-9);
        EXPECT_NEAR(r.height(), c.rect.height(), 1e-9);
    }
    // Turned by 90 degrees the frame measures 720x1280, exactly twice the 360x640 panel. The
    // panel's rectangle (18, 140.8, 324, 268.8) is therefore doubled.
    const QRectF mapped = TagScannerPage::displayScanRect({360, 640}, {1280, 720}, 90);
    EXPECT_NEAR(mapped.x(), 36, 1e-9);
    EXPECT_NEAR(mapped.y(), 281.6, 1e-9);
    EXPECT_NEAR(mapped.width(), 648, 1e-9);
    EXPECT_NEAR(mapped.height(), 537.6, 1e-9);
    // A panel without a size gives an empty rectangle instead of a division by zero.
    EXPECT_TRUE(TagScannerPage::displayScanRect({}, {1280, 720}, 0).isEmpty());

    struct TurnCase {
        QSize frame;
        int sensor, rotation;
    };
    // Landscape frames take the sensor angle if it is 90, 180 or 270, and an angle such as 45
    // counts as 0. Portrait and square frames are not turned, whatever the sensor says.
    for (const TurnCase& c : {TurnCase{{1280, 720}, 90, 90}, TurnCase{{1280, 720}, 180, 180},
                              TurnCase{{1280, 720}, 270, 270}, TurnCase{{1280, 720}, 45, 0},
                              TurnCase{{720, 1280}, 90, 0}, TurnCase{{720, 720}, 270, 0}}) {
        SCOPED_TRACE(testing::Message() << c.frame.width() << "x" << c.frame.height() << " at " << c.sensor);
        EXPECT_EQ(TagScannerPage::frameRotation(c.frame, c.sensor), c.rotation);
    }
}

TEST_F(ScannerLivePageTest, OnePressReadsOneFrameAndTheLineInsideTheRectangleIsLookedUp) {
    // The cameras are listed before the page is built. The rotation of 90 expected below matches
    // the sensor angle of the rear one.
    camera->cameras = {FakeCameraPlatform::webcam(), backCamera()};
    show();
    const QRectF inside = TagScannerPage::displayScanRect(page->panelSize(), frame.size, 90);
    ASSERT_FALSE(inside.isEmpty());
    // The "4410" line is centred one pixel left of the rectangle, though its box reaches 19 pixels
    // into it. The centre decides, not the overlap.
    recognizer->blocks = {lineAt("G-7", inside.center()), lineAt("4410", {inside.left() - 1, inside.center().y()})};

    // Frames before a press are dropped unread.
    camera->streamFrame(frame);
    press();
    EXPECT_TRUE(page->isBusy());
    // Three frames arrive during one press, yet the recognizer must have been given a single one.
    camera->streamFrame(frame);
    camera->streamFrame(frame);
    camera->streamFrame(frame);
    releaseButton();
    ASSERT_TRUE(settle([&] { return sent().size() == 1; }));
    ASSERT_EQ(recognizer->inputs.size(), 1);
    EXPECT_EQ(recognizer->inputs.front().rotation, 90);
    EXPECT_EQ(recognizer->inputs.front().size, QSize(1280, 720));
    // Four bytes per pixel in ARGB32, so 5120 for a row of 1280.
    EXPECT_EQ(recognizer->inputs.front().bytesPerRow, 1280 * 4);
    // The digits of "G-7" are sent as text, not as a number.
    EXPECT_EQ(sent().front(), R"({"CarcassNumber":"7"})");
    EXPECT_TRUE(DebugLines::lines().contains("[OCR] matched id: 7 \u2192 triggering BR cooler lookup"));
    ASSERT_TRUE(settle([&] { return sheetAt(0.45); }));
    EXPECT_FALSE(page->isBusy());
    EXPECT_TRUE(page->isShowingResults());

    // While the result is up a press does nothing, until the sheet is down at 0.13.
    press();
    releaseButton();
    camera->streamFrame(frame);
    EXPECT_FALSE(page->isBusy());
    EXPECT_EQ(recognizer->inputs.size(), 1);
    // At 0.2 the sheet is low but still counts as showing the result; at 0.13 scanning opens
    // again.
    page->sheet()->setExtent(0.2);
    EXPECT_TRUE(page->isShowingResults());
    page->sheet()->setExtent(0.13);
    EXPECT_FALSE(page->isShowingResults());

    // A line outside the rectangle is ignored even when it holds a number.
    scanFrame({lineAt("4410", {inside.right() + 1, inside.center().y()})});
    EXPECT_TRUE(DebugLines::lines().contains("[OCR] no carcass id found"));
    EXPECT_EQ(sent().size(), 1);
    EXPECT_FALSE(page->isShowingResults());

    // "Continue Scanning" brings the scanning back, and Select confirms the record and scans on.
    backend->setReplyForProcedure(
        kSearch, standin::StandinReply::success(
                     R"([{"ID":90,"Serial":0,"AnimalType":"PORK","AnimalCategory":"Pork","CarcassNumber":"7"}])"));
    scanFrame({lineAt("G-7", inside.center())});
    ASSERT_TRUE(page->isShowingResults());
    // The result state ends at once, while the sheet is still moving down to its resting place at
    // 0.12.
    click(findByName<QPushButton>(page, "recentLookupsContinue"));
    EXPECT_FALSE(page->isShowingResults());
    ASSERT_TRUE(settle([&] { return sheetAt(0.12); }));

    scanFrame({lineAt("G-7", inside.center())});
    QPushButton* select = nullptr;
    // The card appears only after the reply has come in, so the search is repeated, and the found
    // button is kept by the assignment inside the condition.
    ASSERT_TRUE(settle([&] { return (select = findByName<QPushButton>(page, "carcassCardSelect")) != nullptr; }));
    select->click();
    EXPECT_EQ(snackTexts(), QStringList{"Selected carcass # 7"});
    EXPECT_FALSE(page->isShowingResults());
    // Selecting a record reports it and keeps the page open, ready for another scan.
    EXPECT_EQ(nav().currentPage(), page);
}

TEST_F(ScannerLivePageTest, AFrameBeforeLayoutOrAFailedReadingEndsTheScanWithoutANumber) {
    // The page is never shown and has no layout, yet it opens its camera session.
    auto unshown = std::make_unique<TagScannerPage>();
    ASSERT_TRUE(settle([&] { return camera->openSessions() == 1; }));
    recognizer->blocks = {lineAt("G-7", {100, 300})};
    // Requests the scan directly, as there is no visible button to press. The line holds a number,
    // but without a laid-out panel it cannot fall inside a rectangle, so nothing is looked up.
    unshown->requestScan();
    camera->streamFrame(frame);
    ASSERT_TRUE(settle([&] { return !unshown->isBusy(); }));
    EXPECT_TRUE(DebugLines::lines().contains("[OCR] no carcass id found"));
    EXPECT_TRUE(sent().isEmpty());

    // A reading error must also end the busy state, or no later scan could start.
    recognizer->error = QStringLiteral("engine failed");
    unshown->requestScan();
    camera->streamFrame(frame);
    ASSERT_TRUE(settle([&] { return !unshown->isBusy(); }));
    EXPECT_TRUE(DebugLines::lines().contains("OCR error: engine failed"));
    unshown->requestScan();
    EXPECT_TRUE(unshown->isBusy()); // ready for the next press
    // Destroys the page while a scan is still waiting for its frame. The camera session has to
    // close with it.
    unshown.reset();
    EXPECT_EQ(camera->openSessions(), 0);
}

TEST_F(ScannerLivePageTest, WithoutAWorkingCameraThePageSaysWhy) {
    for (const CameraFailureCase& c : cameraFailureCases()) {
        SCOPED_TRACE(c.name);
        // The failure is set up before the page exists, because the page looks for its camera when
        // it is created. Each case gets a page of its own.
        c.applyTo(*camera);
        page = host(new TagScannerPage);
        ASSERT_TRUE(settle([&] { return !message().isEmpty(); }));
        EXPECT_EQ(message(), c.expected);
    }
}

TEST_F(ScannerLivePageTest, TheShellBuildsThePageForItsKind) {
    // Registration has to come before build, which finds the page by its kind.
    registerTagScannerPage();
    const std::unique_ptr<QWidget> built = PageKinds::build(PageDescriptor(PageKinds::TagScannerPage, {}));
    EXPECT_NE(qobject_cast<TagScannerPage*>(built.get()), nullptr);
    // The registry is global, so the entry is removed again and does not carry over into other
    // tests.
    PageKinds::unregisterForTesting(PageKinds::TagScannerPage);
}

} // namespace
} // namespace qv::test
