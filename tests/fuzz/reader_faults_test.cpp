// The faults the fuzzing found, one case each.
#include "core/json/json.h"
#include "features/order_fulfillment/model/b_r_cooler_model.h"
#include "features/order_fulfillment/model/week_summary_calendar_totals_model.h"

#include <gtest/gtest.h>
#include <limits>

namespace qv {
namespace {

// A number under CalendarDate is taken as milliseconds and kept as microseconds, so it grows a
// thousandfold. The last case sits just past the edge: max / 999 is about 9.2326e15, and times
// 1000 that exceeds the 9.2234e18 a qint64 holds. The third, 2^63, is one more than qint64's
// maximum before any multiplying.
TEST(ReaderFaults, MillisecondsThatDoNotFitAsMicrosecondsAreNoCalendarDate) {
    const ordered_json cases[] = {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::min(),
                                  std::uint64_t{1} << 63, std::numeric_limits<qint64>::max() / 999};
    for (const ordered_json& ms : cases) {
        SCOPED_TRACE(json::writeCompact(ms));
        try {
            WeekSummaryCalendarTotalsModel::fromMap({{"ID", 1}, {"CalendarDate", ms}, {"TotalOrders", 2}});
            ADD_FAILURE() << "read";
        } catch (const JsonReadError& e) {
            EXPECT_EQ(e.key(), "CalendarDate");
        }
    }
    // One day in milliseconds still fits once multiplied by 1000. The row has no ID and no
    // TotalOrders, and reads all the same.
    const auto day = WeekSummaryCalendarTotalsModel::fromMap({{"CalendarDate", 86'400'000}});
    EXPECT_EQ(day.calendarDate.microsecondsSinceEpoch(), 86'400'000'000);
}

TEST(ReaderFaults, ADayTotalsReplyThatIsNoListNamesTheRecord) {
    // An object in place of the list leaves no key to blame, so the error carries the record's
    // name instead.
    try {
        WeekSummaryCalendarTotalsModel::fromJsonList(ordered_json::object());
        ADD_FAILURE() << "read";
    } catch (const JsonReadError& e) {
        EXPECT_EQ(e.key(), "WeekSummaryCalendarTotalsModel");
    }
}

TEST(ReaderFaults, ATextOfInvalidUtf8InsideAListReadsAsItsJson) {
    // The byte 0xFF occurs in no valid UTF-8 text. The list is kept as its compact JSON text, with
    // U+FFFD (EF BF BD) where that byte stood.
    const BRCoolerModel row = BRCoolerModel::fromJson({{"ID", 1}, {"PartCode", {std::string("S\xff")}}});
    EXPECT_EQ(row.partCode, QString::fromUtf8("[\"S\xEF\xBF\xBD\"]"));
}

TEST(ReaderFaults, ATextNestedThousandsDeepDoesNotRead) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_THROW(json::parse(nested(10000)), JsonReadError);
    // The refusal must also hold inside an object with a further key after the nested value. With
    // 512 levels accepted below, the limit lies between the two depths.
    EXPECT_THROW(json::parse("{\"a\":" + nested(600) + ",\"b\":1}"), JsonReadError);
    EXPECT_TRUE(json::parse(nested(512)).is_array());
    // Brackets inside texts are no nesting.
    EXPECT_EQ(json::parse("[\"" + std::string(10000, '[') + "\\\"\"]").at(0).get<std::string>().size(),
              10001u);
}

} // namespace
} // namespace qv
