/*
 * Pairs each call of the client service interface with the name of the stored procedure that it
 * runs.
 */
#pragma once

#include "features/manage_clients/data/imanage_clients_service.h"

namespace qv {

// Runs the client procedures through CCommon::sendGenericAPIRequest. Holds no state.
class ManageClientsService : public IManageClientsService {
public:
    // Being inline, these strings have one definition shared by all sources that include the
    // header.
    static inline const QString kListProcedure = QStringLiteral("dbo.sp_mb_ruk_clients_list_select");
    static inline const QString kSaveProcedure = QStringLiteral("dbo.sp_mb_ruk_clients_save");
    static inline const QString kDeleteProcedure = QStringLiteral("dbo.sp_mb_ruk_clients_delete");

    QCoro::Task<ApiResult> clientListSelect(QString json) override;
    QCoro::Task<ApiResult> clientSave(QString json) override;
    QCoro::Task<ApiResult> clientDelete(QString json) override;
};

} // namespace qv
