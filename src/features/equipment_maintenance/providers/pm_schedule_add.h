#pragma once

#include "core/models/api_result.h"
#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/equipment_maintenance/model/em_pm_schedule_model.h"

#include <QCoroTask>

namespace qv {

// Inserts schedules for the add screen; its own record stays the empty one.
class PmScheduleAdd : public Notifier<EmPMScheduleModel> {
public:
    PmScheduleAdd()
        : Notifier<EmPMScheduleModel>(EmPMScheduleModel::empty()) {}

    // The reply as it came; anything thrown becomes status 0 "EX-9999" with its text and nothing else.
    QCoro::Task<ApiResult> save(EmPMScheduleModel schedule);
};

inline const Provider<PmScheduleAdd> pmScheduleAddProvider{
    "pmScheduleAddProvider", [](ProviderContainer&) { return std::make_shared<PmScheduleAdd>(); },
    Lifetime::AutoDispose};

} // namespace qv
