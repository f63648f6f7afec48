/*
 * Gives sign-in tests a real window and navigator that talk to an in-process server, so a test
 * types and clicks as a user would and then looks at the page or at the requests that arrived.
 * Set-up runs from the server to the window, and tear-down takes the window away first. Tests open
 * a route, look widgets up by name on the current page and wait for transitions to end before they
 * go on.
 */
#pragma once

#include "core/crypto/payload_cipher.h"
#include "core/deviceinfo/device_info.h"
#include "core/presence/device_presence_hub_service.h"
#include "core/utils/ccommon.h"
#include "features/auth/presentation/auth_routes.h"
#include "standin_backend/demo_backend.h"
#include "support/cipher_config.h"
#include "support/find_by_name.h"
#include "support/run_task.h"
#include "support/snack_texts.h"
#include "support/standin_fixture.h"
#include "support/temp_app_folder.h"
#include "support/test_paths.h"
#include "widgets/navigation/root_window.h"
#include "widgets/navigation/route_names.h"
#include "widgets/notices/snack_bar_host.h"

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <memory>

namespace qv::test {

// A machine without location services, as a headless one is.
class NoLocation : public LocationPlatform {
public:
    bool isServiceEnabled() override { return false; }
    Permission permission() override { return Permission::denied; }
    QCoro::Task<Permission> requestPermission() override { co_return Permission::denied; }
    QCoro::Task<std::optional<GpsPosition>> currentPosition(std::chrono::milliseconds) override {
        co_return std::nullopt;
    }
};

// A root window with the sign-in routes, over the stand-in serving its demo users with the
// client's cipher.
class SignInTest : public StandinTest {
protected:
    void SetUp() override {
        StandinTest::SetUp();
        writeCipherConfig();
        LocationPlatform::setInstanceForTesting(std::make_shared<NoLocation>());
        demo =
            std::make_unique<standin::DemoBackend>(qv::test::besideTestExecutable(QV_STANDIN_DEMO_DIR), PayloadCipher(kCipherKey, kCipherIv));
        // The demo is looked up through the fixture at each request, so a test can replace the
        // backend and install the same handler again without building a new demo.
        backend->setHandler([this](const standin::RecordedRequest& r) { return demo->answer(r); });
        root = std::make_unique<RootWindow>();
        registerAuthRoutes(root->routes());
        // A finished sign-in navigates to home, so that route has to exist; a placeholder is
        // enough to land on.
        root->routes().add(routes::home, RouteRegistry::placeholder(routes::home));
    }
    void TearDown() override {
        root.reset();
        // Objects passed to deleteLater wait for an event loop, and none runs here. Sending the
        // event by hand deletes them now, before the shared state below is reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        DevicePresenceHubService::resetInstanceForTesting();
        CCommon::currentUser.reset();
        demo.reset();
        LocationPlatform::setInstanceForTesting(nullptr);
        StandinTest::TearDown();
    }

    // Opens the route as the first page at the width, shown.
    QWidget* open(const QString& route, int width, int height = 820) {
        root->resize(width, height);
        root->show();
        root->navigator().pushNamedAndRemoveAll(route, PageTransition::none());
        return root->navigator().currentPage();
    }
    // The search covers the current page only, so a name on a page further down the stack is not
    // found.
    template <typename T> T* find(const QString& name) const {
        return findByName<T>(root->navigator().currentPage(), name);
    }
    QStringList snackTexts() const { return shownSnackTexts(*root); }
    QList<standin::RecordedRequest> requestsTo(const QString& route) const {
        return backend->requestsTo(route);
    }
    void settle() {
        waitUntil([&] { return !root->navigator().isTransitioning(); }, std::chrono::seconds(30));
    }

    std::unique_ptr<standin::DemoBackend> demo;
    std::unique_ptr<RootWindow> root;
};

} // namespace qv::test
