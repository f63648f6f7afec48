// The activity log of an order with 10,000 entries: showing a new log (two entries, or all of them
// after "View more"), and switching between all and two.
#include "core/state/provider_container.h"
#include "features/order_fulfillment/widgets/order_session_widget.h"
#include "features/orders/providers/ruk_order_view.h"
#include "widgets/lists/recycle_list_view.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using namespace qv;

constexpr int kEntries = 10'000;

// The order view with an order put in directly, as a finished load leaves it.
class HeldOrderView : public RukOrderView {
public:
    // The order is taken by value and moved into the state, so a caller that passes a named order
    // keeps its own copy and can put it again.
    void put(RukOrderModel order) { setState(AsyncValue<RukOrderModel>::data(std::move(order))); }
};

// `salt` changes every remark, so each order makes a different log.
RukOrderModel orderWithLog(int salt) {
    QList<RUKOrderSessionModel> log;
    log.reserve(kEntries);
    for (int i = 0; i < kEntries; ++i) {
        RUKOrderSessionModel entry;
        entry.id = i + 1;
        entry.orderID = 315;
        // Types run 1, 2, 3 and statuses 0 to 8. As 9 is a multiple of 3, a status keeps the same
        // type throughout: entries 4 and 13 both get type 2 and status 4.
        entry.sessionTypeID = 1 + i % 3;
        entry.orderStatus = i % 9;
        // Odd entries carry a remark and even ones an empty string, so rows with and without
        // remark text alternate. Entry 3 with salt 1 reads "Checked temps 3-1".
        entry.remarks = i % 2 ? QStringLiteral("Checked temps %1-%2").arg(i).arg(salt) : QString();
        entry.createdDate = DateTime::fromParts(2025, 2, 14, 9).addSecs(60 * i);
        entry.createdByName = QStringLiteral("Dana Wu");
        log << entry;
    }
    return RukOrderModel::empty().copyWith({.id = 315, .orderSessionList = log, .referenceNumber = "SO-1042"});
}

struct ShownLog {
    std::shared_ptr<HeldOrderView> view = std::make_shared<HeldOrderView>();
    std::unique_ptr<OrderSessionWidget> log;

    ShownLog() {
        // The override comes before the widget is built, so that a widget reading the provider
        // finds this view from the start.
        ProviderContainer::instance().overrideWith(rukOrderViewProvider, view);
        log = std::make_unique<OrderSessionWidget>();
        log->resize(700, 900);
        log->show();
        QApplication::processEvents();
    }
    // Looked up by object name at each call rather than kept. The result is null while no such
    // button exists, so the benchmarks put an order before they click.
    QPushButton* toggle() const { return log->findChild<QPushButton*>(QStringLiteral("activityToggle")); }
    void paint() {
        // Pending events are handled first so that posted layout work is done before grab()
        // renders the widget.
        QApplication::processEvents();
        log->grab();
    }
};

void BM_ActivityLogShow(benchmark::State& state) {
    const bool all = state.range(0) != 0;
    ShownLog shown;
    const RukOrderModel orders[] = {orderWithLog(0), orderWithLog(1)};
    // Starting from orders[1] makes the first timed put, which is orders[0], a real change of log.
    shown.view->put(orders[1]);
    if (all) {
        shown.toggle()->click();
    }
    int turn = 0;
    for (auto _ : state) {
        shown.view->put(orders[turn++ % 2]);
        shown.paint();
    }
    state.SetLabel(all ? "all entries" : "two entries");
}
BENCHMARK(BM_ActivityLogShow)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ActivityLogToggle(benchmark::State& state) {
    ShownLog shown;
    shown.view->put(orderWithLog(0));
    shown.paint();
    for (auto _ : state) {
        // One iteration is a full round trip, so it ends in the two-entry state it began with and
        // the next one starts alike.
        shown.toggle()->click(); // all
        shown.paint();
        shown.toggle()->click(); // two
        shown.paint();
    }
    state.SetLabel("view more + view less");
}
BENCHMARK(BM_ActivityLogToggle)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ActivityLogScrollThrough(benchmark::State& state) {
    ShownLog shown;
    shown.view->put(orderWithLog(0));
    shown.toggle()->click();
    shown.paint();
    RecycleListView* list = shown.log->logView();
    QScrollBar* bar = list->verticalScrollBar();
    const int step = list->viewport()->height();
    int pages = 0;
    for (auto _ : state) {
        // The maximum is read again at each step, so a range that changes during the scroll is
        // followed. With a maximum of 1000 and a height of 300 the stops are 0, 300, 600 and 900.
        for (int value = 0; value <= bar->maximum(); value += step, ++pages) {
            bar->setValue(value);
            list->viewport()->repaint();
        }
    }
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ActivityLogScrollThrough)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace
