// The store-order list page holding 10,000 orders (1,000 pages of 10): showing one more page, one
// scroll step with repaint in the list and in the table, and a resize from 1400 to 800 wide and
// back. The counters give the heap the loaded orders take per order (mallinfo2) and the row widgets
// alive.
#include "core/async/spawn.h"
#include "core/json/json.h"
#include "core/state/provider_container.h"
#include "features/orders/data/iruk_stores_service.h"
#include "features/store_orders/presentation/order_list_screens.h"
#include "features/store_orders/providers/ruk_order_pending_list.h"
#include "widgets/lists/recycle_list_view.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <malloc.h>
#if defined(__SANITIZE_ADDRESS__)
// Times the order list page widget on top of an in-process service, so no figure includes a
// network wait. PagesService makes up the rows for a requested page number, and LoadedPage puts it
// behind the shared order list, shows the page and loads 1,000 pages. Each benchmark builds its
// own LoadedPage before its timed loop. Because the ProviderContainer singleton outlives them, the
// override has to come before the page is built and the teardown has to drop the list again.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

using namespace qv;

constexpr int kPages = 1000;

// Answers every list page at once with ten orders, customers, dates and assignees among them.
class PagesService : public IRukStoresService {
public:
    // The page number is the one field read from the request, so filters or sorting in it change
    // nothing. The coroutine answers without suspending.
    QCoro::Task<ApiResult> loadOrdersList(QString json) override {
        const qint64 page = json::toInt(json::parse(json), "paging_page");
        co_return ok(rows(page));
    }
    QCoro::Task<ApiResult> rukOrderSelectByID(QString) override { co_return ok("[]"); }
    QCoro::Task<ApiResult> loadAllowedOrderShipDates(QString) override { co_return ok("[]"); }
    QCoro::Task<ApiResult> getStoreItemDetailSelect(QString) override { co_return ok("[]"); }
    QCoro::Task<ApiResult> rukNewOrderSave(QString) override { co_return ok("[]"); }
    QCoro::Task<ApiResult> getStoreInfoByID(QString) override { co_return ok("[]"); }
    QCoro::Task<ApiResult> rukProductsListSelect(QString) override { co_return ok("[]"); }

private:
    static ApiResult ok(const QString& body) {
        return ApiResult::empty().copyWith({.apiResponse = body.toUtf8()});
    }
    static QString rows(qint64 page) {
        ordered_json list = ordered_json::array();
        for (int i = 0; i < RukOrderPendingList::kPageSize; ++i) {
            // Pages count from 1: with ten rows a page, page 1 holds ids 1 to 10 and page 1000
            // holds 9991 to 10000, with no id repeated.
            const qint64 id = (page - 1) * RukOrderPendingList::kPageSize + i + 1;
            RukOrderModel order = RukOrderModel::empty();
            order.id = id;
            order.referenceNumber = QStringLiteral("SO-2025-%1").arg(id, 6, 10, QLatin1Char('0'));
            order.orderStatus = 1 + id % 2;
            order.itemCount = id % 17;
            order.totalRecordCount = kPages * RukOrderPendingList::kPageSize;
            // Every third order loses its customer and ship date and, further down, every fourth
            // gets no assignee, so the rows differ; order 12 falls under both rules.
            if (id % 3 == 0) {
                order.customerInfo.reset();
                order.shipDate.reset();
            } else {
                order.customerInfo = RukOrderCustomerInformation{1, QStringLiteral("Bramble Deli %1").arg(id), "", ""};
            }
            if (id % 4) {
                order.assignedToName = QStringLiteral("Avery Holt");
            }
            list.push_back(order.toJson());
        }
        return json::writeCompactText(list);
    }
};

