// The maintenance records and rules on the UI thread: the weekly generator works out a year of weeks for
// every schedule, and the work-order list reads and writes a large reply. Compare with a 16 ms frame.

#include "core/json/json.h"
#include "core/models/model_json.h"
#include "core/network/https_api_gateway.h"
#include "core/paging/paginated_list_notifier.h"
#include "core/platform/freed_memory.h"
#include "features/equipment_maintenance/model/em_work_order_model.h"
#include "features/equipment_maintenance/utils/pm_schedule_helper.h"
#include "maintenance_bench_schedules.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace qv;

using bench::fiveBlocks;
using bench::holidays;
using bench::mixedSchedule;
using bench::workOrder;

void BM_OccurrencesInWeek1000Schedules52Weeks(benchmark::State& state) {
    QList<EmPMScheduleModel> schedules;
    for (int i = 0; i < 1000; ++i) {
        schedules.append(mixedSchedule(i));
    }
    const auto closed = holidays();
    const DateTime firstMonday = DateTime::fromParts(2025, 1, 6);
    qint64 days = 0;
    for (auto _ : state) {
        days = 0;
        for (int week = 0; week < 52; ++week) {
            const DateTime at = firstMonday.addDays(7 * week);
            for (const auto& s : schedules) {
                days += PmScheduleHelper::occurrencesInWeek(s, at, closed).size();
            }
        }
        benchmark::DoNotOptimize(days);
    }
    state.counters["days"] = static_cast<double>(days);
}
BENCHMARK(BM_OccurrencesInWeek1000Schedules52Weeks)->Unit(benchmark::kMillisecond);

std::string replyText() {
    const auto blocks = fiveBlocks();
    ordered_json rows = ordered_json::array();
    for (int i = 0; i < 10000; ++i) {
        rows.push_back(workOrder(i, blocks).toJson());
    }
    return json::writeCompact(rows);
}

void BM_ReadWorkOrderReply10000(benchmark::State& state) {
    const std::string text = replyText();
    for (auto _ : state) {
        const auto orders = model_json::readList<EMWorkOrderModel>(json::parse(std::string_view(text)), "rows");
        benchmark::DoNotOptimize(orders.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["reply_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadWorkOrderReply10000)->Unit(benchmark::kMillisecond);

// The reply's JSON alone, without the records: what reading them adds is the difference.
void BM_ParseWorkOrderReply10000(benchmark::State& state) {
    const std::string text = replyText();
    for (auto _ : state) {
        const ordered_json rows = json::parse(std::string_view(text));
        benchmark::DoNotOptimize(rows.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_ParseWorkOrderReply10000)->Unit(benchmark::kMillisecond);

// The whole body of the reply as the back end sends it: the envelope, the rows the JSON text of its payload.
// As the gateway joins it from the pieces it arrived in, with room after its end.
QByteArray replyBody(const std::string& rows) {
    const ApiResult reply = ApiResult::empty().copyWith({.apiResponse = QByteArray::fromStdString(rows)});
    const std::string text = json::writeCompact(reply.toJson());
    QByteArray body;
    body.reserve(qsizetype(text.size()) + json::kReadPadding);
    body.append(text.data(), qsizetype(text.size()));
    return body;
}

// The reply as the app reads it, from the body to the records: the gateway's reading of the envelope,
// then the paged list's reading of the rows in its payload.
// The records are freed outside the timing: the app frees them on a worker once their list has gone.
void BM_WorkOrderReplyAsTheAppReadsIt(benchmark::State& state) {
    const QByteArray body = replyBody(replyText());
    qsizetype read = 0;
    for (auto _ : state) {
        ApiResult reply = HttpsApiGateway::readReply(body);
        QList<EMWorkOrderModel> orders =
            PaginatedListNotifier<EMWorkOrderModel>::rowsIn(std::move(reply.apiResponse), std::nullopt);
        read = orders.size();
        benchmark::DoNotOptimize(orders.constData());
        state.PauseTiming();
        orders = {};
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
    state.counters["body_bytes"] = static_cast<double>(body.size());
    if (read != 10000) {
        state.SkipWithError("not every row was read");
    }
}
BENCHMARK(BM_WorkOrderReplyAsTheAppReadsIt)->Unit(benchmark::kMillisecond);

// The gateway's part of it alone: the envelope read, its payload taken out.
void BM_WorkOrderReplyEnvelope(benchmark::State& state) {
    const QByteArray body = replyBody(replyText());
    for (auto _ : state) {
        const ApiResult reply = HttpsApiGateway::readReply(body);
        benchmark::DoNotOptimize(reply.apiResponse.constData());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
}
BENCHMARK(BM_WorkOrderReplyEnvelope)->Unit(benchmark::kMillisecond);

void BM_WriteWorkOrders10000(benchmark::State& state) {
    const auto orders = model_json::readList<EMWorkOrderModel>(json::parse(replyText()), "rows");
    for (auto _ : state) {
        const std::string text = json::writeCompact(model_json::writeList(orders));
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_WriteWorkOrders10000)->Unit(benchmark::kMillisecond);

} // namespace

// The allocator set up as the client's main sets it up, which the reading of large replies depends on.
int main(int argc, char** argv) {
    qv::boundAllocatorPools();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
