#include "vistrel/host/plugin_registrar.h"

namespace vistrel {

PluginRegistrar::PluginRegistrar(VistrelRegistrar* registrar)
    : messenger_(registrar->api, registrar->api->messenger(registrar)) {}

PluginRegistrar::~PluginRegistrar() {
    // Newest first, the reverse of how they were added.
    while (!plugins_.empty()) {
        plugins_.pop_back();
    }
}

void PluginRegistrar::AddPlugin(std::unique_ptr<Plugin> plugin) {
    plugins_.push_back(std::move(plugin));
}

} // namespace vistrel
