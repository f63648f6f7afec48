#pragma once

#include "core/models/api_result.h"

#include <QCoroTask>
#include <QString>

namespace qv {

// The location procedures, one each. Each takes the JSON text its caller built and sends it unchanged;
// every outcome, transport failures included, is an ApiResult.
class IemLocationService {
public:
    virtual ~IemLocationService() = default;

    virtual QCoro::Task<ApiResult> getEMLocationDropdown(QString json) = 0;
    virtual QCoro::Task<ApiResult> emLocationInsert(QString json) = 0;
    virtual QCoro::Task<ApiResult> emLocationUpdate(QString json) = 0;
    virtual QCoro::Task<ApiResult> emLocationByIDSelect(QString json) = 0;
    virtual QCoro::Task<ApiResult> getEMLocationListSelect(QString json) = 0;
    virtual QCoro::Task<ApiResult> emLocationDelete(QString json) = 0;
};

} // namespace qv
