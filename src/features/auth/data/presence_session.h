#pragma once

#include <memory>

namespace qv {

// What a session needs of the device presence hub: tell it who signed in and that they left. Both
// are started and not awaited; the hub reads the signed-in user itself and reports its own failures.
class PresenceSession {
public:
    virtual ~PresenceSession() = default;
    virtual void registerUser() = 0;
    virtual void unregisterUser() = 0;

    // The application's hub; null until start-up plugs one in (sessions then skip presence).
    static PresenceSession* instance();
    static void setInstance(std::shared_ptr<PresenceSession> presence);
};

} // namespace qv
