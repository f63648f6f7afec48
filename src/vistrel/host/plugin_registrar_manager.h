#pragma once

#include "vistrel/host/plugin_registrar.h"
#include "vistrel/host/vistrel_plugin_api.h"

#include <map>
#include <memory>
#include <mutex>

namespace vistrel {

// Keeps one PluginRegistrar per host handle and destroys it when the host destroys the handle.
class PluginRegistrarManager {
public:
    static PluginRegistrarManager& GetInstance();

    // The wrapper of the handle, created at the first request.
    PluginRegistrar* GetRegistrar(VistrelRegistrar* registrar);

private:
    PluginRegistrarManager() = default;
    static void OnRegistrarDestroyed(void* registrar);

    std::mutex mutex_;
    std::map<VistrelRegistrar*, std::unique_ptr<PluginRegistrar>> registrars_;
};

} // namespace vistrel
