/*
 * Checks that camera, text recognition and location live in modules loaded on first use, and what
 * callers get when a module is absent. The tests point the loader at a folder, use each platform
 * twice, then count loaded libraries and log lines.
 */
#include "core/deviceinfo/device_info.h"
#include "core/logging/app_logger.h"
#include "core/platform/camera_platform.h"
#include "core/platform/text_recognizer.h"
#include "support/platform_modules.h"
#include "support/run_task.h"
#include "support/test_paths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qv;

namespace {

class PlatformModuleTest : public testing::Test {
protected:
    // The location platform is shared by the process, so it is cleared before and after each test
    // to keep one test's instance out of the next.
    void SetUp() override { LocationPlatform::setInstanceForTesting(nullptr); }
    void TearDown() override {
        LocationPlatform::setInstanceForTesting(nullptr);
        AppLogger::resetInstanceForTesting();
    }
};

// A plain white image holds no text, so a working recognizer must answer with an empty result. The
// row stride is passed on with the bytes because rows may be wider than their pixels.
RecognizerInput blankFrame() {
    QImage blank(64, 32, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    const CameraFrame frame = CameraFrame::fromImage(blank);
    return {frame.planes.first().bytes, frame.size, 0, frame.planes.first().bytesPerRow};
}

} // namespace

TEST_F(PlatformModuleTest, EachModuleIsLoadedAtItsFirstUseAndOnlyOnce) {
    // Must stand before the first use of any platform, since that use looks for the module.
    const test::ModuleFolder modules(test::besideTestExecutable(QV_TEST_MODULE_DIR));
    SystemCameraPlatform cameras;
    SystemTextRecognizer recognizer;
    // Made, not used: nothing loaded yet.
    EXPECT_EQ(test::loadedCount(QStringLiteral("libquarvel_camera.so")), 0);
    EXPECT_EQ(test::loadedCount(QStringLiteral("libquarvel_text_recognizer.so")), 0);
    EXPECT_EQ(test::loadedCount(QStringLiteral("libQt6Multimedia.so.6")), 0);
    EXPECT_EQ(test::loadedCount(QStringLiteral("libtesseract.so.5")), 0);
    LocationPlatform& location = LocationPlatform::instance();
    EXPECT_EQ(test::loadedCount(QStringLiteral("libquarvel_location.so")), 0);
    EXPECT_EQ(test::loadedCount(QStringLiteral("libQt6Positioning.so.6")), 0);

    for (int round = 0; round < 2; ++round) {
        // A machine without a camera lists none; the listing itself does not fail.
        EXPECT_NO_THROW(test::runTask(cameras.availableCameras(), std::chrono::seconds(60)));
        // A second platform object shares the module already loaded, so the count stays at 1.
        EXPECT_NO_THROW(test::runTask(SystemCameraPlatform().availableCameras(), std::chrono::seconds(60)));
        EXPECT_EQ(test::loadedCount(QStringLiteral("libquarvel_camera.so")), 1);
    }
    // Using the camera must not pull in the other modules.
    EXPECT_EQ(test::loadedCount(QStringLiteral("libquarvel_text_recognizer.so")), 0);
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(test::runTask(recognizer.recognize(blankFrame()), std::chrono::seconds(60)).isEmpty());
        EXPECT_EQ(test::loadedCount(QStringLiteral("libquarvel_text_recognizer.so")), 1);
    }
    EXPECT_EQ(test::loadedCount(QStringLiteral("libquarvel_location.so")), 0);
    for (int round = 0; round < 2; ++round) {
        // Whether this machine has a position source or not, asking loads the module once.
        location.isServiceEnabled();
        EXPECT_EQ(test::loadedCount(QStringLiteral("libquarvel_location.so")), 1);
    }
    EXPECT_EQ(test::notAvailableLines(QStringLiteral("quarvel_camera")), 0);
    EXPECT_EQ(test::notAvailableLines(QStringLiteral("quarvel_text_recognizer")), 0);
    EXPECT_EQ(test::notAvailableLines(QStringLiteral("quarvel_location")), 0);
}

TEST_F(PlatformModuleTest, AMissingModuleAnswersNotAvailableWithOneLogLine) {
    // Declared before the module folder, so the directory still exists when that is destroyed.
    const QTemporaryDir empty;
    const test::ModuleFolder modules(empty.path());
    SystemCameraPlatform cameras;
    SystemTextRecognizer recognizer;
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(test::runTask(cameras.availableCameras()).isEmpty());
        // Listing answers with an empty list, but opening a camera has no such neutral answer and
        // throws.
        EXPECT_THROW(test::runTask(cameras.open(FakeCameraPlatform::webcam())), CameraError);
        try {
            test::runTask(recognizer.recognize(blankFrame()));
            // Without this line, a call that did not throw would let the test pass unnoticed.
            ADD_FAILURE() << "recognized without the module";
        } catch (const TextRecognitionError& e) {
            EXPECT_EQ(e.description(), QStringLiteral("Text recognition is not available on this device"));
        }
        // No location service: the position getters answer none and never ask.
        EXPECT_FALSE(LocationPlatform::instance().isServiceEnabled());
        EXPECT_FALSE(test::runTask(getGpsPosition()).has_value());
    }
    // Two rounds of listing and opening ask for the camera four times, yet the absence is logged
    // once.
    EXPECT_EQ(test::notAvailableLines(QStringLiteral("quarvel_camera")), 1);
    EXPECT_EQ(test::notAvailableLines(QStringLiteral("quarvel_text_recognizer")), 1);
    EXPECT_EQ(test::notAvailableLines(QStringLiteral("quarvel_location")), 1);
}
