/*
 * Tests the path of a barcode scan from the platform to a handler, and the button that works the
 * scanner's trigger. A fake platform stands in for the device: the tests make it emit scans and
 * trigger reports, and read its counters to see what was asked of it. The reader decodes each
 * event, hands good ones to its callback and stops listening while its page is covered or once it
 * is destroyed. The last test separates errors of the scanner service, which the button swallows,
 * from other exceptions, which reach the uncaught error handler.
 */
#include "core/async/spawn.h"
#include "core/platform/barcode_scanner.h"
#include "support/run_task.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/scanner/decode_button.h"
#include "widgets/scanner/listener_barcode_reader.h"

#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

class ScannerTest : public testing::Test {
protected:
    // The fake has to be installed before a test creates a reader or a button, so that they talk
    // to it from the start.
    void SetUp() override { BarcodeScannerPlatform::setInstanceForTesting(fake); }
    void TearDown() override {
        BarcodeScannerPlatform::setInstanceForTesting(nullptr);
        // This state is reached through a free function and outlasts a test, so a trigger left
        // pressed would show in the next one.
        isBarCodeButtonPressed().setState(false);
    }

    std::shared_ptr<FakeBarcodeScannerPlatform> fake = std::make_shared<FakeBarcodeScannerPlatform>();
    QList<BarCodeScanResultModel> scans;
};

// The text field carries the code in Base64, and the reader has to decode it before it reaches the
// handler.
const QString kScan = QStringLiteral(R"({"code":"Code 128","text":"QWJDLTEy"})");

TEST_F(ScannerTest, ScanReachesTheHandlerInLowerCaseAndBadEventsAreDropped) {
    // This reader has no parent page and listens from its construction on, so no window is needed
    // here.
    ListenerBarcodeReader reader([this](const BarCodeScanResultModel& r) { scans << r; });
    EXPECT_TRUE(isBarCodeListenerEnabled().state());
    fake->emitScan(kScan);
    ASSERT_EQ(scans.size(), 1);
    EXPECT_EQ(scans.at(0).Type, QStringLiteral("Code 128"));
    EXPECT_EQ(scans.at(0).BarCode, QStringLiteral("abc-12"));
    // Not JSON, a key missing, not an object, text not Base64, Base64 of bytes that are not UTF-8.
    for (const char* bad : {"not json", R"({"code":"QR"})", R"({"text":"QWJD"})", "[1]",
                            R"({"code":"QR","text":"QW*D"})", R"({"code":"QR","text":"//4="})"}) {
        // A bad event must neither throw nor reach the handler, so the count stays at the one good
        // scan from before.
        fake->emitScan(QString::fromUtf8(bad));
    }
    EXPECT_EQ(scans.size(), 1);
}

TEST_F(ScannerTest, ScansPauseWhileADialogCoversThePageAndStopWithTheReader) {
    RootWindow root;
    root.resize(800, 600);
    auto* page = new QWidget;
    // The page is the reader's parent, and the reader follows whether that page is covered.
    auto* reader = new ListenerBarcodeReader([this](const BarCodeScanResultModel& r) { scans << r; }, page);
    root.show();
    root.navigator().push(page, QStringLiteral("/scan"), PageTransition::none());
    ASSERT_TRUE(waitUntil([&] { return reader->isVisible(); }));

    // The alert is started without being awaited, because the test has to go on and press its
    // button.
    spawn(root.dialogs().alert(QStringLiteral("Over"), QStringLiteral("the page")));
    ASSERT_TRUE(waitUntil([&] { return root.dialogHost().topDialog() != nullptr; }));
    EXPECT_FALSE(isBarCodeListenerEnabled().state());
    // A scan that arrives during the pause is lost, not kept for later: after the dialog closes,
    // one further scan brings the count to exactly 1.
    fake->emitScan(kScan);
    EXPECT_TRUE(scans.isEmpty());

    root.dialogHost().topDialog()->press(QStringLiteral("Ok"));
    ASSERT_TRUE(waitUntil([&] { return isBarCodeListenerEnabled().state(); }));
    fake->emitScan(kScan);
    EXPECT_EQ(scans.size(), 1);

    // The page stays alive here, so it is the reader's own destruction that must switch the state
    // off and remove the listener from the platform.
    delete reader;
    EXPECT_FALSE(isBarCodeListenerEnabled().state());
    EXPECT_FALSE(fake->hasScanListener());
}

TEST_F(ScannerTest, DecodeButtonPullsTheTriggerAndShowsTheScannerState) {
    DecodeButton button;
    button.resize(300, 160);
    button.show();
    EXPECT_EQ(button.text(), QStringLiteral("Scan"));
    // The resting colour is kept so that the test can check both that it changes and that it comes
    // back, without naming a colour.
    const QColor idle = button.fillColor();

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(150, 80));
    // The request to the platform may be made after the mouse event returns, so the counter is
    // waited for.
    EXPECT_TRUE(waitUntil([&] { return fake->startTriggers == 1; }));
    fake->pressTrigger(); // the device reports the trigger down
    EXPECT_EQ(button.text(), QStringLiteral("Scanning"));
    EXPECT_NE(button.fillColor(), idle);

    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(150, 80));
    EXPECT_TRUE(waitUntil([&] { return fake->stopTriggers == 1; }));
    // Releasing the mouse asks the scanner to stop, and the device's own report that the trigger
    // is up follows as a separate step.
    fake->releaseTrigger();
    EXPECT_EQ(button.text(), QStringLiteral("Scan"));
    EXPECT_EQ(button.fillColor(), idle);
}

TEST_F(ScannerTest, DecodeButtonIgnoresTheServicesErrorsOnlyAndReportsOtherFaults) {
    QStringList reported;
    // The handler is global and captures a local list by reference, so it is cleared at the end of
    // the test before that list goes away.
    setUncaughtErrorHandler([&](const QString& message, const QString&) { reported << message; });
    DecodeButton button;
    button.resize(300, 160);
    button.show();
    fake->onTrigger = [] { throw ScannerPlatformError("scanner busy"); };
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(150, 80));
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(150, 80));
    // Reaching the stop request shows that the error thrown on the press did not keep the release
    // from being handled.
    ASSERT_TRUE(waitUntil([&] { return fake->stopTriggers == 1; }));
    EXPECT_TRUE(reported.isEmpty());

    // std::logic_error is not the service's own error type, so this time the button has to let it
    // through to the handler.
    fake->onTrigger = [] { throw std::logic_error("a fault of the client"); };
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(150, 80));
    ASSERT_TRUE(waitUntil([&] { return !reported.isEmpty(); }));
    EXPECT_TRUE(reported.at(0).contains("a fault of the client"));
    setUncaughtErrorHandler({});
}

} // namespace
} // namespace qv::test
