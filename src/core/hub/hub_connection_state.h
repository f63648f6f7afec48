/*
 * Lists the four states of a hub connection, which starts out Disconnected.
 */
#pragma once

namespace qv {

enum class HubConnectionState { Disconnected, Connecting, Connected, Reconnecting };

} // namespace qv
