// The order records on the UI thread: reading a reply page of orders and writing a cart for the save
// request and the cache. Compare the figures with a 16 ms frame.

#include "core/json/json.h"
#include "features/orders/model/ruk_order_model.h"

#include <benchmark/benchmark.h>
#include <string>

namespace {

using namespace qv;

// Builds order records with their nested parts filled in and times turning them into JSON text and
// back. option, line and order nest into one another to make a record, and pageText serialises 500
// of them into the reply that both read benchmarks use. Texts and records are prepared before the
// timed loops, so the figures cover the conversion alone. The difference between the two read
// benchmarks is the cost of building the models from parsed JSON.
ProductScanOptionModel option() {
    return ProductScanOptionModel::empty().copyWith({.ID = 5,
                                                     .ProductID = 77,
                                                     .OptionUnitName = QStringLiteral("Case"),
                                                     .Name = QStringLiteral("Case of 12"),
                                                     .Quantity = 12.0,
                                                     .CreatedDate = DateTime::fromParts(2024, 1, 2, 3, 4, 5),
                                                     .CreatedBy = QStringLiteral("catalogue")});
}

RUKStoreProductModel line(int order, int n) {
    const auto build = RUKBuildProductOrder::empty().copyWith(
        {.uuid = QStringLiteral("0f8e6a52-3c3b-4b8e-9a51-%1").arg(order * 10 + n, 12, 10, QLatin1Char('0')),
         .orderId = order,
         .perUnitQty = 2.0,
         .weightInLbs = 12.5});
    return RUKStoreProductModel::empty().copyWith(
        {.id = 1000 + n,
         .name = QStringLiteral("Beef ribeye steak, boneless, %1").arg(n),
         .inventoryTypeId = 2,
         .inventoryTypeName = QStringLiteral("Cooler"),
         .categoryId = 8,
         .categoryName = QStringLiteral("Beef"),
         .productCode = QStringLiteral("RIB-%1").arg(n),
         .productRUKUnitName = QStringLiteral("Pounds"),
         .productRUKUnitSymbol = QStringLiteral("lbs"),
         .animalCategory = QStringLiteral("Beef"),
         .createdBy = QStringLiteral("catalogue"),
         .prodImageThumbURL = QStringLiteral("https://images.example.invalid/products/%1/thumb.jpg").arg(n),
         .selectedScanOptionID = 5,
         .selectedScanOption = option(),
         .enteredQuantity = 2.0 + n,
         .productOrderBuild = QList<RUKBuildProductOrder>{build},
         .orderUUID = QStringLiteral("7c9e6679-7425-40de-944b-%1").arg(order * 10 + n, 12, 10, QLatin1Char('0')),
         .isProcessedProduct = 4,
         .nearestAvailableShipDate = QStringLiteral("2025-05-06"),
         .nextAvailableShipDate = QStringLiteral("2025-05-08"),
         .stockQty = 140.0});
}

RukOrderModel order(int id, int lines) {
    QList<RUKStoreProductModel> products;
    for (int n = 0; n < lines; ++n) {
        products.append(line(id, n));
    }
    return RukOrderModel::empty().copyWith(
        {.id = id,
         .customerTypeId = 2,
         .shipMethodId = 5,
         .customerInfo = RukOrderCustomerInformation{1, "Acme Meats", "Ana", "Lee"},
         .addressAndContactInfoList = QList<RukOrderCustomerAddresscontactInformation>{{1, "1 Main St", "", "Reno",
                                                                                       "NV", "USA", "89501", "555",
                                                                                       "a@b.c"}},
         .products = products,
         .orderViewSession = RUKProductViewSession{true, 5, option(), 3.0},
         .orderSessionList = QList<RUKOrderSessionModel>{{1, "ORD", id, 1, 0, "Order created", "7",
                                                         DateTime::fromParts(2025, 5, 1, 9), "{}", "Ann Lee"}},
         .createdBy = QStringLiteral("Ann Lee"),
         .referenceNumber = QStringLiteral("ORD-%1").arg(id),
         .totalRecordCount = 500,
         .customerName = QStringLiteral("Acme Meats")});
}

std::string pageText() {
    ordered_json page = ordered_json::array();
    for (int i = 0; i < 500; ++i) {
        // Ids run from 10000 to 10499 with five lines each, so a page holds 2,500 product lines.
        page.push_back(order(10000 + i, 5).toJson());
    }
    return json::writeCompact(page);
}

void BM_ReadOrderPage500x5(benchmark::State& state) {
    const std::string text = pageText();
    for (auto _ : state) {
        // The view hands over the text without copying it first, so the loop times parsing and
        // model building rather than a string copy.
        const auto orders = RukOrderModel::fromJsonList(json::parse(std::string_view(text)));
        benchmark::DoNotOptimize(orders.size());
    }
    // Lets the library report bytes per second: 10 iterations over a 2,000,000-byte page count as
    // 20,000,000 bytes.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(text.size()));
    state.counters["page_bytes"] = static_cast<double>(text.size());
}
BENCHMARK(BM_ReadOrderPage500x5)->Unit(benchmark::kMillisecond);

// The share of the page read that is JSON parsing alone.
void BM_ParseOrderPage500x5(benchmark::State& state) {
    const std::string text = pageText();
    for (auto _ : state) {
        benchmark::DoNotOptimize(json::parse(std::string_view(text)).size());
    }
}
BENCHMARK(BM_ParseOrderPage500x5)->Unit(benchmark::kMillisecond);

void BM_WriteCartOrder300Lines(benchmark::State& state) {
    const auto cart = order(1, 300);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // Both steps are timed: building the JSON tree from the 300 lines and writing it out as
        // text.
        const std::string text = json::writeCompact(cart.toJson());
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["text_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_WriteCartOrder300Lines)->Unit(benchmark::kMillisecond);

} // namespace

// The main this supplies runs the registered benchmarks and creates no Qt application object,
// which is enough for records and JSON that need neither widgets nor an event loop.
BENCHMARK_MAIN();
