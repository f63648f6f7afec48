/*
 * Measures how fast JSON text is read, on texts generated in memory before each timed loop. The
 * first group uses an array of rows: parsed and then read field by field, only parsed, and only
 * parsed by the JSON library for comparison. The second group takes a large object and a long list
 * in four variants, each read as a whole and element by element, so that the times of the variants
 * can be set against the plain text's. That group is registered by an initializer that runs before
 * main(), while the first uses the usual macros.
 */
#include "core/json/json.h"

#include <QByteArray>
#include <benchmark/benchmark.h>
#include <string>
#include <string_view>

namespace {

// A JSON array of back-end rows, about 1 MB.
std::string rowsText() {
    std::string text = "[";
    // The size is checked before each row, so the text passes 1 MiB by less than one row and its
    // closing bracket.
    for (int i = 0; text.size() < 1024 * 1024; ++i) {
        if (i > 0) {
            text += ',';
        }
        // Row 1 has the code ORD-100001, the quantity 1.5, IsActive true and a date of 2024-03-02.
        // The day runs from 1 to 9, so the written 0 before it always makes two digits.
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
        // Every field read adds to this sum, which is handed to DoNotOptimize below, so none of
        // the reads can be dropped as unused.
        qint64 sum = 0;
        for (const qv::ordered_json& row : rows) {
            sum += qv::json::toInt(row, "ID");
            sum += qv::json::toText(row, "Code").size() + qv::json::toText(row, "ClientName").size();
            // The cast cuts off the fraction: 1.5 adds 1.
            sum += static_cast<qint64>(qv::json::toNumber(row, "Quantity"));
            sum += qv::json::toBool(row, "IsActive") ? 1 : 0;
            // Remarks is null in every row, so this reads a null as text each time.
            sum += qv::json::toTextOrEmpty(row, "Remarks").size() + qv::json::toText(row, "CreatedOn").size();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_JsonParseAndRead1MbRows)->Unit(benchmark::kMillisecond);

// A reader alone on the same text, building its value and nothing else.
template <typename Parse> void parseRows(benchmark::State& state, Parse parse) {
    // Both readers get the same text, made outside the loop, so their results can be compared
    // directly.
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

// The texts of the linear-time test: a 100,000-key object and a 120,000-row list, plain, with one -0,
// after a byte-order mark and with one integer past 64 bits, read by parse() and element by element
// (as a reply's payload is: with room after its end). Each variant's time against the plain text's.
std::string largeObject() {
    std::string object = "{";
    for (int i = 0; i < 100'000; ++i) {
        // The first entry has no comma before it: "k0":0, then ,"k1":1. All keys differ, so the
        // object really holds 100,000 of them.
        object += (i > 0 ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    }
    return object + "}";
}

std::string longList() {
    std::string list = "[";
    for (int i = 0; i < 120'000; ++i) {
        // Row 1 is {"id":1,"name":"Room 1","rate":1.5}, which gives the reader an integer, a text
        // and a fraction in each row.
        list += (i > 0 ? ",{\"id\":" : "{\"id\":") + std::to_string(i) + ",\"name\":\"Room " +
                std::to_string(i) + "\",\"rate\":" + std::to_string(i) + ".5}";
    }
    return list + "]";
}

std::string variantOf(std::string text, std::string_view variant) {
    const auto withOne = [&text](const std::string& value) {
        // Inserts just before the closing bracket, with a leading comma, so the text must already
        // hold an entry. {"k0":0} becomes {"k0":0,"odd":-0}, and a list simply gets -0 as its last
        // element.
        return text.insert(text.size() - 1, (text.front() == '{' ? ",\"odd\":" : ",") + value);
    };
    if (variant == "minus_zero") {
        return withOne("-0");
    }
    if (variant == "byte_order_mark") {
        // The mark's three bytes go in front of the text; the JSON itself is unchanged.
        return "\xEF\xBB\xBF" + text;
    }
    if (variant == "big_integer") {
        // Thirty digits, while the largest unsigned 64-bit integer has twenty.
        return withOne("123456789012345678901234567890");
    }
    // The name "plain", like any name not matched above, leaves the text as it is.
    return text;
}

void readEveryText(benchmark::State& state, bool list, std::string_view variant, bool elements) {
    const std::string text = variantOf(list ? longList() : largeObject(), variant);
    QByteArray padded;
    // Reserved before the append, so the bytes are followed by spare capacity that is not part of
    // the array's size. Without it the element reader would not be sure of the room it expects
    // after the end.
    padded.reserve(qsizetype(text.size()) + qv::json::kReadPadding);
    padded.append(text.data(), qsizetype(text.size()));
    for (auto _ : state) {
        if (elements) {
            // Counts the elements handed over, which gives the loop a result the compiler has to
            // keep.
            std::size_t handed = 0;
            qv::json::forEachElement(padded, [&handed](const qv::ordered_json&, std::size_t) { ++handed; });
            benchmark::DoNotOptimize(handed);
        } else {
            const qv::ordered_json value = qv::json::parse(std::string_view(text));
            benchmark::DoNotOptimize(value.size());
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
}

// The constant exists for its initializer, which registers 2 × 4 × 2 = 16 benchmarks before main()
// looks for them. One is named BM_JsonEveryTextLinear/list/minus_zero/parse.
const bool registeredEveryText = [] {
    for (const bool list : {false, true}) {
        for (const char* variant : {"plain", "minus_zero", "byte_order_mark", "big_integer"}) {
            for (const bool elements : {false, true}) {
                const std::string name = std::string("BM_JsonEveryTextLinear/") +
                                         (list ? "list/" : "object/") + variant +
                                         (elements ? "/elements" : "/parse");
                // Captures by value because the benchmark runs long after these loops have ended.
                // The variant is a pointer to a string literal, which lives as long as the
                // program.
                benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& state) {
                    readEveryText(state, list, variant, elements);
                })->Unit(benchmark::kMillisecond);
            }
        }
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
