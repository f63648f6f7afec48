#pragma once

#include "core/models/api_result.h"

#include <QCoroTask>
#include <QString>

namespace qv {

// The work-order procedures, one each. Each takes the JSON text its caller built and sends it unchanged;
// every outcome, transport failures included, is an ApiResult.
class IEMWorkOrderService {
public:
    virtual ~IEMWorkOrderService() = default;

    virtual QCoro::Task<ApiResult> workOrderListSelect(QString json) = 0;
    virtual QCoro::Task<ApiResult> workOrderInsert(QString json) = 0;
    virtual QCoro::Task<ApiResult> workOrderUpdate(QString json) = 0;
    virtual QCoro::Task<ApiResult> workOrderDelete(QString json) = 0;
};

} // namespace qv
