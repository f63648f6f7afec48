/*
 * Pairs the calendar's three calls with the procedure names they run; the names are public
 * constants, so code outside the class can refer to the same text instead of repeating it.
 */
#pragma once

#include "features/holiday/data/iholiday_service.h"

namespace qv {

// Runs the calendar's stored procedures through CCommon::sendGenericAPIRequest. Holds no state.
class HolidayService : public IHolidayService {
public:
    static inline const QString kListProcedure = QStringLiteral("dbo.sp_holiday_list");
    static inline const QString kInsertProcedure = QStringLiteral("dbo.sp_holiday_insert");
    static inline const QString kDeleteProcedure = QStringLiteral("dbo.sp_holiday_delete");

    QCoro::Task<ApiResult> holidayListSelect() override;
    QCoro::Task<ApiResult> holidayInsert(QString json) override;
    QCoro::Task<ApiResult> holidayDelete(QString json) override;
};

} // namespace qv
