/*
 * Names the stages of the presence connection that the service reports.
 */
#pragma once

namespace qv {

enum class PresenceHubStatus { disconnected, connecting, connected, reconnecting };

} // namespace qv
