#include "core/json/json.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// A JSON array of back-end rows, about 1 MB.
std::string rowsText() {
    std::string text = "[";
    for (int i = 0; text.size() < 1024 * 1024; ++i) {
        if (i > 0) {
            text += ',';
        }
        text += R"({"ID":)" + std::to_string(i) + R"(,"Code":"ORD-)" + std::to_string(100000 + i) +
                R"(","ClientName":"Client number )" + std::to_string(i % 97) + R"(","Quantity":)" +
                std::to_string(i % 50) + R"(.5,"IsActive":)" + (i % 2 ? "true" : "false") +
                R"(,"Remarks":null,"CreatedOn":"2024-03-0)" + std::to_string(1 + i % 9) +
                R"(T08:15:00.000"})";
    }
    return text + "]";
}

void BM_JsonParseAndRead1MbRows(benchmark::State& state) {
    const std::string text = rowsText();
    for (auto _ : state) {
        const qv::ordered_json rows = qv::json::parse(std::string_view(text));
        qint64 sum = 0;
        for (const qv::ordered_json& row : rows) {
            sum += qv::json::toInt(row, "ID");
            sum += qv::json::toText(row, "Code").size() + qv::json::toText(row, "ClientName").size();
            sum += static_cast<qint64>(qv::json::toNumber(row, "Quantity"));
            sum += qv::json::toBool(row, "IsActive") ? 1 : 0;
            sum += qv::json::toTextOrEmpty(row, "Remarks").size() + qv::json::toText(row, "CreatedOn").size();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonParseAndRead1MbRows)->Unit(benchmark::kMillisecond);

// A reader alone on the same text, building its value and nothing else.
template <typename Parse> void parseRows(benchmark::State& state, Parse parse) {
    const std::string text = rowsText();
    for (auto _ : state) {
        const qv::ordered_json rows = parse(text);
        benchmark::DoNotOptimize(rows.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

void BM_JsonParse1MbRows(benchmark::State& state) {
    parseRows(state, [](const std::string& text) { return qv::json::parse(std::string_view(text)); });
}
BENCHMARK(BM_JsonParse1MbRows)->Unit(benchmark::kMillisecond);

// The JSON library's own reader: the yardstick.
void BM_JsonLibraryParse1MbRows(benchmark::State& state) {
    parseRows(state, [](const std::string& text) { return qv::ordered_json::parse(text); });
}
BENCHMARK(BM_JsonLibraryParse1MbRows)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
