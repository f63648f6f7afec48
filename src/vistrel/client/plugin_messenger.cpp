/*
 * Keeps a process-wide, non-owning messenger pointer; whoever sets it must reset it before that
 * messenger is destroyed.
 */
#include "vistrel/client/plugin_messenger.h"

#include <atomic>

namespace qv {

namespace {
std::atomic<PluginMessenger*> g_defaultMessenger{nullptr};
} // namespace

PluginMessenger* defaultPluginMessenger() {
    return g_defaultMessenger.load();
}

void setDefaultPluginMessenger(PluginMessenger* messenger) {
    g_defaultMessenger.store(messenger);
}

} // namespace qv
