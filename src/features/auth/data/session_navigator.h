#pragma once

#include <memory>

namespace qv {

// The root window's navigator, as code without a screen of its own reaches it.
class SessionNavigator {
public:
    virtual ~SessionNavigator() = default;
    // Leaves every page and shows the sign-in page ("/login") alone.
    virtual void showOnlyLogin() = 0;

    // Null until the root window fills it.
    static SessionNavigator* instance();
    static void setInstance(std::shared_ptr<SessionNavigator> navigator);
};

} // namespace qv
