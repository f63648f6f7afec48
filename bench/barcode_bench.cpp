/*
 * Times BarcodeGenerator::buildBarcode for one sample content per symbology. The benchmark
 * argument is an index into kSymbols; the chosen name labels the run, and both texts become
 * QStrings before the loop, so the conversion is not timed.
 */
#include "core/barcode/barcode_generator.h"

#include <benchmark/benchmark.h>

namespace {

const struct {
    const char* symbology;
    const char* content;
} kSymbols[] = {
    {"code 39", "PLANT-7"},         {"code 93", "LOT42"},           {"code 128", "ABC-123"},
    {"gs1-128", "0112345678901231"}, {"interleaved 2 of 5", "12345678"}, {"ean-13", "4006381333931"},
    {"ean-8", "96385074"},          {"upc-a", "036000291452"},      {"upc-e", "01234565"},
    {"codebar", "A123B"},           {"qr code", "https://x/1"},     {"pdf417", "abc"},
    {"data matrix", "DM-1"},        {"aztec", "box 9"},             {"pallet tag", "x"},
};

// One call: the symbology looked up, the symbol encoded and written as SVG.
void BM_BuildBarcode(benchmark::State& state) {
    const auto& s = kSymbols[state.range(0)];
    state.SetLabel(s.symbology);
    const QString name = QString::fromUtf8(s.symbology);
    const QString content = QString::fromUtf8(s.content);
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::BarcodeGenerator::buildBarcode(name, content));
    }
}
// DenseRange includes both ends, hence the minus one. A row added to kSymbols gets its own run
// without a change here.
BENCHMARK(BM_BuildBarcode)->DenseRange(0, std::size(kSymbols) - 1);

} // namespace
