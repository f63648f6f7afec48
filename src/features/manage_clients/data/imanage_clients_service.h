#pragma once

#include "core/models/api_result.h"

#include <QCoroTask>
#include <QString>

namespace qv {

// The back-end calls of the client register, one stored procedure each; each takes the JSON text to
// post and returns the poster's result unchanged.
class IManageClientsService {
public:
    virtual ~IManageClientsService() = default;

    virtual QCoro::Task<ApiResult> clientListSelect(QString json) = 0;
    virtual QCoro::Task<ApiResult> clientSave(QString json) = 0;
    virtual QCoro::Task<ApiResult> clientDelete(QString json) = 0;
};

} // namespace qv
