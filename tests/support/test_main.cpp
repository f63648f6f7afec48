// The one main of every test executable: an offscreen QApplication, a fresh temporary
// application folder for each test, and no Qt warning that a test does not expect.
#include "support/qt_warning_check.h"
#include "support/temp_app_folder.h"

#include "core/app/app_identity.h"
#include "core/network/api_gateway.h"
#include "core/utils/ccommon.h"
#include "core/presence/device_presence_hub_service.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThreadPool>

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

// The leak checker of this toolchain misreads the dynamic TLS of loaded plug-ins (Qt's TLS backend) and
// can crash at exit while stopping the threads; the blocks it would scan there hold none of our memory.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir runtimeDir; // mode 0700, as Qt expects of XDG_RUNTIME_DIR
    if (!qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")) {
        qputenv("XDG_RUNTIME_DIR", runtimeDir.path().toUtf8());
    }
    testing::InitGoogleMock(&argc, argv);
    QApplication app(argc, argv);
    qv::applyApplicationIdentity();
    qv::ApiGateway::setContext(qv::CCommon::gatewayContext());
    testing::UnitTest::GetInstance()->listeners().Append(new FreshFolderPerTest);
    qv::test::installQtWarningCheck();
    const int status = RUN_ALL_TESTS();
    qv::test::removeQtWarningCheck();
    // Let network and pool threads that the last test started wind down before the process ends:
    // the leak checker stops every thread at exit and may trip over one that is just ending.
    QElapsedTimer settling;
    settling.start();
    while (settling.elapsed() < 100) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QThreadPool::globalInstance()->waitForDone(2000);
    return status;
}
