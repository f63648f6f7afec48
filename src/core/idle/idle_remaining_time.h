#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "core/time/timer.h"

#include <QString>
#include <chrono>
#include <optional>

namespace qv {

// Once a second, the time left before the idle detector fires as "mm:ss" (minutes not capped at 59,
// so two hours read "120:00"). No text until the first tick, one second after creation.
class IdleRemainingTime : public Notifier<std::optional<QString>> {
public:
    IdleRemainingTime();

    // Reads the detector now; the timer calls it every kTick.
    void tick();

    static QString format(std::chrono::milliseconds remaining);

    static constexpr std::chrono::seconds kTick{1};

private:
    CallbackTimer ticker_;
};

inline const Provider<IdleRemainingTime> idleRemainingTimeProvider{
    "idleRemainingTimeProvider", [](ProviderContainer&) { return std::make_shared<IdleRemainingTime>(); },
    Lifetime::KeepAlive};

} // namespace qv
