/*
 * Holds one handler in a function-local static; running the entry point again destroys the earlier
 * handler, so pointers taken before then become invalid.
 */
#include "widgets/window/foreground_task.h"

namespace qv {

namespace {
std::unique_ptr<ForegroundTaskHandler>& handlerSlot() {
    static std::unique_ptr<ForegroundTaskHandler> handler;
    return handler;
}
} // namespace

void foregroundTaskEntryPoint() {
    handlerSlot() = std::make_unique<HubKeepAliveHandler>();
}

ForegroundTaskHandler* foregroundTaskHandler() {
    return handlerSlot().get();
}

} // namespace qv
