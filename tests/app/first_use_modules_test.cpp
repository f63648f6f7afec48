// The heavy libraries (camera framework, OCR engine, PDF library) are loaded by their first use,
// never by the start, the sign-in or the home shell.
#include "core/platform/barcode_scanner.h"
#include "core/platform/camera_platform.h"
#include "core/platform/text_recognizer.h"
#include "features/auth/presentation/sign_in_fixture.h"
#include "features/auth/presentation/pin_input_field.h"
#include "features/home/presentation/home_routes.h"
#include "features/home/presentation/widget_tree.h"
#include "support/platform_modules.h"
#include "vistrel/client/plugin_host.h"
#include "vistrel/client/plugin_method_channel.h"
#include "widgets/camera/native_camera_picker.h"

#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace qv {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

// Expected both with the camera module loaded and with it absent, so the text alone can't tell the
// two apart; the tests also look at the load count or the log lines.
constexpr char kNoCamera[] = "No camera found on this device.";

class FirstUseModulesTest : public test::SignInTest {
protected:
    void SetUp() override {
        SignInTest::SetUp();
        registerHomeRoutes(root->routes());
        // The scanner gets an implementation that does nothing, while no instance is put in for
        // the camera and the recogniser, whose own first use is under test.
        BarcodeScannerPlatform::setInstanceForTesting(std::make_shared<NoBarcodeScannerPlatform>());
        CameraPlatform::setInstanceForTesting(nullptr);
        TextRecognizer::setInstanceForTesting(nullptr);
    }
    void TearDown() override {
        // The setters are static, so what they hold would otherwise outlast the fixture and reach
        // the next test.
        CameraPlatform::setInstanceForTesting(nullptr);
        TextRecognizer::setInstanceForTesting(nullptr);
        BarcodeScannerPlatform::setInstanceForTesting(nullptr);
        SignInTest::TearDown();
    }

    // Signs in with the demo PIN user and waits for the home shell.
    void signIn() {
        open(routes::login, 400);
        QTest::keyClicks(find<QLineEdit>("employeeIdField"), "1001");
        QTest::mouseClick(find<QPushButton>("nextButton"), Qt::LeftButton);
        settle();
        auto* pin = find<PinInputField>("pinInput");
        ASSERT_TRUE(pin);
        QTest::keyClicks(pin, "1234");
        // The sign-in has finished only when the home shell is the current page; the load counts
        // read afterwards rely on that.
        ASSERT_TRUE(waitUntil([&] { return qobject_cast<WidgetTree*>(root->navigator().currentPage()); }, 20s));
    }

    // Opens a camera page, waits until it has settled on this machine and answers its error text.
    QString openCameraPage() {
        auto* page = new NativeCameraPicker;
        // Becomes null if the page is deleted during the wait, which then ends with an empty text
        // instead of touching a dead object.
        QPointer<NativeCameraPicker> shown(page);
        root->navigator().push(page, NativeCameraPicker::kRouteName, PageTransition::none());
        // A timeout is not reported here. It leaves the text empty, and the callers' comparison
        // with the expected message fails.
        waitUntil([&] { return !shown || shown->isInitialised() || !shown->errorText().isEmpty(); }, 60s);
        // Read before the pop, after which the page may no longer exist.
        const QString text = shown ? shown->errorText() : QString();
        root->navigator().pop();
        settle();
        return text;
    }
};

TEST_F(FirstUseModulesTest, StartAndSignInLoadNoModuleAndEachFirstUseLoadsItsOwnOnce) {
    // Declared before the plug-in host, so it is destroyed after it and the module folder stays in
    // force for the whole test.
    const test::ModuleFolder modules(test::besideTestExecutable(QV_TEST_MODULE_DIR));
    PluginHost plugin;
    ASSERT_TRUE(plugin.load(test::besideTestExecutable(VISTREL_PLUGIN_PATH)));
    // Answered once registered: the plug-in is there and has opened none of its engines.
    EXPECT_TRUE(test::runTask(PluginMethodChannel("com.vistrel/text_recognition", &plugin).invokeMethod("dispose"))
                    .IsNull());
    signIn();
    for (const QString& library : test::kFirstUseLibraries) {
        EXPECT_EQ(test::loadedCount(library), 0) << library.toStdString();
    }

    // The first round shows that the library gets loaded, the second that opening the page again
    // leaves the count at one.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(openCameraPage(), QString::fromLatin1(kNoCamera));
        EXPECT_EQ(test::loadedCount(QStringLiteral("libquarvel_camera.so")), 1);
    }
    // Using the camera must not bring in the text recogniser, which has not been asked for
    // anything yet.
    EXPECT_EQ(test::loadedCount(QStringLiteral("libquarvel_text_recognizer.so")), 0);

    QImage blank(64, 32, QImage::Format_ARGB32);
    // A plain white picture holds no text, so an empty reading is the right result and still makes
    // the recogniser do its work.
    blank.fill(Qt::white);
    const CameraFrame frame = CameraFrame::fromImage(blank);
    for (int round = 0; round < 2; ++round) {
        auto reading = TextRecognizer::instance().recognize(
            {frame.planes.first().bytes, frame.size, 0, frame.planes.first().bytesPerRow});
        EXPECT_TRUE(test::runTask(std::move(reading), 60s).isEmpty());
        EXPECT_EQ(test::loadedCount(QStringLiteral("libquarvel_text_recognizer.so")), 1);
    }
    // Checked last, so it covers the plug-in's registration and the dispose call as well as both
    // modules' use.
    EXPECT_EQ(test::loadedCount(QStringLiteral("libvistrel_ocr.so")), 0);
    EXPECT_EQ(test::loadedCount(QStringLiteral("libvistrel_pdf.so")), 0);
}

TEST_F(FirstUseModulesTest, WithoutTheCameraModuleTheCameraPageSaysNoCameraAndTheClientGoesOn) {
    // A folder with no module in it; it is declared first so that it outlives the object that
    // points at it.
    const QTemporaryDir empty;
    const test::ModuleFolder modules(empty.path());
    signIn();
    EXPECT_EQ(openCameraPage(), QString::fromLatin1(kNoCamera));
    EXPECT_EQ(openCameraPage(), QString::fromLatin1(kNoCamera));
    // Two openings leave one line, so the failed load is reported once and not at each attempt.
    EXPECT_EQ(test::notAvailableLines(QStringLiteral("quarvel_camera")), 1);
    // The camera page was pushed over the shell and popped again, so the shell must be back as the
    // current page.
    EXPECT_TRUE(qobject_cast<WidgetTree*>(root->navigator().currentPage()));
}

} // namespace
} // namespace qv
