#include "core/idle/idle_service.h"

namespace qv {

IdleService& IdleService::instance() {
    static IdleService service;
    return service;
}

IdleService::IdleService()
    : lastInteraction_(DateTime::now()) {}

void IdleService::registerInteraction() {
    lastInteraction_ = DateTime::now();
    _restartTimer();
}

void IdleService::_restartTimer() {
    // Stages would be scheduled from the last interaction; the client configures none, so nothing
    // is waited for.
}

} // namespace qv
