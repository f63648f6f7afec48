#pragma once

namespace vistrel {

// The base of every plug-in object; the registrar owns its plug-ins and destroys them with itself.
class Plugin {
public:
    virtual ~Plugin() = default;

protected:
    Plugin() = default;
    Plugin(const Plugin&) = delete;
    Plugin& operator=(const Plugin&) = delete;
};

} // namespace vistrel
