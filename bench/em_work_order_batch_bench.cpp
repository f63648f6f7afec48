// The weekly generator on the UI thread: the preview of 1,000 schedules of mixed kinds, which the page
// works out on every redraw (compare with a 16 ms frame), and the plan list with 10,000 schedules due,
// shown from the loaded list and then scrolled from top to bottom a viewport at a time.

#include "core/models/api_result.h"
#include "core/state/provider_container.h"
#include "features/equipment_maintenance/presentation/em_work_order_batch.h"
#include "features/equipment_maintenance/providers/pm_schedule_all_list.h"
#include "features/equipment_maintenance/utils/pm_week_plan.h"
#include "features/holiday/providers/holiday_list.h"
#include "maintenance_bench_schedules.h"
#include "widgets/lists/recycle_list_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace qv;

// Titles and places as the cards show them.
EmPMScheduleModel namedSchedule(int i) {
    // The mixed schedule supplies the recurrence; only the texts are replaced here.
    EmPMScheduleModel s = bench::mixedSchedule(i);
    s.title = QStringLiteral("Lubrication round %1").arg(i);
    s.equipmentName = QStringLiteral("Conveyor %1").arg(i % 40);
    s.roomName = QStringLiteral("Cut Room");
    // Every third schedule (i = 0, 3, 6 and so on) has a null location, so the list holds rows
    // both with and without one.
    s.locationName = i % 3 ? QStringLiteral("Plant 1") : QString();
    return s;
}

// Every schedule daily from 2024: each has seven days in any week.
QList<EmPMScheduleModel> dueSchedules(int count) {
    QList<EmPMScheduleModel> schedules;
    for (int i = 0; i < count; ++i) {
        // Even i gets an interval of 1 and odd i one of 2, so neighbouring rows differ in their
        // recurrence.
        schedules.append(namedSchedule(i).copyWith(
            {.recurrenceType = QStringLiteral("Daily"), .intervalValue = 1 + i % 2, .runOnWeekdays = false}));
    }
    return schedules;
}

void BM_WeekPlanPreview1000Schedules(benchmark::State& state) {
    QList<EmPMScheduleModel> schedules;
    for (int i = 0; i < 1000; ++i) {
        schedules.append(namedSchedule(i));
    }
    const auto closed = bench::holidays();
    // A fixed moment, a Wednesday, keeps the previewed week and so the number of work orders the
    // same whatever day the benchmark is run.
    const DateTime at = DateTime::fromParts(2025, 6, 4, 10);
    int orders = 0;
    for (auto _ : state) {
        const auto plan = PmWeekPlan::preview(schedules, at, closed);
        orders = PmWeekPlan::workOrderCount(plan);
        // Keeps the compiler from dropping the plan and its count as unused work.
        benchmark::DoNotOptimize(orders);
    }
    // The value is that of the last pass; the inputs do not change between passes, so it stands
    // for each of them.
    state.counters["work_orders"] = orders;
}
BENCHMARK(BM_WeekPlanPreview1000Schedules)->Unit(benchmark::kMicrosecond);

// The schedule list as loaded, at once.
class LoadedSchedules : public PmScheduleAllList {
public:
    explicit LoadedSchedules(QList<EmPMScheduleModel> rows)
        : rows_(std::move(rows)) {}

protected:
    // Awaits nothing, so the rows are ready as soon as the coroutine runs. It returns a copy,
    // which QList shares with the member until one of them is changed.
    QCoro::Task<QList<EmPMScheduleModel>> build() override { co_return rows_; }

private:
    QList<EmPMScheduleModel> rows_;
};

class NoHolidays : public IHolidayService {
public:
    QCoro::Task<ApiResult> holidayListSelect() override {
        // An empty JSON array is a reply with no holidays, so no day is closed on their account.
        co_return ApiResult::empty().copyWith({.apiResponse = QByteArrayLiteral("[]")});
    }
    QCoro::Task<ApiResult> holidayInsert(QString) override { co_return ApiResult::empty(); }
    QCoro::Task<ApiResult> holidayDelete(QString) override { co_return ApiResult::empty(); }
};

void BM_PlanListShowThenScroll10000(benchmark::State& state) {
    const QList<EmPMScheduleModel> rows = dueSchedules(10'000);
    // Set before any page exists, so a page that reads this provider gets the empty calendar.
    ProviderContainer::instance().overrideWith(holidayListProvider,
                                               std::make_shared<HolidayList>(std::make_shared<NoHolidays>()));
    double showMs = 0;
    double scrollMs = 0;
    int pages = 0;
    for (auto _ : state) {
        // Overriding again in each pass gives every page a schedule provider of its own instead of
        // the one already loaded by the last page. It comes before the clock starts, so show_ms
        // leaves it out.
        ProviderContainer::instance().overrideWith(
            pmScheduleAllListProvider, [rows](ProviderContainer&) { return std::make_shared<LoadedSchedules>(rows); });
        QElapsedTimer clock;
        clock.start();
        auto page = std::make_unique<EmWorkOrderBatch>();
        page->resize(1280, 720);
        page->show();
        // The page reaches this state through the event loop, which has to be turned by hand here.
        // Nothing else ends the wait, so the override must deliver its rows.
        while (page->bodyState() != QStringLiteral("loaded")) {
            QApplication::processEvents();
        }
        // Renders the page at once, so that show_ms includes painting and not just the loading of
        // the rows.
        page->grab();
        showMs += double(clock.nsecsElapsed()) / 1e6;

        RecycleListView* list = page->planList();
        QScrollBar* bar = list->verticalScrollBar();
        const int step = list->viewport()->height();
        clock.restart();
        // With a maximum of 2000 and a viewport of 600, the stops are 0, 600, 1200 and 1800: four
        // pages. The maximum is read again at each step.
        for (int value = 0; value <= bar->maximum(); value += step, ++pages) {
            bar->setValue(value);
            // Unlike update(), repaint() paints before it returns, so no two steps are merged into
            // one paint.
            list->viewport()->repaint();
        }
        scrollMs += double(clock.nsecsElapsed()) / 1e6;
        // The page goes, and pending events run, before the next pass replaces the provider.
        // Neither clock counts this, but the benchmark's own time does.
        page.reset();
        QApplication::processEvents();
    }
    state.counters["show_ms"] = showMs / double(state.iterations());
    state.counters["scroll_ms"] = scrollMs / double(state.iterations());
    state.counters["pages"] = double(pages) / double(state.iterations());
    // Both numbers are sums over all passes, so the number of passes cancels out.
    state.counters["ms_per_page"] = pages ? scrollMs / pages : 0;
}
BENCHMARK(BM_PlanListShowThenScroll10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
