/*
 * Names the stored procedures behind the location interface and declares the overrides that run
 * them. A new operation needs a constant here, a method in the interface and a forwarding body in
 * the source file.
 */
#pragma once

#include "features/equipment_maintenance/data/iem_location_service.h"

namespace qv {

// Runs its procedures through CCommon::sendGenericAPIRequest. Holds no state.
class EmLocationService : public IemLocationService {
public:
    // This name follows another pattern than the five below, so the names are written out in full
    // and cannot be built from a shared prefix.
    static inline const QString kDropdownProcedure = QStringLiteral("dbo.sp_mb_em_location_dropdown_select");
    static inline const QString kInsertProcedure = QStringLiteral("dbo.sp_em_Location_Insert");
    static inline const QString kUpdateProcedure = QStringLiteral("dbo.sp_em_Location_Update");
    static inline const QString kByIdProcedure = QStringLiteral("dbo.sp_em_Location_byID_Select");
    static inline const QString kListProcedure = QStringLiteral("dbo.sp_em_Location_List_Select");
    static inline const QString kDeleteProcedure = QStringLiteral("dbo.sp_em_Location_Delete");

    // The override keyword makes the compiler reject a signature that drifts from the interface.
    QCoro::Task<ApiResult> getEMLocationDropdown(QString json) override;
    QCoro::Task<ApiResult> emLocationInsert(QString json) override;
    QCoro::Task<ApiResult> emLocationUpdate(QString json) override;
    QCoro::Task<ApiResult> emLocationByIDSelect(QString json) override;
    QCoro::Task<ApiResult> getEMLocationListSelect(QString json) override;
    QCoro::Task<ApiResult> emLocationDelete(QString json) override;
};

} // namespace qv