// Under AddressSanitizer malloc's own counters stay at zero: its allocator counts instead.
double heapMb() {
#if defined(__SANITIZE_ADDRESS__)
    return static_cast<double>(__sanitizer_get_current_allocated_bytes()) / (1024.0 * 1024.0);
#else
    // Blocks inside malloc's arenas are counted in uordblks and blocks mapped on their own in
    // hblkhd; without the second, large buffers would be missing from the figure.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#endif
}

struct LoadedPage {
    LoadedPage() {
        ProviderContainer::instance().overrideWith(rukOrderPendingListProvider, [](ProviderContainer&) {
            return std::make_shared<RukOrderPendingList>(std::make_shared<PagesService>());
        });
        page = std::make_unique<StoreOrderPending>();
        page->resize(1400, 900);
        page->show();
        QCoreApplication::processEvents();
        // Taken once the page has been shown and its events handled, so the widgets built up to
        // here stay out of the figure per order.
        heapBefore = heapMb();
        spawn(list().loadInitial());
        QCoreApplication::processEvents();
        // Starts at 1 because loadInitial asked for the first page: 999 more calls make 1,000.
        for (int i = 1; i < kPages; ++i) {
            spawn(list().loadMore());
        }
        QCoreApplication::processEvents();
        // Megabytes become kilobytes before the division: 20 MB more heap over 10,000 orders gives
        // 2.048 KB each.
        heapPerOrderKb = (heapMb() - heapBefore) * 1024.0 / list().list().items.size();
    }
    ~LoadedPage() {
        // The page goes first, while the list it shows still exists; invalidating then lets the
        // next LoadedPage start from a list of its own.
        page.reset();
        ProviderContainer::instance().invalidate(rukOrderPendingListProvider);
        QCoreApplication::processEvents();
    }
    static RukOrderPendingList& list() { return ProviderContainer::instance().read(rukOrderPendingListProvider); }

    std::unique_ptr<StoreOrderPending> page;
    double heapBefore = 0;
    double heapPerOrderKb = 0;
};

void BM_AppendPageTo10000(benchmark::State& state) {
    LoadedPage loaded;
    for (auto _ : state) {
        spawn(LoadedPage::list().loadMore());
        QCoreApplication::processEvents();
    }
    state.counters["orders"] = static_cast<double>(LoadedPage::list().list().items.size());
    state.counters["heap_KB_per_order"] = loaded.heapPerOrderKb;
}
BENCHMARK(BM_AppendPageTo10000)->Iterations(20)->Unit(benchmark::kMillisecond);

void scrollSteps(benchmark::State& state, RecycleListView* view) {
    QScrollBar* bar = view->verticalScrollBar();
    for (auto _ : state) {
        // At the maximum the next step wraps to the top. setValue clamps, so with a page step of
        // 300 and a maximum of 1000 the positions run 300, 600, 900, 1000, 0.
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
        view->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    state.counters["row_widgets"] = view->rowWidgetCount();
}

void BM_ScrollListStep10000(benchmark::State& state) {
    LoadedPage loaded;
    scrollSteps(state, loaded.page->listView());
}
BENCHMARK(BM_ScrollListStep10000)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_ScrollTableStep10000(benchmark::State& state) {
    LoadedPage loaded;
    loaded.page->setViewMode(OrderViewMode::table);
    QCoreApplication::processEvents();
    scrollSteps(state, loaded.page->tableView());
}
BENCHMARK(BM_ScrollTableStep10000)->Iterations(1000)->Unit(benchmark::kMicrosecond);

void BM_Resize1400To800(benchmark::State& state) {
    LoadedPage loaded;
    bool narrow = false;
    for (auto _ : state) {
        // The page starts 1400 wide, so the first iteration narrows it and none asks for the width
        // it already has. The mean covers both directions equally, 50 each in 100 iterations.
        narrow = !narrow;
        loaded.page->resize(narrow ? 800 : 1400, 900);
        loaded.page->repaint();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_Resize1400To800)->Iterations(100)->Unit(benchmark::kMillisecond);

} // namespace
