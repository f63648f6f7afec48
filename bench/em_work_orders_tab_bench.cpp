// The work-order tab of the equipment panel fed 10,000 work orders: from the tab's creation until
// its rows are shown and painted, and scrolling its list from top to bottom.
#include "core/state/provider_container.h"
#include "features/equipment_maintenance/providers/work_order_by_equipment.h"
#include "features/equipment_maintenance/widgets/em_equipment_detail_panel.h"
#include "widgets/lists/recycle_list_view.h"

#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kWorkOrders = 10'000;
constexpr qint64 kEquipment = 7;

QList<qv::EMWorkOrderModel> workOrders() {
    static const char* statuses[] = {"Open", "In Progress", "Completed", "On Hold"};
    QList<qv::EMWorkOrderModel> rows;
    rows.reserve(kWorkOrders);
    for (int i = 0; i < kWorkOrders; ++i) {
        qv::EMWorkOrderModel w = qv::EMWorkOrderModel::empty();
        // Row 0 is WO-100000, High, Technician 0, Open; row 1 is WO-100001, Medium, Technician 1,
        // In Progress. Priority and status together repeat every 12 rows.
        w.workOrderNumber = QStringLiteral("WO-%1").arg(100000 + i);
        w.priorityName = i % 3 ? QStringLiteral("Medium") : QStringLiteral("High");
        w.assignedTo = QStringLiteral("Technician %1").arg(i % 40);
        w.status = QString::fromLatin1(statuses[i % 4]);
        rows << w;
    }
    return rows;
}

// The provider's load answers at once with the rows.
class FedWorkOrders : public qv::WorkOrderByEquipment {
public:
    explicit FedWorkOrders(QList<qv::EMWorkOrderModel> rows)
        : WorkOrderByEquipment(kEquipment)
        , rows_(std::move(rows)) {}

protected:
    QCoro::Task<QList<qv::EMWorkOrderModel>> build() override { co_return rows_; }

private:
    QList<qv::EMWorkOrderModel> rows_;
};

void feed() {
    // Built on the first call and kept for the whole process, so both benchmarks share one list.
    // Being static, it can be used by the lambda below without a capture.
    static const QList<qv::EMWorkOrderModel> rows = workOrders();
    // Must run before shownTab(), or the tab would load through the provider's usual source.
    qv::ProviderContainer::instance().overrideWith(
        qv::workOrderByEquipmentProvider(kEquipment),
        [](qv::ProviderContainer&) { return std::make_shared<FedWorkOrders>(rows); });
}

std::unique_ptr<qv::EmWorkOrdersTab> shownTab() {
    auto tab = std::make_unique<qv::EmWorkOrdersTab>(kEquipment, qv::PageDescriptor());
    tab->resize(640, qv::EmEquipmentDetailPanel::kTabAreaHeight);
    tab->show();
    // Turns the event loop until the load has reached the tab. An empty list would never end the
    // wait, so kWorkOrders must stay above zero.
    while (tab->rows().isEmpty()) {
        QApplication::processEvents();
    }
    // Forces a full paint before the tab is handed back, so the time includes drawing the rows.
    tab->grab();
    return tab;
}

void BM_WorkOrdersTabShown(benchmark::State& state) {
    feed();
    for (auto _ : state) {
        auto tab = shownTab();
        // Taking the tab down, with the events that leaves behind, is kept out of the measured
        // time.
        state.PauseTiming();
        tab.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kWorkOrders);
}
BENCHMARK(BM_WorkOrdersTabShown)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_WorkOrdersTabScrollThrough(benchmark::State& state) {
    feed();
    // One tab serves all passes and is made before the loop, so only scrolling is timed.
    auto tab = shownTab();
    qv::RecycleListView* list = tab->listView();
    QScrollBar* bar = list->verticalScrollBar();
    const int step = list->viewport()->height();
    int pages = 0;
    for (auto _ : state) {
        // Stops at 0, one viewport height, two and so on up to the maximum. If everything fits,
        // the maximum is 0 and one page is still painted.
        for (int value = 0; value <= bar->maximum(); value += step, ++pages) {
            bar->setValue(value);
            list->viewport()->repaint();
        }
        // Puts the list back at the top, within the timed pass, so that each pass starts from the
        // same place.
        bar->setValue(0);
    }
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_WorkOrdersTabScrollThrough)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
