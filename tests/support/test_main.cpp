// The one main of every test executable: an offscreen QApplication and a fresh temporary
// application folder for each test.
#include "support/temp_app_folder.h"

#include "core/app/app_identity.h"
#include "core/presence/device_presence_hub_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

namespace {

class FreshFolderPerTest : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override { folder_ = std::make_unique<qv::test::TempAppFolder>(); }
    void OnTestEnd(const testing::TestInfo&) override {
        // A hub connection a screen started must not outlive its test, and the calls that end with
        // it resume through posted events: deliver those before the next test (or the exit).
        qv::DevicePresenceHubService::resetInstanceForTesting();
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        folder_.reset();
    }

private:
    std::unique_ptr<qv::test::TempAppFolder> folder_;
};

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtimeDir; // mode 0700, as Qt expects of XDG_RUNTIME_DIR
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toUtf8());
    }
    testing::InitGoogleMock(&argc, argv);
    QApplication app(argc, argv);
    qv::applyApplicationIdentity();
    testing::UnitTest::GetInstance()->listeners().Append(new FreshFolderPerTest);
    return RUN_ALL_TESTS();
}
