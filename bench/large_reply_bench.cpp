// A list reply of about 20 MB of valid work-order rows from the stand-in back end on loopback (the
// stand-in runs on a thread of its own, so its writing is not counted), watching the UI thread: the
// longest time it went without turning its event loop ("ui_gap_ms", the worst of the runs) and how long
// the whole took. Two paths: a paged list alone over the poster, from the request to the records; and
// the way the app takes it, the work-order list screen over its provider, the service and the app's
// gateway, from the request to the rows shown and laid out, and again after a new search drops them.
#include "core/async/spawn.h"
#include "core/network/api_gateway.h"
#include "core/network/https_api_gateway.h"
#include "core/paging/paginated_list_notifier.h"
#include "core/state/provider_container.h"
#include "features/equipment_maintenance/model/em_work_order_model.h"
#include "features/equipment_maintenance/presentation/em_work_order_main.h"
#include "maintenance_bench_schedules.h"
#include "standin_backend/standin_backend.h"
#include "standin_backend/trust_ca.h"
#include "ui_gap.h"
#include "widgets/lists/recycle_list_view.h"
#include "work_order_viewer.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>
#include <limits>
#include <memory>

namespace {

using namespace qv;

// The stand-in back end on a thread of its own, answering every request with `rows`.
class ServerThread {
public:
    explicit ServerThread(const QString& rows) {
        thread_.start();
        context_.moveToThread(&thread_);
        QMetaObject::invokeMethod(
            &context_,
            [this, rows] {
                server_ = std::make_unique<standin::StandinBackend>(
                    standin::StandinOptions{.certificateFolder = certificates_.path()});
                server_->start();
                server_->setDefaultReply(standin::StandinReply::success(rows));
                baseUrl_ = server_->apiUrl();
                url_ = baseUrl_ + QStringLiteral("/DAService/PostData");
                ca_ = server_->caCertificate();
            },
            Qt::BlockingQueuedConnection);
        standin::trustCaInThisProcess(ca_);
    }
    ~ServerThread() {
        QMetaObject::invokeMethod(&context_, [this] { server_.reset(); }, Qt::BlockingQueuedConnection);
        thread_.quit();
        thread_.wait();
    }
    const QString& url() const { return url_; }
    const QString& baseUrl() const { return baseUrl_; }

private:
    QTemporaryDir certificates_;
    QThread thread_;
    QObject context_;
    std::unique_ptr<standin::StandinBackend> server_;
    QString baseUrl_;
    QString url_;
    QSslCertificate ca_;
};

// A paged list of work orders over the poster.
class WorkOrderPages final : public PaginatedListNotifier<EMWorkOrderModel> {
public:
    explicit WorkOrderPages(QString url)
        : PaginatedListNotifier<EMWorkOrderModel>(20, QStringLiteral("dbo.sp_work_order_list"))
        , url_(std::move(url)) {}

protected:
    QCoro::Task<ApiResult> fetch(QString jsonText) override {
        ordered_json body = ordered_json::object();
        body["StoredProcedure"] = "dbo.sp_work_order_list";
        body["JSONString"] = jsonText;
        return gateway_.postJson(std::move(body), url_, 120);
    }

private:
    QString url_;
    HttpsApiGateway gateway_;
};

// Work-order rows up to about `bytes` of text or `most` rows, whichever comes first.
QString workOrderRows(std::size_t upTo, int most, int* count) {
    const auto blocks = bench::fiveBlocks();
    ordered_json rows = ordered_json::array();
    std::size_t bytes = 2;
    while (bytes < upTo && int(rows.size()) < most) {
        const ordered_json row = bench::workOrder(int(rows.size()), blocks).toJson();
        bytes += json::writeCompact(row).size() + 1;
        rows.push_back(row);
    }
    *count = int(rows.size());
    return json::writeCompactText(rows);
}

QString rowsOfAbout20Mb(int* count) {
    return workOrderRows(20u * 1024 * 1024, std::numeric_limits<int>::max(), count);
}

void BM_LargeReplyReadWatchingUiGap(benchmark::State& state) {
    int count = 0;
    const QString rows = rowsOfAbout20Mb(&count);
    ServerThread server(rows);
    double worstGap = 0;
    qsizetype read = 0;
    for (auto _ : state) {
        WorkOrderPages list(server.url());
        spawn(list.loadInitial());
        worstGap = std::max(worstGap, bench::runWatchingGaps([&] { return !list.list().isLoading; }));
        read = list.list().items.size();
        if (list.list().error) {
            state.SkipWithError(list.list().error->toStdString().c_str());
            break;
        }
    }
    state.counters["ui_gap_ms"] = worstGap;
    state.counters["rows"] = double(read);
    state.counters["reply_MB"] = double(rows.toUtf8().size()) / (1024.0 * 1024.0);
    if (read != count) {
        state.SkipWithError("not every row was read");
    }
}
BENCHMARK(BM_LargeReplyReadWatchingUiGap)->Unit(benchmark::kMillisecond)->Iterations(3);

// The client as after a sign-in of a user who may see the work orders, in folders of its own, with
// the app's gateway on the stand-in.
class SignedInClient {
public:
    explicit SignedInClient(const QString& apiUrl) {
        ApiGateway::setContext(GatewayContext{.urlFor = [apiUrl](const QString& path) { return apiUrl + path; }});
    }
    ~SignedInClient() { ApiGateway::setInstance(nullptr); }

private:
    bench::WorkOrderViewer viewer_;
};

// The rows the screen's list view holds: the records once they are in, never the skeleton's.
int shownRows(const EmWorkOrderMain& screen) {
    return screen.isSkeletonShown() ? 0 : screen.listView()->model()->rowCount();
}

// The work-order list screen opened and shown, its request on its way; none when it shows no list.
std::unique_ptr<EmWorkOrderMain> openedScreen(benchmark::State& state) {
    auto screen = std::make_unique<EmWorkOrderMain>();
    if (!screen->hasList()) {
        state.SkipWithError("the screen shows no list");
        return nullptr;
    }
    screen->resize(1280, 800);
    screen->show();
    // Its first layout and paint are not part of the reply; the request goes out meanwhile.
    QApplication::processEvents();
    return screen;
}

void BM_LargeReplyShownWatchingUiGap(benchmark::State& state) {
    int count = 0;
    const QString rows = rowsOfAbout20Mb(&count);
    ServerThread server(rows);
    SignedInClient client(server.baseUrl());
    double worstGap = 0;
    int shown = 0;
    for (auto _ : state) {
        auto screen = openedScreen(state);
        if (!screen) {
            break;
        }
        // The rows shown, then dropped for a new search and shown again: the list they leave is freed
        // meanwhile. Some time after the rows are in, so that a layout or paint they posted is watched too.
        enum class Stage { firstShown, dropped, shownAgain } stage = Stage::firstShown;
        const auto searchedAgain = [&] {
            const int now = shownRows(*screen);
            if (stage == Stage::firstShown && now == count) {
                screen->searchField()->setText(QStringLiteral("WO"));
                stage = Stage::dropped;
            } else if (stage == Stage::dropped && now != count) {
                stage = Stage::shownAgain;
            }
            return stage == Stage::shownAgain && now == count;
        };
        worstGap = std::max(worstGap, bench::runWatchingGaps(searchedAgain, 300));
        shown = shownRows(*screen);
        screen.reset();
        // The list's provider ends a turn after its last watcher.
        QApplication::processEvents();
        QApplication::processEvents();
    }
    state.counters["ui_gap_ms"] = worstGap;
    state.counters["rows"] = double(shown);
    if (shown != count) {
        state.SkipWithError("not every row was shown");
    }
}
BENCHMARK(BM_LargeReplyShownWatchingUiGap)->Unit(benchmark::kMillisecond)->Iterations(3);

// A list of 10,000 work orders opened, shown and closed, watching the UI thread throughout: the longest
// gap from the request to the rows shown and laid out ("open_gap_ms"), and the longest in closing the
// screen, as its list model, its provider and its rows end ("close_gap_ms").
void BM_ListOpenedShownClosedWatchingUiGap(benchmark::State& state) {
    int count = 0;
    const QString rows = workOrderRows(std::numeric_limits<std::size_t>::max(), 10000, &count);
    ServerThread server(rows);
    SignedInClient client(server.baseUrl());
    double openGap = 0;
    double closeGap = 0;
    int shown = 0;
    for (auto _ : state) {
        auto screen = openedScreen(state);
        if (!screen) {
            break;
        }
        openGap = std::max(openGap, bench::runWatchingGaps([&] { return shownRows(*screen) == count; }, 300));
        shown = shownRows(*screen);
        // Closed inside the watch; then long enough for the provider to end and the rows to be freed.
        const auto closed = [&] {
            screen.reset();
            return true;
        };
        closeGap = std::max(closeGap, bench::runWatchingGaps(closed, 500));
    }
    state.counters["open_gap_ms"] = openGap;
    state.counters["close_gap_ms"] = closeGap;
    state.counters["rows"] = double(shown);
    if (shown != count) {
        state.SkipWithError("not every row was shown");
    }
}
BENCHMARK(BM_ListOpenedShownClosedWatchingUiGap)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
