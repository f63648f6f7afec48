// The cart's work on the UI thread at every change: one caching step of a large cart (JSON text and the
// box's write) and the split of a large cart for submission. Compare the figures with a 16 ms frame.

#include "core/settings/box_names.h"
#include "core/storage/box_store.h"
#include "features/store_orders/data/cart_availability_utils.h"
#include "features/store_orders/providers/ruk_order_cache.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

using namespace qv;

// Builds carts of any size from an index and times two operations on them. The caching benchmark
// works through the process-wide BoxStore, which has to be initialised with a folder and have its
// box opened before RukOrderCache::write() is called, and is closed again at the end. The
// splitting benchmark works on a list in memory and opens no box.
RUKStoreProductModel cartLine(int n) {
    // The option fits its line: ProductID repeats the line's id, and ID 5 is the
    // selectedScanOptionID set below.
    const auto option = ProductScanOptionModel::empty().copyWith({.ID = 5,
                                                                  .ProductID = 500 + n,
                                                                  .OptionUnitName = QStringLiteral("Case"),
                                                                  .Name = QStringLiteral("Case of 12"),
                                                                  .Quantity = 12.0,
                                                                  .CreatedDate = DateTime::fromParts(2025, 1, 6, 8),
                                                                  .CreatedBy = QStringLiteral("catalogue")});
    return RUKStoreProductModel::empty().copyWith(
        {.id = 500 + n,
         .name = QStringLiteral("Pork shoulder, bone-in %1").arg(n),
         .inventoryTypeId = 1 + n % 4,
         .inventoryTypeName = QStringLiteral("Cooler"),
         .categoryName = QStringLiteral("Pork"),
         .productCode = QStringLiteral("P-%1").arg(n, 4, 10, QLatin1Char('0')),
         .productRUKUnitName = QStringLiteral("Pounds"),
         .productRUKUnitSymbol = QStringLiteral("lbs"),
         .selectedScanOptionID = 5,
         .selectedScanOption = option,
         .enteredQuantity = 1.0 + n % 9,
         .orderUUID = QStringLiteral("7c9e6679-7425-40de-944b-%1").arg(n, 12, 10, QLatin1Char('0')),
         .isProcessedProduct = n % 5,
         .nearestAvailableShipDate = n % 3 == 0 ? QStringLiteral("2025-07-18") : QString(),
         .stockQty = double(n % 7)});
}

QList<RUKStoreProductModel> cart(int lines) {
    QList<RUKStoreProductModel> products;
    for (int n = 0; n < lines; ++n) {
        products.append(cartLine(n));
    }
    return products;
}

void BM_CacheStepCart300Lines(benchmark::State& state) {
    // A folder of its own keeps the benchmark's box apart from any real one, and it is deleted
    // when the function returns.
    QTemporaryDir dir;
    BoxStore::instance().init(dir.path());
    BoxStore::instance().openBox(kBoxStoreOrderCache);
    const RukOrderModel order = RukOrderModel::empty().copyWith(
        {.customerTypeId = 2,
         .shipMethodId = 5,
         .customerInfo = RukOrderCustomerInformation{1, "Bramble Deli", "", ""},
         .addressAndContactInfoList = QList<RukOrderCustomerAddresscontactInformation>{{1, "9 Oak Ave", "", "Northvale",
                                                                                       "NV", "US", "89501", "555-0002",
                                                                                       "dee@bramble.example"}},
         .products = cart(300)});
    for (auto _ : state) {
        RukOrderCache::write(order);
    }
    // Counted in UTF-8 bytes, since a QString's own size counts UTF-16 units. It is taken after
    // the loop and so is not timed.
    state.counters["entry_bytes"] = double(RukOrderCache::entryText(order).toUtf8().size());
    // Closed here because the store outlives this function while its folder does not.
    BoxStore::instance().closeAll();
}
BENCHMARK(BM_CacheStepCart300Lines)->Unit(benchmark::kMillisecond);

void BM_SplitCart1000Lines(benchmark::State& state) {
    const QList<RUKStoreProductModel> lines = cart(1000);
    // Two days before the date that every third line carries, so the split meets lines with a
    // later date as well as lines with none.
    const DateTime shipDate = DateTime::fromParts(2025, 7, 16, 9);
    for (auto _ : state) {
        const CartSplit split = splitCartForSubmission(lines, shipDate);
        // Using both sizes keeps the compiler from dropping the split.
        benchmark::DoNotOptimize(split.toKeep.size() + split.toSubmit.size());
    }
}
BENCHMARK(BM_SplitCart1000Lines)->Unit(benchmark::kMillisecond);

} // namespace

// This main() creates no Qt application object, so a benchmark that needs an event loop cannot
// simply be added here.
BENCHMARK_MAIN();
