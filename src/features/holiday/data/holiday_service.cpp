/*
 * Forwards a stored procedure name and JSON text to the generic API request and hands its
 * ApiResult back unchanged; the list call takes no input, so it sends an empty object.
 */
#include "features/holiday/data/holiday_service.h"

#include "core/utils/ccommon.h"

namespace qv {

QCoro::Task<ApiResult> HolidayService::holidayListSelect() {
    co_return co_await CCommon::sendGenericAPIRequest(kListProcedure, QStringLiteral("{}"));
}

QCoro::Task<ApiResult> HolidayService::holidayInsert(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kInsertProcedure, std::move(json));
}

QCoro::Task<ApiResult> HolidayService::holidayDelete(QString json) {
    co_return co_await CCommon::sendGenericAPIRequest(kDeleteProcedure, std::move(json));
}

} // namespace qv
