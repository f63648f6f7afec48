// The holiday calendar with 10,000 holidays: reading the reply into the list and showing it, and
// scrolling through the shown rows.
#include "core/state/provider_container.h"
#include "features/holiday/presentation/holiday_manage.h"
#include "features/holiday/providers/holiday_list.h"
#include "widgets/lists/recycle_list_view.h"

#include <QApplication>
#include <QCoroTask>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kHolidays = 10'000;

// 10,000 rows; `salt` changes every title so each reply makes a different list.
QString reply(int salt) {
    std::string text = "[";
    for (int i = 0; i < kHolidays; ++i) {
        if (i > 0) {
            text += ',';
        }
        // Row i = 1 with salt 0 has id 2, the title "Holiday 1-0" and the date 2021-02-02. Days
        // stop at 28, so every date exists in every month. Dates repeat after 1,680 rows, so ids
        // are unique but dates are not.
        text += R"({"id":)" + std::to_string(i + 1) + R"(,"title":"Holiday )" + std::to_string(i) + "-" +
                std::to_string(salt) + R"(","year":)" + std::to_string(2020 + i % 80) + R"(,"month":)" +
                std::to_string(1 + i % 12) + R"(,"day":)" + std::to_string(1 + i % 28) + R"(,"description":")" +
                (i % 3 ? "" : "Plant closed for the day") + R"("})";
    }
    return QString::fromStdString(text + "]");
}

// Answers every list call with the reply it holds, at once.
class ListService : public qv::IHolidayService {
public:
    // Set before a load starts. The conversion to UTF-8 happens in each call and so counts towards
    // the load's time.
    QString rows;
    QCoro::Task<qv::ApiResult> holidayListSelect() override {
        co_return qv::ApiResult::empty().copyWith({.apiResponse = rows.toUtf8()});
    }
    QCoro::Task<qv::ApiResult> holidayInsert(QString) override { co_return qv::ApiResult::empty(); }
    QCoro::Task<qv::ApiResult> holidayDelete(QString) override { co_return qv::ApiResult::empty(); }
};

struct ShownCalendar {
    // Shared with the HolidayList made in the constructor, so changing its rows later changes what
    // the next load is answered.
    std::shared_ptr<ListService> service = std::make_shared<ListService>();
    std::unique_ptr<qv::HolidayManage> page;

    ShownCalendar() {
        // The override comes before the page is made, so the page meets the list that is fed by
        // this service.
        qv::ProviderContainer::instance().overrideWith(qv::holidayListProvider,
                                                       std::make_shared<qv::HolidayList>(service));
        page = std::make_unique<qv::HolidayManage>();
        page->resize(1100, 750);
        page->show();
        QApplication::processEvents();
    }
    qv::HolidayList& list() { return qv::ProviderContainer::instance().read(qv::holidayListProvider); }
    // Runs the load to its end (the service answers at once) and paints the page as it is then.
    void load(const QString& rows) {
        service->rows = rows;
        // The task is not awaited; it stays in scope while the events the load has posted are run,
        // and only then is the page painted.
        auto task = list().loadHolidays();
        QApplication::processEvents();
        page->grab();
    }
};

void BM_HolidayReplaceAndRepaint(benchmark::State& state) {
    ShownCalendar calendar;
    // Both replies are made before the loop, so building their text is not timed.
    const QString replies[] = {reply(0), reply(1)};
    int turn = 0;
    for (auto _ : state) {
        // Five passes load salts 0, 1, 0, 1, 0. Each load differs from the one before it, so the
        // list cannot be taken as unchanged.
        calendar.load(replies[turn++ % 2]);
    }
    state.SetItemsProcessed(state.iterations() * kHolidays);
}
BENCHMARK(BM_HolidayReplaceAndRepaint)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_HolidayScrollThrough(benchmark::State& state) {
    ShownCalendar calendar;
    // The rows are loaded once before the loop, which leaves only scrolling to be timed.
    calendar.load(reply(0));
    qv::RecycleListView* scroll = calendar.page->listView();
    QScrollBar* bar = scroll->verticalScrollBar();
    const int step = scroll->viewport()->height();
    int pages = 0;
    for (auto _ : state) {
        // With a maximum of 1000 and a step of 400, the stops are 0, 400 and 800. The second pass
        // starts with a jump from the end back to 0, which is part of its time.
        for (int value = 0; value <= bar->maximum(); value += step, ++pages) {
            bar->setValue(value);
            // Paints at once, so every stop costs one real paint instead of being merged with the
            // next.
            scroll->viewport()->repaint();
        }
    }
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_HolidayScrollThrough)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
