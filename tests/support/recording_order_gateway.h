#pragma once

#include "core/network/api_gateway.h"

#include <QCoroSignal>
#include <QList>
#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <stdexcept>

namespace qv::test {

// Lets one held reply go.
class ReplyGate : public QObject {
    Q_OBJECT
signals:
    void opened();
};

// Records every stored-procedure call and answers it: first from the replies queued for its procedure
// (each may be held until released, or throw), then from the procedure's lasting answer, else with an
// empty success.
class RecordingOrderGateway : public ApiGateway {
public:
    struct Call {
        QString procedure;
        QString jsonText;
        ordered_json parameters() const { return json::parse(jsonText); }
    };
    struct Reply {
        ApiResult result = ApiResult::empty();
        bool held = false;
        bool throws = false;
    };

    static ApiResult rows(const QString& body) {
        return ApiResult::empty().copyWith({.apiResponse = body.toUtf8()});
    }
    static ApiResult failure(const QString& code, const QString& message) {
        return ApiResult::empty().copyWith({.bresp = BaseResult{0, code, message}});
    }

    void answer(const QString& procedure, ApiResult result) { lasting_[procedure] = std::move(result); }
    void queue(const QString& procedure, Reply reply) { queued_.append({procedure, std::move(reply)}); }
    void hold(const QString& procedure, ApiResult result) { queue(procedure, {std::move(result), true}); }

    // Held replies in the order their calls came; release(i) lets the i-th of those still held go.
    qsizetype heldCount() const { return gates_.size(); }
    void release(qsizetype i = 0) {
        const std::shared_ptr<ReplyGate> gate = gates_.takeAt(i);
        emit gate->opened();
    }
    void releaseAll() {
        while (!gates_.isEmpty()) {
            release();
        }
    }

    QList<Call> callsTo(const QString& procedure) const {
        QList<Call> found;
        for (const Call& call : calls) {
            if (call.procedure == procedure) {
                found << call;
            }
        }
        return found;
    }

    QCoro::Task<ApiResult> sendGenericAPIRequest(QString procedure, QString jsonText) override {
        calls << Call{procedure, jsonText};
        Reply reply{lasting_.count(procedure) ? lasting_.at(procedure) : ApiResult::empty()};
        for (qsizetype i = 0; i < queued_.size(); ++i) {
            if (queued_[i].first == procedure) {
                reply = queued_.takeAt(i).second;
                break;
            }
        }
        if (reply.held) {
            const auto gate = std::make_shared<ReplyGate>();
            gates_.append(gate);
            co_await qCoro(gate.get(), &ReplyGate::opened);
        }
        if (reply.throws) {
            throw std::runtime_error("scripted failure");
        }
        co_return reply.result;
    }
    QCoro::Task<ApiResult> postJson(ordered_json, QString, int) override { co_return ApiResult::empty(); }

    QList<Call> calls;

private:
    QList<std::pair<QString, Reply>> queued_;
    std::map<QString, ApiResult> lasting_;
    QList<std::shared_ptr<ReplyGate>> gates_;
};

} // namespace qv::test
