/*
 * Ties each PM schedule operation of the interface to the stored procedure it runs.
 */
#pragma once

#include "features/equipment_maintenance/data/iem_pm_schedule_service.h"

namespace qv {

// Runs its procedures through CCommon::sendGenericAPIRequest. Holds no state.
class EmPMScheduleService : public IEmPMScheduleService {
public:
    // The names are sent as written, so renaming a procedure in the database needs the same change
    // here.
    static inline const QString kListProcedure = QStringLiteral("dbo.sp_mb_em_pm_schedule_list_select");
    static inline const QString kInsertProcedure = QStringLiteral("sp_mb_em_pm_schedule_insert");
    static inline const QString kUpdateProcedure = QStringLiteral("dbo.sp_mb_em_pm_schedule_update");
    static inline const QString kDeleteProcedure = QStringLiteral("dbo.sp_mb_em_pm_schedule_delete");

    // The json parameter is a value because the task can outlast the expression that called it.
    QCoro::Task<ApiResult> pmScheduleListSelect(QString json) override;
    QCoro::Task<ApiResult> pmScheduleInsert(QString json) override;
    QCoro::Task<ApiResult> pmScheduleUpdate(QString json) override;
    QCoro::Task<ApiResult> pmScheduleDelete(QString json) override;
};

} // namespace qv
