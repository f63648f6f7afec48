// The poster against the stand-in on loopback: envelope build, HTTPS post and reply read.
#include "core/models/da_service_request.h"
#include "core/models/generic_api_json_request.h"
#include "core/network/https_api_gateway.h"
#include "standin_backend/standin_backend.h"
#include "standin_backend/trust_ca.h"
#include "support/run_task.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QString rows(int count) {
    qv::ordered_json list = qv::ordered_json::array();
    for (int i = 0; i < count; ++i) {
        // The 900-character name makes a row about 975 bytes, so 30 rows give a payload of roughly
        // 29 kB.
        list.push_back({{"ID", i},
                        {"Name", std::string(900, 'n')},
                        {"CreatedDate", "2025-03-04T09:05:00.000"},
                        {"IsActive", true}});
    }
    return qv::json::writeCompactText(list);
}

void BM_PostStoredProcedure(benchmark::State& state) {
    QTemporaryDir certs;
    qv::standin::StandinBackend backend(qv::standin::StandinOptions{.certificateFolder = certs.path()});
    backend.start();
    qv::standin::trustCaInThisProcess(backend.caCertificate());
    // Argument 0 gives the smallest list reply and 30 the 29 kB one, so the difference between the
    // two runs is the cost of carrying and reading the rows.
    const QString payload = state.range(0) == 0 ? QStringLiteral("[]") : rows(static_cast<int>(state.range(0)));
    backend.setDefaultReply(qv::standin::StandinReply::success(payload));
    const QString url = backend.apiUrl() + QStringLiteral("/DAService/PostData");
    // Made once, outside the timed loop, so that its connection can serve all the iterations.
    qv::HttpsApiGateway gateway;
    const QString params = QStringLiteral(R"({"SearchKey":"","paging_page":1,"paging_limit":30})");
    for (auto _ : state) {
        const auto result =
            qv::test::runTask(gateway.postJson(qv::ordered_json{{"StoredProcedure", "dbo.x"}, {"p", params}}, url, 90));
        if (result.bresp.status != 1) {
            // SkipWithError() does not leave the loop by itself, hence the break after it.
            state.SkipWithError("request failed");
            break;
        }
        benchmark::DoNotOptimize(result.apiResponse.size());
    }
}
// Each argument is run five times over, and only the mean, median and spread are printed.
BENCHMARK(BM_PostStoredProcedure)->Arg(0)->Arg(30)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The first request to a server: the TLS handshake on top of the exchange. Later requests reuse the
// connection (BM_PostStoredProcedure/0 above).
void BM_FirstRequestToAServer(benchmark::State& state) {
    // Declared before the backend so that it is destroyed after it: the certificate folder stays
    // in place as long as a server exists.
    QTemporaryDir certs;
    qv::HttpsApiGateway gateway;
    std::unique_ptr<qv::standin::StandinBackend> backend;
    for (auto _ : state) {
        // Starting a server and registering its certificate authority stay out of the timing; only
        // the request below is counted.
        state.PauseTiming();
        backend.reset(); // a new server on a new port: no connection to reuse
        backend = std::make_unique<qv::standin::StandinBackend>(
            qv::standin::StandinOptions{.certificateFolder = certs.path()});
        backend->start();
        qv::standin::trustCaInThisProcess(backend->caCertificate());
        backend->setDefaultReply(qv::standin::StandinReply::success(QStringLiteral("[]")));
        const QString url = backend->apiUrl() + QStringLiteral("/DAService/PostData");
        state.ResumeTiming();
        const auto result = qv::test::runTask(gateway.postJson(qv::ordered_json{{"StoredProcedure", "dbo.x"}}, url, 90));
        if (result.bresp.status != 1) {
            state.SkipWithError("request failed");
            break;
        }
    }
}
// The count is fixed because paused time is not counted: left to choose for itself, the library
// could start far more servers than the timing needs.
BENCHMARK(BM_FirstRequestToAServer)->Unit(benchmark::kMillisecond)->Iterations(30);

// What the poster itself adds to a request: the two envelope layers out and the reply envelope in.
void BM_EnvelopeAndReplyOnly(benchmark::State& state) {
    const QString payload = rows(30);
    // apiResponse is a string that itself holds JSON, so the quotes of the 30 rows are escaped
    // here and have to be unescaped when the reply is parsed.
    const std::string reply = qv::json::writeCompact(
        {{"RUKResposneBase", {{"Status", 1}, {"Code", ""}, {"Message", ""}}}, {"apiResponse", payload.toStdString()},
         {"apiresponseHeader", ""}, {"apiScalarresponse", 0.0}, {"IsAPIResponseEncrypted", false}, {"httpStatusCode", 200}});
    for (auto _ : state) {
        qv::GenericApiJsonRequest inner;
        inner.JSONString = QStringLiteral(R"({"SearchKey":"","paging_page":1,"paging_limit":30})");
        const std::string body = qv::json::writeCompact(qv::DaServiceRequest::forProcedure("dbo.x", inner).toJson());
        const qv::ApiResult result = qv::ApiResult::fromJson(qv::json::parse(std::string_view(reply)));
        // Both sizes are used, so the compiler cannot drop the building of the body, which is
        // never sent.
        benchmark::DoNotOptimize(body.size() + result.apiResponse.size());
    }
}
BENCHMARK(BM_EnvelopeAndReplyOnly)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Qt's event loop needs an application object, so it exists before the first benchmark and
    // outlives the last.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
