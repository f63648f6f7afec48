/* The C interface between the host (the runner) and a native plug-in library.
 *
 * The host hands the plug-in's registration function a registrar handle. The handle carries the
 * host's table of functions; everything else behind it is the host's own. Messages are opaque byte
 * buffers: the host copies every buffer it is given before the call returns, so nothing is shared by
 * pointer across the boundary.
 *
 * Threads: the host delivers messages on one thread of its choice, one at a time; a reply may be
 * sent from any thread, exactly once per message.
 */
#ifndef VISTREL_PLUGIN_API_H
#define VISTREL_PLUGIN_API_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct VistrelMessenger VistrelMessenger; /* opaque */
typedef struct VistrelReply VistrelReply;         /* opaque, valid until its reply is sent */

/* Receives one message on a channel. `reply` must be answered exactly once with send_reply; an empty
 * reply means "not implemented". */
typedef void (*VistrelMessageHandler)(VistrelMessenger* messenger, const uint8_t* message, size_t size,
                                      VistrelReply* reply, void* user_data);

/* Called once when the registrar goes away, on the thread that delivers messages. */
typedef void (*VistrelRegistrarDestroyed)(void* user_data);

typedef struct VistrelRegistrar VistrelRegistrar;

typedef struct VistrelHostApi {
    /* sizeof(VistrelHostApi) as the host was built, so the table can grow at its end. */
    size_t struct_size;
    VistrelMessenger* (*messenger)(VistrelRegistrar* registrar);
    /* Sets (or, with a null handler, removes) the handler of a channel. */
    void (*set_message_handler)(VistrelMessenger* messenger, const char* channel,
                                VistrelMessageHandler handler, void* user_data);
    /* Answers a message; data may be null when size is 0. */
    void (*send_reply)(VistrelMessenger* messenger, VistrelReply* reply, const uint8_t* data, size_t size);
    /* Adds a callback run once when the registrar is destroyed, after message delivery has stopped. */
    void (*add_destroyed_callback)(VistrelRegistrar* registrar, VistrelRegistrarDestroyed callback,
                                   void* user_data);
} VistrelHostApi;

/* The registrar handle. Plug-ins use `api` only; `host` belongs to the host. */
struct VistrelRegistrar {
    const VistrelHostApi* api;
    void* host;
};

/* The registration function a plug-in library exports. */
typedef void (*VistrelPluginRegisterFunction)(VistrelRegistrar* registrar);

#define VISTREL_PLUGIN_REGISTER_SYMBOL "VistrelPluginRegisterWithRegistrar"

#ifdef __cplusplus
}
#endif

#endif /* VISTREL_PLUGIN_API_H */
