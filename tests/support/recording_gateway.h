#pragma once

#include "core/network/api_gateway.h"

#include <QList>
#include <QMap>
#include <QString>

namespace qv::test {

// A back end in memory: keeps every call in order and answers from a script. A stored-procedure
// call is kept with its procedure and parameter text; a post with its URL, body and time-out.
// Install it with ApiGateway::setInstance and remove it with setInstance(nullptr).
class RecordingGateway : public ApiGateway {
public:
    struct Call {
        QString target;    // the stored procedure, or the URL posted to
        QString jsonText;  // the parameter text, or the body's JSON text
        ordered_json body; // the posted body; null for a stored procedure
        int iduration = 0; // the post's time-out in seconds; 0 for a stored procedure
    };

    // The reply to every call that no script entry names.
    ApiResult reply = ApiResult::empty();
    QList<Call> calls;

    // Answers the calls whose procedure equals `target`, or whose URL ends with it.
    void script(const QString& target, ApiResult answer) { scripted_.insert(target, std::move(answer)); }

    QList<Call> callsTo(const QString& target) const {
        QList<Call> found;
        for (const Call& call : calls) {
            if (names(call, target)) {
                found << call;
            }
        }
        return found;
    }

    // A success whose payload is `apiResponse` (the JSON text of the rows).
    static ApiResult success(const QString& apiResponse) {
        return ApiResult::empty().copyWith({.apiResponse = apiResponse.toUtf8()});
    }
    static ApiResult failure(const QString& code, const QString& message) {
        return ApiResult{BaseResult{0, code, message}, QByteArray(), QString(), 0.0, false, 0};
    }

    QCoro::Task<ApiResult> sendGenericAPIRequest(QString procedure, QString jsonText) override {
        calls << Call{procedure, jsonText, ordered_json(), 0};
        co_return answerFor(calls.last());
    }
    QCoro::Task<ApiResult> postJson(ordered_json body, QString url, int iduration) override {
        calls << Call{url, json::writeCompactText(body), body, iduration};
        co_return answerFor(calls.last());
    }

private:
    static bool names(const Call& call, const QString& target) {
        return call.target == target || call.target.endsWith(target);
    }
    ApiResult answerFor(const Call& call) const {
        for (auto it = scripted_.cbegin(); it != scripted_.cend(); ++it) {
            if (names(call, it.key())) {
                return it.value();
            }
        }
        return reply;
    }

    QMap<QString, ApiResult> scripted_;
};

} // namespace qv::test
