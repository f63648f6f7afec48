#pragma once

#include "core/state/async_notifier.h"
#include "core/state/provider.h"
#include "features/equipment_maintenance/model/em_pm_schedule_model.h"

#include <QList>

namespace qv {

// Every schedule, for the weekly work-order generator.
// A refused reply gives an empty list; a reply or row that does not read makes the value an error.
class PmScheduleAllList : public AsyncNotifier<QList<EmPMScheduleModel>> {
public:
    PmScheduleAllList() = default;

protected:
    QCoro::Task<QList<EmPMScheduleModel>> build() override;
};

inline const Provider<PmScheduleAllList> pmScheduleAllListProvider{
    "pmScheduleAllListProvider", [](ProviderContainer&) { return std::make_shared<PmScheduleAllList>(); },
    Lifetime::AutoDispose};

} // namespace qv
