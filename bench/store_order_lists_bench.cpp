// The store-order state holders on the UI thread: one more page of 20 appended to a shipped list that
// already holds 100 or 9,980 orders (the cost per page should not follow the rows held), and the order
// view loading one order of 200 lines with its log.
#include "features/orders/data/iorder_fulfillment_service.h"
#include "features/orders/data/iruk_stores_service.h"
#include "features/orders/providers/ruk_order_view.h"
#include "features/store_orders/providers/ruk_order_shipped_list.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <benchmark/benchmark.h>

namespace {

using namespace qv;

// Prepares reply texts once, serves them from in-memory services and times the state holders that
// read them. Sample orders become JSON through rowsText(), are stored in a prepared service and
// come back as an ApiResult on each load. The service coroutines finish without waiting for
// anything, so the timings hold the holders' own work and not a network. The texts must be in
// place before the first load, because the services read them at each call.
RukOrderModel sampleOrder(qint64 id, int lines) {
    QList<RUKStoreProductModel> products;
    for (int n = 0; n < lines; ++n) {
        // Line n = 12 has id 512, code P-0012 and quantity 1 + 12 % 9 = 4. The padded number at
        // the end of orderUUID keeps it different for each line.
        products << RUKStoreProductModel::empty().copyWith(
            {.id = 500 + n,
             .name = QStringLiteral("Pork shoulder, bone-in %1").arg(n),
             .categoryName = QStringLiteral("Pork"),
             .productCode = QStringLiteral("P-%1").arg(n, 4, 10, QLatin1Char('0')),
             .enteredQuantity = 1.0 + n % 9,
             .productOrderBuild =
                 QList{RUKBuildProductOrder::empty().copyWith({.uuid = "row", .perUnitQty = 1.5})},
             .orderUUID = QStringLiteral("7c9e6679-7425-40de-944b-%1").arg(n, 12, 10, QLatin1Char('0'))});
    }
    return RukOrderModel::empty().copyWith(
        {.id = id,
         .customerTypeId = 2,
         .customerInfo = RukOrderCustomerInformation{1, "Bramble Deli", "", ""},
         .products = products,
         .orderStatus = 4,
         .referenceNumber = QStringLiteral("SO-%1").arg(id),
         .assignedTo = "101",
         .assignedToName = "Avery Holt",
         .customerName = QStringLiteral("Bramble Deli")});
}

// A single order also goes out as an array, of one row.
QString rowsText(const QList<RukOrderModel>& orders) {
    ordered_json rows = ordered_json::array();
    for (const RukOrderModel& order : orders) {
        rows.push_back(order.toJson());
    }
    return json::writeCompactText(rows);
}

// Answers at once from prepared texts.
class PreparedStores : public IRukStoresService {
public:
    // The answer to every list request: the argument is not read, so later pages repeat the ids of
    // the first.
    QString page;
    QString order;
    // There is no co_await in these bodies, so the result is ready when the call returns and no
    // event loop has to turn.
    QCoro::Task<ApiResult> loadOrdersList(QString) override { co_return ok(page); }
    QCoro::Task<ApiResult> rukOrderSelectByID(QString) override { co_return ok(order); }
    // The calls from here on answer an empty JSON list, whatever they are asked.
    QCoro::Task<ApiResult> loadAllowedOrderShipDates(QString) override { co_return ok("[]"); }
    QCoro::Task<ApiResult> getStoreItemDetailSelect(QString) override { co_return ok("[]"); }
    QCoro::Task<ApiResult> rukNewOrderSave(QString) override { co_return ok("[]"); }
    QCoro::Task<ApiResult> getStoreInfoByID(QString) override { co_return ok("[]"); }
    QCoro::Task<ApiResult> rukProductsListSelect(QString) override { co_return ok("[]"); }

private:
    // The text is turned into UTF-8 at each call, so this small cost is part of every timed load.
    static ApiResult ok(const QString& body) {
        return ApiResult::empty().copyWith({.apiResponse = body.toUtf8()});
    }
};

class PreparedFulfillment : public IOrderFulfillmentService {
public:
    // No benchmark here sets another text, so the log that is read has no rows.
    QString log = QStringLiteral("[]");
    QCoro::Task<ApiResult> getOrderSessionList(QString) override { co_return ok(log); }
    QCoro::Task<ApiResult> getWidgetWSCTotalCounts(QString) override { co_return ok("[]"); }
    QCoro::Task<ApiResult> getPagedOrderList(QString) override { co_return ok("[]"); }
    QCoro::Task<ApiResult> getMyTasksForFulfillment(QString) override { co_return ok("[]"); }
    QCoro::Task<ApiResult> getAllOrdersForFulfillment(QString) override { co_return ok("[]"); }
    QCoro::Task<ApiResult> orderSessionLogListInsert(QString) override { co_return ok("[]"); }
    QCoro::Task<ApiResult> orderUpdate(QString) override { co_return ok("[]"); }
    QCoro::Task<ApiResult> brCoolerSearch(QString) override { co_return ok("[]"); }

private:
    static ApiResult ok(const QString& body) {
        return ApiResult::empty().copyWith({.apiResponse = body.toUtf8()});
    }
};

void BM_AppendPageToShippedList(benchmark::State& state) {
    const int pagesHeld = static_cast<int>(state.range(0));
    auto stores = std::make_shared<PreparedStores>();
    QList<RukOrderModel> page;
    for (int i = 0; i < RukOrderShippedList::kPageSize; ++i) {
        page << sampleOrder(i + 1, 3);
    }
    // Set before loadInitial(), which already reads it.
    stores->page = rowsText(page);
    RukOrderShippedList list(stores);
    QCoro::waitFor(list.loadInitial());
    // Starts at 1 because loadInitial() brought the first page: for 5 pages, four more loads make
    // 100 orders. This filling is not timed.
    for (int i = 1; i < pagesHeld; ++i) {
        QCoro::waitFor(list.loadMore());
    }
    for (auto _ : state) {
        // The list keeps growing while it is timed: 50 iterations add 1,000 orders, so the larger
        // run goes from 9,980 to 10,980.
        QCoro::waitFor(list.loadMore());
    }
    // Worked out from the argument, so it gives the size before the timed loads and not after
    // them.
    state.counters["rows_before"] = pagesHeld * RukOrderShippedList::kPageSize;
}
// The fixed count makes both lists grow by the same number of pages.
BENCHMARK(BM_AppendPageToShippedList)->Arg(5)->Arg(499)->Iterations(50)->Unit(benchmark::kMillisecond);

void BM_LoadOrderOf200Lines(benchmark::State& state) {
    auto stores = std::make_shared<PreparedStores>();
    stores->order = rowsText({sampleOrder(15, 200)});
    RukOrderView view(stores, std::make_shared<PreparedFulfillment>());
    for (auto _ : state) {
        // The same view loads the same order again each time, so from the second iteration on it
        // already holds one.
        benchmark::DoNotOptimize(QCoro::waitFor(view.loadOrder(QStringLiteral(R"({"ID":15})"))));
    }
    // A figure other than 200 means that the prepared order did not reach the view.
    state.counters["lines"] = static_cast<double>(view.order().products.size());
}
BENCHMARK(BM_LoadOrderOf200Lines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Created before the benchmarks run, since QCoro::waitFor() may have to turn an event loop.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
