/*
 * Names the stored procedures behind the room interface and declares the overrides that run them.
 * Callers can work through the interface type and need the class itself only to create it or to
 * read a procedure name.
 */
#pragma once

#include "features/equipment_maintenance/data/iem_room_service.h"

namespace qv {

// Runs its procedures through CCommon::sendGenericAPIRequest. Holds no state.
class EmRoomService : public IemRoomService {
public:
    // The dropdown and the list are separate procedures, so changing the rows of one does not
    // change the other.
    static inline const QString kDropdownProcedure = QStringLiteral("dbo.sp_mb_em_room_dropdown_select");
    static inline const QString kInsertProcedure = QStringLiteral("dbo.sp_em_Room_Insert");
    static inline const QString kUpdateProcedure = QStringLiteral("dbo.sp_em_Room_Update");
    // Used by emRoomSelect, the one method here whose name differs from its constant's wording.
    static inline const QString kByIdProcedure = QStringLiteral("dbo.sp_em_Room_byID_Select");
    static inline const QString kListProcedure = QStringLiteral("dbo.sp_em_Room_List_Select");
    static inline const QString kDeleteProcedure = QStringLiteral("dbo.sp_em_Room_Delete");

    QCoro::Task<ApiResult> getEMRoomDropdown(QString json) override;
    QCoro::Task<ApiResult> emRoomInsert(QString json) override;
    QCoro::Task<ApiResult> emRoomUpdate(QString json) override;
    QCoro::Task<ApiResult> emRoomSelect(QString json) override;
    QCoro::Task<ApiResult> getEMRoomListSelect(QString json) override;
    QCoro::Task<ApiResult> emRoomDelete(QString json) override;
};

} // namespace qv
