// A room's equipment as one scroll row of 10,000 posters on the shared recycling list: making the row,
// the heap it holds, the poster widgets alive, and a scroll from one end to the other painting each step.
#include "features/equipment_maintenance/widgets/hover_poster.h"
#include "widgets/lists/recycle_list_view.h"

#include <QApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>

namespace {

constexpr int kPosters = 10'000;

double heapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

qv::HoverPosterData equipmentPoster(int index) {
    qv::HoverPosterData data;
    data.imageUrl = QString();
    data.title = QStringLiteral("Grinder %1").arg(index);
    data.subtitle = QStringLiteral("Model G-%1").arg(index % 40);
    data.description = QStringLiteral("Bone grinder on the second line.");
    data.details = {{QStringLiteral("Brand"), QStringLiteral("Acme")}, {QStringLiteral("Serial"), QString::number(index)}};
    data.kindLabel = QStringLiteral("Equipment");
    data.kindIcon = qv::EmGlyph::equipment;
    data.onTap = [] {};
    return data;
}

struct ShownRow {
    QWidget window;
    qv::HoverScrollRow* row;

    ShownRow()
        : row(new qv::HoverScrollRow(kPosters, equipmentPoster, &window)) {
        window.resize(1280, 300);
        row->setGeometry(0, 20, 1280, row->height());
        window.show();
        QApplication::processEvents();
    }
    int postersAlive() const { return static_cast<int>(row->findChildren<qv::HoverPosterFrame*>().size()); }
};

// The row made and shown with its 10,000 items, and the heap it holds once shown.
void BM_HoverRowCreate(benchmark::State& state) {
    double bytes = 0;
    int alive = 0;
    for (auto _ : state) {
        const double before = heapBytes();
        auto shown = std::make_unique<ShownRow>();
        bytes = heapBytes() - before;
        alive = shown->postersAlive();
        benchmark::DoNotOptimize(shown->row->list()->rowWidgetCount());
    }
    state.counters["heap_bytes"] = bytes;
    state.counters["posters_alive"] = alive;
}
BENCHMARK(BM_HoverRowCreate)->Unit(benchmark::kMillisecond)->Iterations(10);

// From the first poster to the last, one viewport at a time, painting each step.
void BM_HoverRowScrollThrough(benchmark::State& state) {
    ShownRow shown;
    QScrollBar* bar = shown.row->list()->horizontalScrollBar();
    const int page = shown.row->list()->viewport()->width();
    qint64 steps = 0;
    int most = 0;
    for (auto _ : state) {
        for (int x = 0; x <= bar->maximum(); x += page) {
            bar->setValue(x);
            shown.row->grab();
            most = std::max(most, shown.postersAlive());
            ++steps;
        }
        bar->setValue(0);
    }
    state.counters["posters_alive_most"] = most;
    state.counters["steps"] = benchmark::Counter(double(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HoverRowScrollThrough)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
