// A list reply of about 20 MB of valid work-order rows, fetched by a paged list through the poster from
// the stand-in back end on loopback (the stand-in runs on a thread of its own, so its writing is not
// counted): the longest time the UI thread went without turning its event loop from the request to
// the records ("ui_gap_ms", the worst of the runs), and how long that took.
#include "core/async/spawn.h"
#include "core/network/https_api_gateway.h"
#include "core/paging/paginated_list_notifier.h"
#include "features/equipment_maintenance/model/em_work_order_model.h"
#include "maintenance_bench_schedules.h"
#include "standin_backend/standin_backend.h"
#include "standin_backend/trust_ca.h"
#include "ui_gap.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <benchmark/benchmark.h>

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
                url_ = server_->apiUrl() + QStringLiteral("/DAService/PostData");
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

private:
    QTemporaryDir certificates_;
    QThread thread_;
    QObject context_;
    std::unique_ptr<standin::StandinBackend> server_;
    QString url_;
    QSslCertificate ca_;
};

// A paged list of work orders over the poster.
class WorkOrderPages final : public PaginatedListNotifier<EMWorkOrderModel> {
public:
    explicit WorkOrderPages(QString url)
        : PaginatedListNotifier<EMWorkOrderModel>(20)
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

QString rowsOfAbout20Mb(int* count) {
    const auto blocks = bench::fiveBlocks();
    ordered_json rows = ordered_json::array();
    std::size_t bytes = 2;
    while (bytes < 20u * 1024 * 1024) {
        const ordered_json row = bench::workOrder(int(rows.size()), blocks).toJson();
        bytes += json::writeCompact(row).size() + 1;
        rows.push_back(row);
    }
    *count = int(rows.size());
    return json::writeCompactText(rows);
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

} // namespace
