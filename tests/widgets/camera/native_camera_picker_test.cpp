/*
 * Drives the camera page against a fake camera platform. Each test starts pick(), acts on the page
 * with clicks and keys, and then runs the pending task to get its answer: the path of the captured
 * file, or nullopt when the user left. The camera's counters show whether sessions were released.
 * A left page is deleted through a deferred event, so tests that look for its destruction deliver
 * those events first.
 */
#include "support/photo_pages_fixture.h"
#include "support/run_task.h"
#include "widgets/camera/camera_preview.h"
#include "widgets/camera/native_camera_picker.h"

#include <QFile>
#include <QTest>
#include <QToolButton>

namespace qv {
namespace {

using test::runTask;
using test::waitUntil;

class NativeCameraPickerTest : public test::PhotoPagesTest {
protected:
    // Null as soon as another page is on top, so tests ask again after each step instead of
    // keeping the pointer.
    NativeCameraPicker* picker() const { return qobject_cast<NativeCameraPicker*>(root->navigator().currentPage()); }
    // Empty both when the label does not exist and when it is hidden, which lets a test simply
    // wait for a non-empty text.
    QString shownError() const {
        auto* label = find<QLabel>("cameraErrorText");
        return label && label->isVisible() ? label->text() : QString();
    }
};

// The cases share one root and one camera, so each must leave its page and end with no open
// session before the next begins.
TEST_F(NativeCameraPickerTest, AFailedOpenShowsOnlyItsReasonAndLeavingAnswersNothing) {
    for (const test::CameraFailureCase& c : test::cameraFailureCases()) {
        SCOPED_TRACE(c.name);
        c.applyTo(*camera);
        auto answer = NativeCameraPicker::pick(root.get());
        ASSERT_TRUE(waitUntil([&] { return !shownError().isEmpty(); }));
        EXPECT_EQ(shownError(), c.expected);
        EXPECT_FALSE(picker()->isInitialised());
        EXPECT_FALSE(find<QToolButton>("captureButton")->isVisible());
        QTest::mouseClick(find<QToolButton>("cameraLeave"), Qt::LeftButton);
        EXPECT_EQ(runTask(std::move(answer)), std::nullopt);
        EXPECT_EQ(camera->openSessions(), 0);
    }
}

TEST_F(NativeCameraPickerTest, LeavingWhileTheCameraOpensAnswersNothingAndTheLateOpenIsReleased) {
    camera->cameras = {FakeCameraPlatform::webcam()};
    // Keeps the open request pending until releaseHeldOpens(), which gives the test time to leave
    // in between.
    camera->holdOpen = true;
    auto answer = NativeCameraPicker::pick(root.get());
    ASSERT_TRUE(waitUntil([&] { return camera->heldOpens() == 1; }));
    EXPECT_TRUE(find<QWidget>("cameraOpening")->isVisible());
    QTest::keyClick(&nav(), Qt::Key_Escape);
    EXPECT_EQ(runTask(std::move(answer)), std::nullopt);
    // Leaving only schedules the deletion; delivering the event here makes sure the page object is
    // gone before the open completes.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(find<NativeCameraPicker>("nativeCameraPicker"), nullptr);

    camera->releaseHeldOpens();
    // Waiting for the session to be made comes first: a count of zero open sessions would also be
    // true before the late open had finished.
    ASSERT_TRUE(waitUntil([&] { return camera->sessionsMade == 1; }));
    EXPECT_EQ(camera->openSessions(), 0);
}

TEST_F(NativeCameraPickerTest, AFailedCaptureKeepsThePreviewAndTheNextOneAnswersTheFile) {
    camera->cameras = {FakeCameraPlatform::webcam(), {"/dev/video1", "Second"}};
    camera->captureError = QStringLiteral("disk full");
    auto answer = NativeCameraPicker::pick(root.get());
    ASSERT_TRUE(waitUntil([&] { return picker()->isInitialised(); }));
    EXPECT_EQ(find<QLabel>("appBarTitle")->text(), "Camera");
    auto* capture = find<QToolButton>("captureButton");
    ASSERT_TRUE(capture->isVisible());
    const QRect button = capture->geometry();
    // The button's centre may be 2 pixels off the middle, and its top edge lies in the lowest
    // quarter of the page.
    EXPECT_NEAR(button.center().x(), picker()->width() / 2, 2);
    EXPECT_GT(button.top(), picker()->height() * 3 / 4);
    // Two cameras are listed, but only one is opened.
    EXPECT_EQ(camera->openCalls, 1);

    QImage frame(64, 48, QImage::Format_RGB32);
    frame.fill(Qt::green);
    camera->emitFrame(frame);
    EXPECT_EQ(picker()->preview()->lastFrame(), frame);

    QTest::mouseClick(capture, Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !snackBarTexts().isEmpty(); }));
    EXPECT_EQ(snackBarTexts(), QStringList{"Capture failed: disk full"});
    ASSERT_NE(picker(), nullptr);
    EXPECT_TRUE(picker()->preview()->isVisible());
    // The second frame arrives after the failed capture, so a count of 2 shows that the preview is
    // still being fed.
    camera->emitFrame(frame);
    EXPECT_EQ(picker()->preview()->framesShown(), 2);

    camera->captureError.clear();
    QTest::mouseClick(capture, Qt::LeftButton);
    // This is the task started at the top: the failed capture did not finish it, the successful
    // one does.
    const std::optional<QString> file = runTask(std::move(answer));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(camera->capturedFiles, QStringList{*file});
    QFile photo(*file);
    ASSERT_TRUE(photo.open(QIODevice::ReadOnly));
    EXPECT_EQ(photo.readAll(), camera->captureBytes);
    // The file is left to the caller of pick(), so the test has to delete it.
    photo.remove();
    EXPECT_EQ(nav().pageNames(), QStringList{"/"});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(camera->openSessions(), 0); // released with the page
}

} // namespace
} // namespace qv
