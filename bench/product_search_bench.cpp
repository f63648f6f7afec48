// The product search grid holding 10,000 loaded products in 20 inventory types and 200 categories,
// at 1400 × 800: a further page of 20 shown (its products join groups already shown, so the rows are
// regrouped), one viewport of scrolling painted, a resize from 1600 to 700 wide and back, and the
// heap the grid holds per loaded product.
#include "features/store_orders/widgets/product_search_grid.h"
#include "widgets/lists/recycle_list_view.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QScrollBar>
#include <malloc.h>

namespace {

// Fills a shown grid with made-up products and times what the view does after a change. Grid ties
// a model to its view; setLines() hands over a whole list, and settle() then forces the layout and
// painting that Qt would otherwise leave for later, so they fall inside the measured step.
// Whatever must not be timed is done before the loop or while timing is paused. The last benchmark
// is about its counter, heap bytes per product, more than its time.
constexpr int kLoaded = 10000;
constexpr int kPage = 20;
constexpr int kTypes = 20;
constexpr int kCategoriesPerType = 10;

qv::RUKStoreProductModel productAt(int i) {
    // 7 and 20 share no factor, so any 20 products in a row fall into 20 different types. Product
    // i = 23 gets type 161 % 20 = 1.
    const int type = (i * 7) % kTypes;
    // Moves on after every 20 products, so 200 products in a row cover all 200 pairs of type and
    // category. For i = 23 it is 1, which gives "Category 1-1".
    const int category = (i / kTypes) % kCategoriesPerType;
    return qv::RUKStoreProductModel::empty().copyWith(
        {.id = i + 1,
         .name = QStringLiteral("Product %1, trimmed and packed").arg(i + 1),
         .inventoryTypeId = type % 4 + 1,
         .inventoryTypeName = QStringLiteral("Storage area %1").arg(type),
         .categoryName = QStringLiteral("Category %1-%2").arg(type).arg(category),
         .prodImageThumbURL = QString()});
}

QList<qv::RUKStoreProductModel> products(int count) {
    QList<qv::RUKStoreProductModel> lines;
    lines.reserve(count);
    for (int i = 0; i < count; ++i) {
        lines << productAt(i);
    }
    return lines;
}

double heapBytes() {
    const struct mallinfo2 info = mallinfo2();
    // glibc counts large blocks that it maps separately in hblkhd and not in uordblks, so big
    // arrays would be missed without the sum.
    return static_cast<double>(info.uordblks + info.hblkhd);
}

struct Grid {
    // Declared before the view, so the view is destroyed first, while its model still exists.
    qv::ProductGridModel model;
    qv::RecycleListView view;
    Grid() {
        qv::setUpProductGrid(view, model);
        view.resize(1400, 800);
        view.show();
    }
    void settle() {
        QCoreApplication::processEvents();
        // repaint() paints at once, where update() would only queue a paint for a later turn of
        // the event loop.
        view.viewport()->repaint();
    }
};

void BM_FurtherPageShown(benchmark::State& state) {
    Grid grid;
    const QList<qv::RUKStoreProductModel> before = products(kLoaded - kPage);
    // A product depends on its index alone, so this list is the one above plus the products at
    // 9,980 to 9,999.
    const QList<qv::RUKStoreProductModel> after = products(kLoaded);
    for (auto _ : state) {
        state.PauseTiming();
        grid.model.setLines(before);
        grid.settle();
        // The end of the scroll range is known only once the rows are laid out, hence the settle()
        // before this.
        grid.view.verticalScrollBar()->setValue(grid.view.verticalScrollBar()->maximum());
        grid.settle();
        state.ResumeTiming();
        grid.model.setLines(after);
        grid.settle();
    }
    state.counters["rows"] = grid.model.rowCount();
}
BENCHMARK(BM_FurtherPageShown)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_ScrollStep(benchmark::State& state) {
    Grid grid;
    grid.model.setLines(products(kLoaded));
    grid.settle();
    QScrollBar* bar = grid.view.verticalScrollBar();
    int most = 0;
    for (auto _ : state) {
        // Starts again from the top at the end, so all 2000 steps really move the view.
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep() / 4);
        grid.settle();
        most = std::max(most, grid.view.rowWidgetCount());
    }
    state.counters["widgets_alive"] = most;
}
BENCHMARK(BM_ScrollStep)->Unit(benchmark::kMicrosecond)->Iterations(2000);

void BM_Resize1600To700(benchmark::State& state) {
    Grid grid;
    grid.model.setLines(products(kLoaded));
    grid.view.resize(1600, 800);
    grid.settle();
    bool narrow = false;
    for (auto _ : state) {
        // The first step narrows the view and the next widens it, so the reported time is the mean
        // of both directions.
        narrow = !narrow;
        grid.view.resize(narrow ? 700 : 1600, 800);
        grid.settle();
    }
}
BENCHMARK(BM_Resize1600To700)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_HeapPerLoadedProduct(benchmark::State& state) {
    // Built before the first heap reading, so the figure holds only what the grid adds, its
    // widgets included.
    const QList<qv::RUKStoreProductModel> lines = products(kLoaded);
    double perProduct = 0;
    for (auto _ : state) {
        const double before = heapBytes();
        auto grid = std::make_unique<Grid>();
        grid->model.setLines(lines);
        grid->settle();
        const double withOwnCopy = heapBytes() - before;
        perProduct = withOwnCopy / kLoaded;
        benchmark::DoNotOptimize(grid);
    }
    state.counters["bytes_per_product"] = perProduct;
}
BENCHMARK(BM_HeapPerLoadedProduct)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
