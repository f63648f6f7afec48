#pragma once

#include "core/platform/camera_platform.h"
#include "support/snack_texts.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/snack_bar_host.h"

#include <QCoreApplication>
#include <QLabel>
#include <QThreadPool>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace qv::test {

// A camera that cannot be used: what the fake lists or raises, and the text a page that opens the
// camera shows then.
struct CameraFailureCase {
    const char* name;
    QList<CameraDescription> cameras;
    QString listError, openError, expected;

    void applyTo(FakeCameraPlatform& camera) const {
        camera.cameras = cameras;
        camera.listError = listError;
        camera.openError = openError;
    }
};

inline std::vector<CameraFailureCase> cameraFailureCases() {
    return {
        {"no camera", {}, {}, {}, "No camera found on this device."},
        {"listing fails", {}, "no video subsystem", {}, "Camera error: no video subsystem"},
        {"open fails", {FakeCameraPlatform::webcam()}, {}, "in use by another program",
         "Camera error: in use by another program"},
    };
}

// A shown root window over a base page, with the cameras replaced by a fake.
class PhotoPagesTest : public testing::Test {
protected:
    void SetUp() override {
        camera = std::make_shared<FakeCameraPlatform>();
        CameraPlatform::setInstanceForTesting(camera);
        root = std::make_unique<RootWindow>();
        root->resize(1280, 800);
        root->show();
        nav().push(new QLabel(QStringLiteral("base")), QStringLiteral("/"), PageTransition::none());
    }
    void TearDown() override {
        root.reset();
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        CameraPlatform::setInstanceForTesting(nullptr);
        camera.reset();
    }

    Navigator& nav() const { return root->navigator(); }
    template <typename T> T* find(const QString& name) const { return root->findChild<T*>(name); }
    // Texts of the snack bars shown so far, oldest first.
    QStringList snackBarTexts() const { return shownSnackTexts(*root); }

    std::shared_ptr<FakeCameraPlatform> camera;
    std::unique_ptr<RootWindow> root;
};

} // namespace qv::test
