#ifndef VISTREL_PLUGIN_C_API_H
#define VISTREL_PLUGIN_C_API_H

#include "vistrel/host/vistrel_plugin_api.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Registers the imaging plug-in with the host's registrar. Called once, before any message. */
__attribute__((visibility("default"))) void VistrelPluginRegisterWithRegistrar(VistrelRegistrar* registrar);

#ifdef __cplusplus
}
#endif

#endif /* VISTREL_PLUGIN_C_API_H */
