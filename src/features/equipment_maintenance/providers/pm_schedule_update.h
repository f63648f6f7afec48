#pragma once

#include "core/models/api_result.h"
#include "core/state/notifier_base.h"
#include "core/state/provider.h"
#include "features/equipment_maintenance/model/em_pm_schedule_model.h"

#include <QCoroTask>

namespace qv {

// Updates schedules for the edit screen; holds nothing between calls.
class PmScheduleUpdate : public NotifierBase {
public:
    PmScheduleUpdate() = default;

    // The reply's result; anything thrown becomes status 0 "EX-9999" with its text.
    QCoro::Task<BaseResult> update(EmPMScheduleModel schedule);
};

inline const Provider<PmScheduleUpdate> pmScheduleUpdateProvider{
    "pmScheduleUpdateProvider", [](ProviderContainer&) { return std::make_shared<PmScheduleUpdate>(); },
    Lifetime::AutoDispose};

} // namespace qv
