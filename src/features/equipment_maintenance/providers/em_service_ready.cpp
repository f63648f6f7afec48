/*
 * Makes a wait whose every call watches the settings holder until its service address request
 * ends.
 */
#include "features/equipment_maintenance/providers/em_service_ready.h"

#include "core/settings/general_settings.h"
#include "core/state/provider_container.h"
#include "core/state/watch.h"

namespace qv {

namespace {

QCoro::Task<> awaitServiceUrl(ProviderContainer* container) {
    Watch<GeneralSettings> settings(*container, generalSettingsProvider);
    co_await settings->getDAServiceURL();
}

} // namespace

EmServiceReady settingsServiceReady(ProviderContainer& container) {
    // The function keeps only a pointer, so the container must outlive it.
    ProviderContainer* c = &container;
    return [c] { return awaitServiceUrl(c); };
}

} // namespace qv
