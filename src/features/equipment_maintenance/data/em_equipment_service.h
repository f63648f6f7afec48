/*
 * Binds the equipment interface to its stored procedures: each override pairs with one of the name
 * constants, and the request itself is made in the source file.
 */
#pragma once

#include "features/equipment_maintenance/data/iem_equipment_service.h"

namespace qv {

// Runs the equipment procedures through CCommon::sendGenericAPIRequest. Holds no state: callers make
// one where they need it.
class EMEquipmentService : public IEMEquipmentService {
public:
    // Being inline, these constants are defined here once for the whole program, however many
    // files include the header.
    static inline const QString kListProcedure = QStringLiteral("dbo.sp_em_Equipment_List_Select");
    static inline const QString kByIdProcedure = QStringLiteral("dbo.sp_em_Equipment_Select");
    static inline const QString kInsertProcedure = QStringLiteral("dbo.sp_em_Equipment_Insert");
    static inline const QString kUpdateProcedure = QStringLiteral("dbo.sp_em_Equipment_Update");
    static inline const QString kDeleteProcedure = QStringLiteral("dbo.sp_em_Equipment_Delete");

    // A QCoro::Task starts running when the method is called, not when it is awaited, so calling
    // one of these and dropping the task can still have an effect.
    QCoro::Task<ApiResult> equipmentListMainSelect(QString json) override;
    QCoro::Task<ApiResult> equipmentByIDSelect(QString json) override;
    QCoro::Task<ApiResult> equipmentAdd(QString json) override;
    QCoro::Task<ApiResult> equipmentUpdate(QString json) override;
    QCoro::Task<ApiResult> equipmentDelete(QString json) override;
};

} // namespace qv
