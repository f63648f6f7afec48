#pragma once

#include <memory>

namespace qv {

// A task handler of the platform's foreground-task service, which would run in a background context
// of its own.
class ForegroundTaskHandler {
public:
    virtual ~ForegroundTaskHandler() = default;
    virtual void onStart() = 0;
    virtual void onRepeatEvent() = 0;
    virtual void onDestroy() = 0;
};

// The handler a foreground task would run to keep the hub connection alive; it does nothing.
class HubKeepAliveHandler : public ForegroundTaskHandler {
public:
    void onStart() override {}
    void onRepeatEvent() override {}
    void onDestroy() override {}
};

// The service's entry point: installs a HubKeepAliveHandler. Nothing in the client starts the
// service on the desktop, so nothing calls it there.
void foregroundTaskEntryPoint();
// The installed handler; null until the entry point ran.
ForegroundTaskHandler* foregroundTaskHandler();

} // namespace qv
