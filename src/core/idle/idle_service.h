#pragma once

#include "core/time/date_time.h"

#include <QList>

namespace qv {

// What the idle service could publish and the stages it could count through. The client configures
// neither, so both are empty.
struct IdleEvent {};
struct IdleStage {};

// The process-wide record of the last registered interaction, which sign-in and the appearance panel
// notify. Without stages, the recorded time is all it keeps.
class IdleService {
public:
    // Created on first use.
    static IdleService& instance();

    // Records now (the app's clock) as the last interaction.
    void registerInteraction();

    const DateTime& lastInteraction() const { return lastInteraction_; }
    const QList<IdleStage>& stages() const { return stages_; }

private:
    IdleService();
    void _restartTimer();

    DateTime lastInteraction_;
    QList<IdleStage> stages_;
};

} // namespace qv
