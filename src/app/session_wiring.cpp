/*
 * Connects the sign-in session to the running application through three small adapters. They keep
 * no state and look up their target at each call, which lets main wire them before any window
 * exists. Presence calls are started without being awaited, while navigation and notices act
 * directly on the current host.
 */
#include "session_wiring.h"

#include "core/async/spawn.h"
#include "core/presence/device_presence_hub_service.h"
#include "features/auth/data/presence_session.h"
#include "features/auth/data/session_navigator.h"
#include "features/auth/data/session_notices.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/root_window.h"
#include "widgets/navigation/route_names.h"
#include "widgets/notices/snack_bar_service.h"
#include "widgets/notices/snack_bar_options.h"

namespace qv {

namespace {

class HubPresence : public PresenceSession {
public:
    // The caller returns without waiting for the hub, and an exception from the task ends in the
    // uncaught-error handler instead of the sign-in code.
    void registerUser() override { spawn(DevicePresenceHubService::instance().registerUser()); }
    void unregisterUser() override { spawn(DevicePresenceHubService::instance().unregisterUser()); }
};

class RootNavigator : public SessionNavigator {
public:
    void showOnlyLogin() override {
        // With no navigator at hand the request is dropped, not queued for later.
        if (Navigator* navigator = navigatorKey()) {
            navigator->pushNamedAndRemoveAll(routes::login);
        }
    }
};

class RootNotices : public SessionNotices {
public:
    void clearSnackBars() override {
        if (SnackBarService* host = snackbarKey()) {
            host->clearSnackBars();
        }
    }
    void showSnackBar(const QString& text, std::chrono::milliseconds duration) override {
        if (SnackBarService* host = snackbarKey()) {
            SnackBarOptions spec;
            spec.text = text;
            // The options take whole milliseconds as an int, so 4 s arrives as 4000.
            spec.durationMs = static_cast<int>(duration.count());
            host->showSnackBar(spec);
        }
    }
};

} // namespace

// Has to run before the session first uses these interfaces; main calls it ahead of the start-up
// task.
void wireSession() {
    PresenceSession::setInstance(std::make_shared<HubPresence>());
    SessionNavigator::setInstance(std::make_shared<RootNavigator>());
    SessionNotices::setInstance(std::make_shared<RootNotices>());
}

} // namespace qv
