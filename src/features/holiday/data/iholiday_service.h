#pragma once

#include "core/models/api_result.h"

#include <QCoroTask>
#include <QString>

namespace qv {

// The back-end calls of the holiday calendar, one stored procedure each. Every outcome is an
// ApiResult; transport failures come back as status-0 results.
class IHolidayService {
public:
    virtual ~IHolidayService() = default;

    virtual QCoro::Task<ApiResult> holidayListSelect() = 0;
    // `json`: the new-holiday payload, sent as it is.
    virtual QCoro::Task<ApiResult> holidayInsert(QString json) = 0;
    // `json`: {"id": <id>}.
    virtual QCoro::Task<ApiResult> holidayDelete(QString json) = 0;
};

} // namespace qv
