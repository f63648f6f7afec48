#pragma once

#include "core/models/api_result.h"

#include <QCoroTask>
#include <QString>

namespace qv {

// The room procedures, one each. Each takes the JSON text its caller built and sends it unchanged; every
// outcome, transport failures included, is an ApiResult.
class IemRoomService {
public:
    virtual ~IemRoomService() = default;

    virtual QCoro::Task<ApiResult> getEMRoomDropdown(QString json) = 0;
    virtual QCoro::Task<ApiResult> emRoomInsert(QString json) = 0;
    virtual QCoro::Task<ApiResult> emRoomUpdate(QString json) = 0;
    virtual QCoro::Task<ApiResult> emRoomSelect(QString json) = 0;
    virtual QCoro::Task<ApiResult> getEMRoomListSelect(QString json) = 0;
    virtual QCoro::Task<ApiResult> emRoomDelete(QString json) = 0;
};

} // namespace qv
