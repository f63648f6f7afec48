#pragma once

#include <QString>
#include <chrono>
#include <memory>

namespace qv {

// The root window's snack-bar host, as code without a screen of its own reaches it.
class SessionNotices {
public:
    virtual ~SessionNotices() = default;
    // Removes the bar on show and every queued one.
    virtual void clearSnackBars() = 0;
    // A floating snack bar with plain text.
    virtual void showSnackBar(const QString& text, std::chrono::milliseconds duration) = 0;

    // Null until the root window fills it.
    static SessionNotices* instance();
    static void setInstance(std::shared_ptr<SessionNotices> notices);
};

} // namespace qv
