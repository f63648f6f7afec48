// The client list page holding 10,000 clients (500 pages of 20): appending one more page to it, and
// scrolling it from top to bottom one viewport a step with repaint. The counters give the heap the
// loaded rows take per row (mallinfo2) and the row widgets alive.
#include "core/async/spawn.h"
#include "core/json/json.h"
#include "core/state/provider_container.h"
#include "features/manage_clients/presentation/clients_list.h"
#include "features/manage_clients/providers/client_list.h"
#include "widgets/lists/recycle_list_view.h"

#include <benchmark/benchmark.h>

#include <QScrollBar>
#include <malloc.h>

namespace {

constexpr int kPages = 500;

// Answers every page at once with 20 clients of both kinds, each with an address and a contact.
class PagesService : public qv::IManageClientsService {
public:
    QCoro::Task<qv::ApiResult> clientListSelect(QString json) override {
        // The page number is taken from the request itself, so the service keeps no position and a
        // page asked for twice gives the same clients.
        const qint64 page = qv::json::toInt(qv::json::parse(json), "paging_page");
        co_return qv::ApiResult::empty().copyWith({.apiResponse = rows(page).toUtf8()});
    }
    QCoro::Task<qv::ApiResult> clientSave(QString) override { co_return qv::ApiResult::empty(); }
    QCoro::Task<qv::ApiResult> clientDelete(QString) override { co_return qv::ApiResult::empty(); }

private:
    static QString rows(qint64 page) {
        qv::ordered_json list = qv::ordered_json::array();
        for (int i = 0; i < qv::ClientList::kPageSize; ++i) {
            // Pages count from 1 and ids run on without gaps or repeats. With 20 to a page, page 2
            // starts at (2 - 1) * 20 + 0 + 1 = 21.
            const qint64 id = (page - 1) * qv::ClientList::kPageSize + i + 1;
            qv::ClientModel client;
            client.id = id;
            // Ids divisible by 3 get type 1 and the others type 2, so both kinds are mixed on a
            // page.
            client.clientTypeId = id % 3 == 0 ? 1 : 2;
            client.companyName = QStringLiteral("Company %1").arg(id);
            client.firstName = QStringLiteral("First");
            client.lastName = QStringLiteral("Last %1").arg(id);
            client.addresses = {qv::ClientAddressModel::empty(1, true).copyWith({.address1 = "1 Main St", .city = "Austin"})};
            client.contacts = {qv::ClientContactModel::empty(true).copyWith({.firstName = "Pat", .mobileNumber = "555"})};
            list.push_back(client.toJson());
        }
        // The clients leave as text, so the list has to parse them as it would a real reply, and
        // that work is part of the append time.
        return qv::json::writeCompactText(list);
    }
};

double heapMb() {
    // glibc serves large blocks by mmap and counts them apart in hblkhd. Without that term the big
    // arrays of a long list could be missing from the sum.
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// The page shown over a list of kPages pages.
struct LoadedPage {
    LoadedPage() {
        qv::ProviderContainer::instance().overrideWith(qv::clientListProvider, [](qv::ProviderContainer&) {
            return std::make_shared<qv::ClientList>(std::make_shared<PagesService>());
        });
        page = std::make_unique<qv::ClientsList>();
        page->resize(480, 900);
        page->show();
        QCoreApplication::processEvents();
        // Taken after the empty page has been shown and its events handled, so the page's own
        // set-up is not charged to the rows.
        heapBefore = heapMb();
        // The initial load brings page 1 and the loop the other 499. No events are handled in
        // between; this works because the service answers within the call.
        qv::spawn(list().loadInitial({}, 0));
        for (int i = 1; i < kPages; ++i) {
            qv::spawn(list().loadMore());
        }
        QCoreApplication::processEvents();
        // Megabytes become kilobytes before the division: growth of 20 MB over 10,000 rows gives
        // about 2 KB a row. Whatever else was allocated since heapBefore is in the figure too.
        heapPerRowKb = (heapMb() - heapBefore) * 1024.0 / list().list().items.size();
    }
    static qv::ClientList& list() { return qv::ProviderContainer::instance().read(qv::clientListProvider); }

    std::unique_ptr<qv::ClientsList> page;
    double heapBefore = 0;
    double heapPerRowKb = 0;
};

void BM_AppendPageTo10000(benchmark::State& state) {
    LoadedPage loaded;
    for (auto _ : state) {
        // The list keeps growing while it is timed: 20 iterations take it from 10,000 to 10,400
        // rows. The service fills whatever page it is asked for, so there is a next one to append.
        qv::spawn(LoadedPage::list().loadMore());
        QCoreApplication::processEvents();
    }
    state.counters["rows"] = static_cast<double>(LoadedPage::list().list().items.size());
    state.counters["heap_KB_per_row"] = loaded.heapPerRowKb;
}
BENCHMARK(BM_AppendPageTo10000)->Iterations(20)->Unit(benchmark::kMillisecond);

void BM_ScrollStep10000(benchmark::State& state) {
    LoadedPage loaded;
    qv::RecycleListView* view = loaded.page->listView();
    QScrollBar* bar = view->verticalScrollBar();
    for (auto _ : state) {
        // The scroll bar clamps the last step to its maximum, and the step after that returns to
        // the top. With a maximum of 1000 and a page step of 300 the values are 300, 600, 900,
        // 1000, 0.
        bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
        view->viewport()->repaint();
        QCoreApplication::processEvents();
    }
    state.counters["row_widgets"] = view->rowWidgetCount();
    // max() keeps a page step of 0 from dividing by zero. The division drops the remainder: 1000 /
    // 300 + 1 gives 4.
    state.counters["steps_per_pass"] = bar->maximum() / std::max(1, bar->pageStep()) + 1;
}
BENCHMARK(BM_ScrollStep10000)->Iterations(1000)->Unit(benchmark::kMicrosecond);

} // namespace
