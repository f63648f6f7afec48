/*
 * Drives the camera capture page against a fake camera and checks what its caller gets back. Each
 * test opens the page, keeps the returned task while it clicks and waits, and runs the task to its
 * end only once the page has been left or a capture has succeeded. The tests also check that no
 * camera session stays open afterwards.
 */
#include "features/order_fulfillment/widgets/windows/win_camera_capture_page.h"
#include "support/photo_pages_fixture.h"
#include "support/run_task.h"
#include "widgets/camera/photo_app_bar.h"

#include <QFile>
#include <QTest>
#include <QToolButton>

namespace qv {
namespace {

using test::runTask;
using test::waitUntil;

// The lookups go through the current page on each call, so they give null while another page is on
// top; wait for the page before using leave(), which does not check.
class CameraCapturePageTest : public test::PhotoPagesTest {
protected:
    // The camera page once it is the current page.
    WinCameraCapturePage* page() const { return qobject_cast<WinCameraCapturePage*>(nav().currentPage()); }
    template <typename T> T* inPage(const char* name) const {
        return page() ? page()->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }
    // A hidden label counts as no error, which lets a test poll until the text is really on
    // screen.
    QString shownError() const {
        auto* label = inPage<QLabel>("cameraErrorText");
        return label && label->isVisible() ? label->text() : QString();
    }
    void leave() const { QTest::mouseClick(inPage<PhotoAppBar>("cameraAppBar")->backButton(), Qt::LeftButton); }
};

TEST_F(CameraCapturePageTest, CameraFailuresShowTheirTextUnderTheTitleAndBackAnswersNothing) {
    for (const test::CameraFailureCase& c : test::cameraFailureCases()) {
        SCOPED_TRACE(c.name);
        c.applyTo(*camera);
        auto answer = WinCameraCapturePage::open(root.get(), QStringLiteral("Capture tag"));
        ASSERT_TRUE(waitUntil([&] { return !shownError().isEmpty(); }));
        EXPECT_EQ(shownError(), c.expected);
        EXPECT_EQ(inPage<PhotoAppBar>("cameraAppBar")->title(), "Capture tag");
        EXPECT_EQ(page()->title(), "Capture tag");
        EXPECT_FALSE(inPage<QToolButton>("captureButton")->isVisible());
        leave();
        // Going back ends the task with no file, and the session count must be 0 before the next
        // failure is set up.
        EXPECT_EQ(runTask(std::move(answer)), std::nullopt);
        EXPECT_EQ(camera->openSessions(), 0);
    }
}

TEST_F(CameraCapturePageTest, AFailedCaptureStaysForAnotherTryAndACaptureClosesWithTheFile) {
    // Two cameras are offered so that the single open call checked at the end proves the second is
    // left alone.
    camera->cameras = {FakeCameraPlatform::webcam(), {QStringLiteral("/dev/video1"), QStringLiteral("Second")}};
    camera->captureError = QStringLiteral("no space");
    auto answer = WinCameraCapturePage::open(root.get(), QStringLiteral("Scan QR code"));
    ASSERT_TRUE(waitUntil([&] {
        auto* button = inPage<QToolButton>("captureButton");
        return button && button->isVisible();
    }));
    EXPECT_FALSE(inPage<QWidget>("captureRing")->isVisible());
    QTest::mouseClick(inPage<QToolButton>("captureButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !snackBarTexts().isEmpty(); }));
    EXPECT_EQ(snackBarTexts(), QStringList{"Capture failed: no space"});
    // The failed capture must leave the page open and the button enabled, since the same task is
    // answered by the second click.
    ASSERT_NE(page(), nullptr);
    EXPECT_EQ(page()->title(), "Scan QR code");
    EXPECT_TRUE(inPage<QToolButton>("captureButton")->isEnabled());
    EXPECT_FALSE(inPage<QWidget>("captureRing")->isVisible());

    camera->captureError.clear();
    QTest::mouseClick(inPage<QToolButton>("captureButton"), Qt::LeftButton);
    const std::optional<QString> file = runTask(std::move(answer));
    ASSERT_TRUE(file.has_value());
    EXPECT_EQ(camera->capturedFiles, QStringList{*file});
    EXPECT_TRUE(QFile::exists(*file));
    // The capture wrote a real file to disk, so the test deletes it.
    QFile::remove(*file);
    ASSERT_TRUE(waitUntil([&] {
        // Objects released with deleteLater wait for a DeferredDelete event, so it is delivered by
        // hand here; otherwise the page could outlive the wait and keep its session.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return camera->openSessions() == 0; // the camera is released with the page
    }));
    EXPECT_EQ(camera->openCalls, 1);                                     // the first camera only
}

} // namespace
} // namespace qv
