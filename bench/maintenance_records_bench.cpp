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
#include "process_memory.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace qv;

using bench::fiveBlocks;
using bench::holidays;
using bench::mixedSchedule;
using bench::workOrder;

std::string workOrderRows(int count);
QByteArray replyBody(const std::string& rows);

// What the window's thread keeps resident after it has read many replies under a megabyte, as it reads
// them (the envelope, then the rows, each list freed after it): the replies run from 1 to 350 work
// orders (2 KB to 800 KB). Its readers keep their room for the next text; a text past a megabyte would
// give it back. Registered first, so that the thread has read nothing before it ("kept_kB"; the
// process's resident size after a trim, against before the first read).
void BM_SmallRepliesKeptOnTheMainThread(benchmark::State& state) {
    const int counts[] = {1, 2, 5, 10, 20, 50, 100, 200, 350};
    std::vector<QByteArray> bodies;
    for (const int count : counts) {
        bodies.push_back(replyBody(workOrderRows(count)));
    }
    returnFreedMemory();
    const qint64 before = bench::statusKilobytes("VmRSS:");
    std::size_t read = 0;
    for (auto _ : state) {
        for (int reply = 0; reply < 1200; ++reply) {
            ApiResult result = HttpsApiGateway::readReply(bodies[std::size_t(reply) % bodies.size()]);
            read += std::size_t(
                PaginatedListNotifier<EMWorkOrderModel>::rowsIn(std::move(result.apiResponse), std::nullopt)
                    .size());
        }
    }
    returnFreedMemory();
    state.counters["kept_kB"] = double(bench::statusKilobytes("VmRSS:") - before);
    state.counters["rows_read"] = double(read);
}
BENCHMARK(BM_SmallRepliesKeptOnTheMainThread)->Unit(benchmark::kMillisecond)->Iterations(1);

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

std::string workOrderRows(int count) {
    const auto blocks = fiveBlocks();
    ordered_json rows = ordered_json::array();
    for (int i = 0; i < count; ++i) {
        rows.push_back(workOrder(i, blocks).toJson());
    }
    return json::writeCompact(rows);
}

std::string replyText() {
    return workOrderRows(10000);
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

// The reply as the app reads it, from the body's pieces as the network hands them over (a TLS record's
// worth each) to the records in the list's state and the reply's memory handed back: the gateway's
// worker joins the pieces, gives them back and reads the envelope; the paged list's worker reads the
// rows in its payload and gives back what that freed; the rows are freed on a worker when their list
// ends, and given back. Wall time, as the user waits it.
void BM_WorkOrderReplyAsTheAppReadsIt(benchmark::State& state) {
    constexpr qsizetype kPiece = 16 * 1024;
    using Rows = PaginatedListNotifier<EMWorkOrderModel>;
    const QByteArray body = replyBody(replyText());
    qsizetype read = 0;
    for (auto _ : state) {
        state.PauseTiming();
        HttpsApiGateway::ReceivedBody received;
        for (qsizetype at = 0; at < body.size(); at += kPiece) {
            received.append(QByteArray(body.constData() + at, std::min(kPiece, body.size() - at)));
        }
        state.ResumeTiming();
        ApiResult reply = HttpsApiGateway::readLargeReply(std::move(received));
        auto list = std::make_shared<const PaginatedState<EMWorkOrderModel>>(
            PaginatedState<EMWorkOrderModel>::loading().copyWith(
                {.items = Rows::rowsOfLargeReply(std::move(reply.apiResponse), std::nullopt),
                 .isLoading = false}));
        read = list->items.size();
        benchmark::DoNotOptimize(list->items.constData());
        list.reset();
        returnFreedMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(body.size()));
    state.counters["body_bytes"] = static_cast<double>(body.size());
    if (read != 10000) {
        state.SkipWithError("not every row was read");
    }
}
BENCHMARK(BM_WorkOrderReplyAsTheAppReadsIt)->Unit(benchmark::kMillisecond)->UseRealTime();

// Freeing a list's records, as a list that ends or is replaced does, by how many it holds: where that
// takes more than a 16 ms frame is where the window must hand them to a worker. The rows are read as the
// app reads them, so that they lie in memory as they do there.
void BM_FreeWorkOrders(benchmark::State& state) {
    const auto blocks = fiveBlocks();
    ordered_json rows = ordered_json::array();
    for (int i = 0; i < state.range(0); ++i) {
        rows.push_back(workOrder(i, blocks).toJson());
    }
    const QByteArray text = QByteArray::fromStdString(json::writeCompact(rows));
    for (auto _ : state) {
        state.PauseTiming();
        QList<EMWorkOrderModel> orders = PaginatedListNotifier<EMWorkOrderModel>::rowsIn(text, std::nullopt);
        state.ResumeTiming();
        orders = {};
        benchmark::DoNotOptimize(orders.constData());
    }
    state.counters["us_per_row"] =
        benchmark::Counter(double(state.range(0)) * 1e-6,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FreeWorkOrders)->Unit(benchmark::kMillisecond)->UseRealTime()->Arg(500)->Arg(2000)->Arg(5000)->Arg(10000);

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
