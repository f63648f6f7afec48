#pragma once

#include "core/state/async_notifier.h"
#include "core/state/family.h"
#include "core/state/provider.h"
#include "features/equipment_maintenance/model/em_pm_schedule_model.h"

#include <QList>

namespace qv {

// The schedules of one location, for its detail panel. The back end has no location filter, so every row is
// fetched and filtered here. A refused reply gives an empty list; a reply or row that does not read makes the
// value an error.
class PmScheduleByLocation : public AsyncNotifier<QList<EmPMScheduleModel>> {
public:
    explicit PmScheduleByLocation(qint64 id);

protected:
    QCoro::Task<QList<EmPMScheduleModel>> build() override;

private:
    qint64 id_;
};

// One member per location id; all watchers of an id share one fetch, which ends with the last of them.
inline const Family<PmScheduleByLocation, qint64> pmScheduleByLocationProvider{
    "pmScheduleByLocationProvider",
    [](ProviderContainer&, const qint64& id) { return std::make_shared<PmScheduleByLocation>(id); },
    Lifetime::AutoDispose};

} // namespace qv
