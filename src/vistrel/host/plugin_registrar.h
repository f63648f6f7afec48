#pragma once

#include "vistrel/host/binary_messenger.h"
#include "vistrel/host/plugin.h"
#include "vistrel/host/vistrel_plugin_api.h"

#include <memory>
#include <vector>

namespace vistrel {

// The C++ face of one host registrar handle. It owns the plug-ins added to it and destroys them,
// before its messenger, when it goes.
class PluginRegistrar {
public:
    explicit PluginRegistrar(VistrelRegistrar* registrar);
    PluginRegistrar(const PluginRegistrar&) = delete;
    PluginRegistrar& operator=(const PluginRegistrar&) = delete;
    ~PluginRegistrar();

    BinaryMessenger* messenger() { return &messenger_; }
    void AddPlugin(std::unique_ptr<Plugin> plugin);

private:
    BinaryMessenger messenger_;
    std::vector<std::unique_ptr<Plugin>> plugins_;
};

} // namespace vistrel
