#pragma once

#include "core/models/api_result.h"

#include <QCoroTask>
#include <QString>

namespace qv {

// The PM schedule procedures, one each. Each takes the JSON text its caller built and sends it unchanged;
// every outcome, transport failures included, is an ApiResult.
class IEmPMScheduleService {
public:
    virtual ~IEmPMScheduleService() = default;

    virtual QCoro::Task<ApiResult> pmScheduleListSelect(QString json) = 0;
    virtual QCoro::Task<ApiResult> pmScheduleInsert(QString json) = 0;
    virtual QCoro::Task<ApiResult> pmScheduleUpdate(QString json) = 0;
    virtual QCoro::Task<ApiResult> pmScheduleDelete(QString json) = 0;
};

} // namespace qv
