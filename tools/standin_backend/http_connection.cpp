/*
 * Reads requests from an encrypted socket and writes the answers back, one request at a time.
 * onReadyRead feeds the parser, and processNext takes out one complete request, sets busy_ and
 * calls the handler. The handler's reply(), at once or later, ends in writeReply, which clears
 * busy_ and calls processNext again for requests that are already buffered. Malformed or oversized
 * input never reaches the handler: refuse() answers it and closes the connection.
 */
#include "standin_backend/http_connection.h"

#include <QTimer>

namespace qv::standin {
namespace {

QByteArray reasonPhrase(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 408:
        return "Request Timeout";
    case 413:
        return "Payload Too Large";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    case 503:
        return "Service Unavailable";
    default:
        return "Status";
    }
}

// 1xx, 204 and 304 carry no body and no length.
bool hasNoBody(int status) {
    return (status >= 100 && status < 200) || status == 204 || status == 304;
}

// Content-Length and Connection fields from a script are dropped because both are worked out here;
// sending them twice could contradict the real framing.
QByteArray head(const StandinReply& reply, bool closing) {
    QByteArray out =
        "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
    for (const auto& [name, value] : reply.headers) {
        if (name.compare("Content-Length", Qt::CaseInsensitive) != 0 &&
            name.compare("Connection", Qt::CaseInsensitive) != 0) {
            out += name + ": " + value + "\r\n";
        }
    }
    if (!hasNoBody(reply.status)) {
        out += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    }
    out += closing ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    return out + "\r\n";
}

} // namespace

HttpConnection::HttpConnection(QSslSocket* socket, RequestHandler handler, QObject* parent)
    : QObject(parent)
    , socket_(socket)
    , handler_(std::move(handler)) {
    socket->setParent(this);
    connect(socket, &QSslSocket::readyRead, this, &HttpConnection::onReadyRead);
    connect(socket, &QSslSocket::disconnected, this, [this] {
        emit closed();
        deleteLater();
    });
    // Bytes that arrived before the connect above may bring no further readyRead. The zero timer
    // reads them from the event loop, so the handler does not run inside this constructor.
    if (socket->bytesAvailable() > 0) {
        QTimer::singleShot(0, this, &HttpConnection::onReadyRead);
    }
}

HttpConnection::~HttpConnection() {
    if (socket_) {
        // Disconnect first: abort() can emit disconnected, which would emit closed() from an
        // object that is being destroyed.
        socket_->disconnect(this);
        socket_->abort();
    }
}

void HttpConnection::onReadyRead() {
    if (!socket_) {
        return;
    }
    parser_.append(socket_->readAll());
    processNext();
}

void HttpConnection::processNext() {
    if (busy_ || !socket_) {
        return;
    }
    HttpRequest request;
    switch (parser_.next(request)) {
    case HttpRequestParser::Result::NeedMore:
        return;
    case HttpRequestParser::Result::Malformed:
        refuse(400);
        return;
    case HttpRequestParser::Result::TooLarge:
        refuse(413);
        return;
    case HttpRequestParser::Result::Complete:
        break;
    }
    // Both flags are set before the call because the handler may reply synchronously, and
    // writeReply ignores a reply while busy_ is false.
    busy_ = true;
    closeAfterReply_ = request.wantsClose();
    handler_(this, request);
}

void HttpConnection::reply(const StandinReply& reply) {
    if (reply.delay.count() > 0) {
        // The reply is copied since the caller's reference may be gone when the timer fires. With
        // this as context, the timer is dropped if the connection dies first.
        QTimer::singleShot(reply.delay, this, [this, reply] { writeReply(reply); });
        return;
    }
    writeReply(reply);
}

void HttpConnection::close() {
    if (socket_) {
        socket_->disconnectFromHost();
    }
}

void HttpConnection::writeReply(const StandinReply& reply) {
    // A second reply to the same request, or one after the socket is gone, is ignored.
    if (!socket_ || !busy_) {
        return;
    }
    busy_ = false;
    switch (reply.fault) {
    case StandinReply::Fault::CloseWithoutAnswer:
        socket_->abort();
        return;
    case StandinReply::Fault::TruncatedBody:
        // The head announces the full body size: with a 100-byte body and truncateAt 40, the
        // client is promised 100 bytes, gets 40 and then sees the close.
        socket_->write(head(reply, true));
        socket_->write(reply.body.left(reply.truncateAt));
        socket_->disconnectFromHost();
        return;
    case StandinReply::Fault::None:
        break;
    }
    socket_->write(head(reply, closeAfterReply_));
    if (!hasNoBody(reply.status)) {
        socket_->write(reply.body);
    }
    if (closeAfterReply_) {
        socket_->disconnectFromHost();
        return;
    }
    // Requests that arrived while this one was being handled sit in the parser and trigger no new
    // readyRead, so they are picked up here.
    processNext();
}

// The parser keeps the bytes it rejected, so no later request can be found in the stream and the
// connection has to close. busy_ is set because writeReply writes nothing without it.
void HttpConnection::refuse(int status) {
    busy_ = true;
    closeAfterReply_ = true;
    writeReply(StandinReply::text(reasonPhrase(status), status));
}

} // namespace qv::standin
