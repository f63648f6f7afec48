#pragma once

#include <QCoroTask>
#include <functional>

namespace qv {

class ProviderContainer;

// Completes once the settings have resolved the service address, which the drop-downs wait for
// before their first request. Tests give one of their own.
using EmServiceReady = std::function<QCoro::Task<>()>;

// Waits for GeneralSettings::getDAServiceURL of the container's settings holder, watched meanwhile.
EmServiceReady settingsServiceReady(ProviderContainer& container);

} // namespace qv
