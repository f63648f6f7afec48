#pragma once

#include "core/network/api_gateway.h"

#include <QCoroSignal>
#include <QList>
#include <QObject>
#include <QString>
#include <stdexcept>

namespace qv::test {

// Opens held replies.
class Gate : public QObject {
    Q_OBJECT
signals:
    void opened();
};

// Records every stored-procedure call and answers from a queue per procedure (an empty success when
// nothing is queued). A reply may be held until release(), or throw instead of answering.
class ScriptedGateway : public ApiGateway {
public:
    struct Call {
        QString procedure;
        QString jsonText;
    };
    struct Reply {
        ApiResult result = ApiResult::empty();
        bool held = false;
        QString throws; // non-empty: throws std::runtime_error with this text
    };

    static ApiResult success(const QString& rows) {
        return ApiResult::empty().copyWith({.apiResponse = rows.toUtf8()});
    }
    static ApiResult failure(const QString& message) {
        return ApiResult::empty().copyWith({.bresp = BaseResult{0, QStringLiteral("SP-001"), message}});
    }

    void queue(const QString& procedure, Reply reply) { script_.append({procedure, std::move(reply)}); }
    void release() { emit gate_.opened(); }
    QStringList procedures() const {
        QStringList names;
        for (const Call& call : calls) {
            names << call.procedure;
        }
        return names;
    }

    QCoro::Task<ApiResult> sendGenericAPIRequest(QString procedure, QString jsonText) override {
        calls << Call{procedure, jsonText};
        Reply reply;
        for (qsizetype i = 0; i < script_.size(); ++i) {
            if (script_[i].first == procedure) {
                reply = script_.takeAt(i).second;
                break;
            }
        }
        if (reply.held) {
            co_await qCoro(&gate_, &Gate::opened);
        }
        if (!reply.throws.isEmpty()) {
            throw std::runtime_error(reply.throws.toStdString());
        }
        co_return reply.result;
    }
    QCoro::Task<ApiResult> postJson(ordered_json, QString, int) override { co_return ApiResult::empty(); }

    QList<Call> calls;

private:
    QList<std::pair<QString, Reply>> script_;
    Gate gate_;
};

} // namespace qv::test
