/*
 * Maps host registrar handles to their C++ wrappers under one mutex, from the first request until
 * the host's destroyed callback.
 */
#include "vistrel/host/plugin_registrar_manager.h"

namespace vistrel {

PluginRegistrarManager& PluginRegistrarManager::GetInstance() {
    static PluginRegistrarManager instance;
    return instance;
}

PluginRegistrar* PluginRegistrarManager::GetRegistrar(VistrelRegistrar* registrar) {
    std::lock_guard lock(mutex_);
    auto& slot = registrars_[registrar];
    // A new map entry starts out null, so this is true at the first request for a handle.
    if (!slot) {
        slot = std::make_unique<PluginRegistrar>(registrar);
        registrar->api->add_destroyed_callback(registrar, &PluginRegistrarManager::OnRegistrarDestroyed,
                                               registrar);
    }
    return slot.get();
}

void PluginRegistrarManager::OnRegistrarDestroyed(void* registrar) {
    // Declared outside the block so that it outlives the lock guard.
    std::unique_ptr<PluginRegistrar> doomed;
    {
        auto& self = GetInstance();
        std::lock_guard lock(self.mutex_);
        auto it = self.registrars_.find(static_cast<VistrelRegistrar*>(registrar));
        if (it == self.registrars_.end()) {
            return;
        }
        doomed = std::move(it->second);
        // With the entry gone, a later request for the same handle value builds a fresh wrapper.
        self.registrars_.erase(it);
    }
    // Destroyed outside the lock: a plug-in's destructor may well reach the manager again.
}

} // namespace vistrel
