/*
 * Ties each work order operation of the interface to the stored procedure it runs.
 */
#pragma once

#include "features/equipment_maintenance/data/iem_work_order_service.h"

namespace qv {

// Runs its procedures through CCommon::sendGenericAPIRequest. Holds no state.
class EMWorkOrderService : public IEMWorkOrderService {
public:
    // The constants are public, so other code can refer to a procedure without repeating its text.
    static inline const QString kListProcedure = QStringLiteral("dbo.sp_mb_em_work_order_list_select");
    static inline const QString kInsertProcedure = QStringLiteral("dbo.sp_mb_em_work_order_insert");
    static inline const QString kUpdateProcedure = QStringLiteral("dbo.sp_mb_em_work_order_update");
    static inline const QString kDeleteProcedure = QStringLiteral("dbo.sp_mb_em_work_order_delete");

    // Each call is independent: the class keeps no members between calls, so several tasks from
    // one object share nothing in it.
    QCoro::Task<ApiResult> workOrderListSelect(QString json) override;
    QCoro::Task<ApiResult> workOrderInsert(QString json) override;
    QCoro::Task<ApiResult> workOrderUpdate(QString json) override;
    QCoro::Task<ApiResult> workOrderDelete(QString json) override;
};

} // namespace qv
