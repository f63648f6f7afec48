#include "core/storage/box_store.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

const QString kText50k(50 * 1024, u'x');

// put + get of one 50 KB text, overwriting the same key (compaction included, amortised).
void BM_BoxPutGet50KbText(benchmark::State& state) {
    QTemporaryDir dir;
    qv::BoxStore store;
    store.init(dir.path());
    qv::Box& box = store.openBox("Bench");
    for (auto _ : state) {
        box.put("order", kText50k);
        benchmark::DoNotOptimize(box.getText("order").size());
    }
    state.SetBytesProcessed(state.iterations() * kText50k.size() * 2);
}
BENCHMARK(BM_BoxPutGet50KbText);

// Opening (reading and checking every frame) a box of 1,000 entries of the given text size.
void BM_BoxOpen1000Entries(benchmark::State& state) {
    QTemporaryDir dir;
    qv::BoxStore store;
    store.init(dir.path());
    const QString value(state.range(0), u'v');
    {
        qv::Box& box = store.openBox("Bench");
        for (int i = 0; i < 1000; ++i) {
            box.add(value);
        }
        box.close();
    }
    for (auto _ : state) {
        qv::Box& box = store.openBox("Bench");
        benchmark::DoNotOptimize(box.length());
        box.close();
    }
}
BENCHMARK(BM_BoxOpen1000Entries)->Arg(100)->Arg(50 * 1024)->Unit(benchmark::kMillisecond);

} // namespace
