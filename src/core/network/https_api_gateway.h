#pragma once

#include "core/network/api_gateway.h"
#include "core/network/gateway_context.h"

#include <QByteArray>
#include <QList>
#include <chrono>
#include <memory>

namespace qv {

// The gateway over HTTPS with Qt's network stack. Certificates are always checked; a server that
// fails the check is a transport failure like any other.
class HttpsApiGateway : public ApiGateway {
public:
    // A reply longer than this is dropped unread ("NET-999").
    static constexpr qint64 kMaxReplyBytes = qint64(32) * 1024 * 1024;

    HttpsApiGateway();
    explicit HttpsApiGateway(GatewayContext context);
    ~HttpsApiGateway() override;

    QCoro::Task<ApiResult> sendGenericAPIRequest(QString procedure, QString jsonText) override;
    QCoro::Task<ApiResult> postJson(ordered_json body, QString url, int iduration) override;

    // One POST of a JSON text, sent once: a connection dropped before the answer is a failure, never
    // a resend. The time-out runs from the start of the request to the end of the response. All
    // calls share one network client, so requests to one server reuse its connection.
    QCoro::Task<ApiResult> sendPostRequest(QString body, QString url, std::chrono::milliseconds timeout);

    // The envelope of a whole reply body, parsed once; its payload stays the UTF-8 it came as, for the
    // rows to be read from. The body is let go of once read. Throws JsonReadError on a body that is no
    // envelope.
    static ApiResult readReply(QByteArray body);

    // A reply's body in the pieces it arrived in. Keeping the pieces costs the UI thread no copy of what
    // came before (a growing buffer copies it again at every growth); the one copy that joins them is
    // made where the body is read, on a worker thread for a large reply, which also frees them there.
    class ReceivedBody {
    public:
        qsizetype size() const { return size_; }
        void append(QByteArray piece);
        // The whole body; the pieces go as they are copied, so that it is held about once, not twice.
        QByteArray join() &&;
        void clear() { *this = {}; }

    private:
        QList<QByteArray> pieces_;
        qsizetype size_ = 0;
    };

    // A large reply as the worker reads it: its pieces joined and handed back to the system, then the
    // envelope read as by readReply.
    static ApiResult readLargeReply(ReceivedBody body);

    // The failure results the poster makes.
    static ApiResult failure(const QString& code, const QString& message, const QString& header = {});

private:
    class Outages;

    GatewayContext context_;
    // Shared with the requests on their way, which may end after the gateway.
    std::shared_ptr<Outages> outages_;
};

} // namespace qv
