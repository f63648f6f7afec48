// The process-wide slots of the session's collaborators.
#include "features/auth/data/presence_session.h"
#include "features/auth/data/session_navigator.h"
#include "features/auth/data/session_notices.h"

namespace qv {

namespace {
// Each T gets its own static, so the three collaborators never share a slot. It is null until set,
// and is returned by reference so that setInstance can assign to it.
template <typename T> std::shared_ptr<T>& slot() {
    static std::shared_ptr<T> instance;
    return instance;
}
} // namespace

PresenceSession* PresenceSession::instance() {
    // A non-owning pointer, valid only until the slot is next set.
    return slot<PresenceSession>().get();
}
void PresenceSession::setInstance(std::shared_ptr<PresenceSession> presence) {
    // Drops the slot's hold on the previous hub; passing null empties the slot.
    slot<PresenceSession>() = std::move(presence);
}

SessionNavigator* SessionNavigator::instance() {
    return slot<SessionNavigator>().get();
}
void SessionNavigator::setInstance(std::shared_ptr<SessionNavigator> navigator) {
    slot<SessionNavigator>() = std::move(navigator);
}

SessionNotices* SessionNotices::instance() {
    return slot<SessionNotices>().get();
}
void SessionNotices::setInstance(std::shared_ptr<SessionNotices> notices) {
    slot<SessionNotices>() = std::move(notices);
}

} // namespace qv
