#pragma once

namespace vistrel {

// The exported function of one of the plug-in's engine modules, loaded from the plug-in's own
// folder at the first call for that module; null when the module is missing or does not load
// (printed once). Call on the plug-in thread.
void* EngineModuleEntry(const char* module, const char* entry);

} // namespace vistrel
