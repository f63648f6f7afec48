#pragma once

#include "standin_backend/http_request_parser.h"
#include "standin_backend/standin_reply.h"

#include <QObject>
#include <QPointer>
#include <QSslSocket>
#include <functional>
#include <memory>

namespace qv::standin {

// One keep-alive HTTP/1.1 connection over an encrypted socket. Requests are handled one at a time,
// so answers keep their order even when one is delayed or held.
class HttpConnection : public QObject {
    Q_OBJECT
public:
    // Called once per complete request; the answer is given later with reply().
    using RequestHandler = std::function<void(HttpConnection*, const HttpRequest&)>;

    HttpConnection(QSslSocket* socket, RequestHandler handler, QObject* parent);
    ~HttpConnection() override;

    // Answers the request being handled (after the reply's delay).
    void reply(const StandinReply& reply);
    void close();

signals:
    void closed();

private:
    void onReadyRead();
    void processNext();
    void writeReply(const StandinReply& reply);
    void refuse(int status);

    QPointer<QSslSocket> socket_;
    RequestHandler handler_;
    HttpRequestParser parser_;
    bool busy_ = false;
    bool closeAfterReply_ = false;
};

} // namespace qv::standin
