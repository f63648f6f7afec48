#include "vistrel/plugin/vistrel_plugin_c_api.h"

#include "vistrel/host/plugin_registrar_manager.h"
#include "vistrel/plugin/vistrel_plugin.h"

void VistrelPluginRegisterWithRegistrar(VistrelRegistrar* registrar) {
    // Nothing may unwind into the host's C code; a failed registration leaves the channel unhandled.
    try {
        vistrel::VistrelPlugin::RegisterWithRegistrar(
            vistrel::PluginRegistrarManager::GetInstance().GetRegistrar(registrar));
    } catch (...) {
    }
}
