/*
 * Compares TZ and the steady clock with what the last expiry stored; a false answer leaves the
 * stored start untouched, so repeated calls cannot prolong the second.
 */
#include "core/time/local_zone_memo.h"

#include <cstdlib>

namespace qv {

bool LocalZoneMemo::expired() {
    const auto now = std::chrono::steady_clock::now();
    const char* zone = std::getenv("TZ");
    const bool zoneChanged = (zone != nullptr) != hasZone_ || (zone != nullptr && zone_ != zone);
    if (started_ && !zoneChanged && now - since_ <= std::chrono::seconds(1)) {
        return false;
    }
    started_ = true;
    hasZone_ = zone != nullptr;
    zone_ = zone ? zone : "";
    since_ = now;
    return true;
}

} // namespace qv
