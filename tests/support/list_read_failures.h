#pragma once

#include "core/network/api_gateway.h"
#include "core/network/https_api_gateway.h"
#include "standin_backend/standin_backend.h"
#include "standin_backend/standin_reply.h"
#include "support/passing_gateway.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

namespace qv::test {

// The application's gateway while it lives: every call goes on to the gateway before it, except the
// next call of a procedure given a failure here, which gets that failure as the gateway makes it.
// For what the stand-in cannot act out within a test (a reply that never comes in the gateway's 90 s).
class FaultingGateway : public PassingGateway {
public:
    // The next `times` calls of the procedure get the failure.
    void failNext(const QString& procedure, const ApiResult& failure, int times = 1) {
        for (int i = 0; i < times; ++i) {
            failures_.append({procedure, failure});
        }
    }

    QCoro::Task<ApiResult> sendGenericAPIRequest(QString procedure, QString jsonText) override {
        for (qsizetype i = 0; i < failures_.size(); ++i) {
            if (failures_[i].first == procedure) {
                co_return failures_.takeAt(i).second;
            }
        }
        ApiResult result =
            co_await PassingGateway::sendGenericAPIRequest(std::move(procedure), std::move(jsonText));
        co_return result;
    }

    // Makes a FaultingGateway the application's gateway until the returned handle goes.
    static std::shared_ptr<FaultingGateway> install() {
        return PassingGateway::install(std::make_shared<FaultingGateway>());
    }

private:
    QList<std::pair<QString, ApiResult>> failures_;
};

// One way a list read fails on its way from the back end, and the words the list then shows under its
// sentence.
struct ListReadFailure {
    const char* kind;
    QString message;
    // Makes the next `times` calls of the procedure fail this way; the calls after them are answered
    // as before.
    std::function<void(standin::StandinBackend&, FaultingGateway&, const QString& procedure, int times)>
        arrange;
};

// The ways a read fails in a plant's network: refused, an error page, too much, not the reply's
// format, the connection dropped halfway, no answer in time.
inline QList<ListReadFailure> listReadFailures() {
    using standin::StandinReply;
    const QString processing = QStringLiteral("An error occurred while processing the request.");
    auto replyWith = [](StandinReply reply) {
        return
            [reply](standin::StandinBackend& backend, FaultingGateway&, const QString& procedure, int times) {
                for (int i = 0; i < times; ++i) {
                    backend.queueReplyForProcedure(procedure, reply);
                }
            };
    };
    StandinReply html =
        StandinReply::text("<!DOCTYPE html><html><body><h1>Internal Server Error</h1></body></html>", 500);
    html.headers = {{"Content-Type", "text/html; charset=utf-8"}};
    const StandinReply whole = StandinReply::success(QStringLiteral(R"([{"ID":1,"Name":"first"},{"ID":2}])"));
    const StandinReply cut = whole.withFault(StandinReply::Fault::TruncatedBody, whole.body.size() / 2);
    return {
        {"HTTP 401", QStringLiteral("token expired"), replyWith(StandinReply::text("token expired", 401))},
        {"HTTP 500 with an HTML page", QStringLiteral("The server answered HTTP 500."), replyWith(html)},
        {"reply too large", processing,
         replyWith(StandinReply::text(QByteArray(HttpsApiGateway::kMaxReplyBytes + 1, ' '), 200))},
        {"not JSON", processing, replyWith(StandinReply::text("rows: none today", 200))},
        {"cut short", processing, replyWith(cut)},
        {"no answer before the time-out", QStringLiteral("Request timed out. Please try again."),
         [](standin::StandinBackend&, FaultingGateway& gateway, const QString& procedure, int times) {
             gateway.failNext(
                 procedure,
                 HttpsApiGateway::failure(QStringLiteral("NET-408"),
                                          QStringLiteral("Request timed out. Please try again.")),
                 times);
         }},
    };
}

} // namespace qv::test
