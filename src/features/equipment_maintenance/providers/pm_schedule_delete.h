#pragma once

#include "core/models/api_result.h"
#include "core/state/notifier_base.h"
#include "core/state/provider.h"
#include "features/equipment_maintenance/model/em_pm_schedule_model.h"

#include <QCoroTask>

namespace qv {

// Deletes schedules for the schedule view; holds nothing between calls.
class PmScheduleDelete : public NotifierBase {
public:
    PmScheduleDelete() = default;

    // Sends {"id": id}; the reply's result; anything thrown becomes status 0 "EX-9999" with its text.
    QCoro::Task<BaseResult> deleteSchedule(qint64 id);
};

inline const Provider<PmScheduleDelete> pmScheduleDeleteProvider{
    "pmScheduleDeleteProvider", [](ProviderContainer&) { return std::make_shared<PmScheduleDelete>(); },
    Lifetime::AutoDispose};

} // namespace qv
