#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QPointer>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>

namespace qv::test {

// A plain-HTTP server on loopback for picture downloads: each path answers fixed bytes, a body of
// any announced size made as it is sent, so a huge answer costs the test no memory, or a body sent
// a byte at a time when the test says. It records the request paths as they arrived on the wire
// and counts the body bytes it wrote.
class PlainHttpServer : public QObject {
public:
    PlainHttpServer() {
        server_.listen(QHostAddress::LocalHost);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onRequest(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    quint16 port() const { return server_.serverPort(); }
    void serve(const QByteArray& path, QByteArray bytes) { fixed_.insert(path, std::move(bytes)); }
    // `announced`: with a Content-Length; else the body ends when the connection closes.
    void serveGenerated(const QByteArray& path, qint64 size, bool announced = true) {
        generated_.insert(path, {size, announced});
    }
    // Announces `size` bytes and sends them one a drip().
    void serveDripping(const QByteArray& path, qint64 size) { dripping_.insert(path, size); }
    // One more byte to each dripping answer under way.
    void drip() {
        for (const QPointer<QTcpSocket>& socket : std::as_const(drips_)) {
            if (socket) {
                socket->write("\x7f");
                ++bodyBytesSent;
            }
        }
    }

    QList<QByteArray> paths;
    qint64 bodyBytesSent = 0;

private:
    static constexpr qint64 kChunk = 256 * 1024;
    static constexpr qint64 kInFlight = 1024 * 1024;

    void onRequest(QTcpSocket* socket) {
        const QByteArray request = socket->readAll();
        const QByteArray path = request.split(' ').value(1);
        paths << path;
        if (fixed_.contains(path)) {
            writeHead(socket, 200, fixed_.value(path).size());
            socket->write(fixed_.value(path));
            bodyBytesSent += fixed_.value(path).size();
        } else if (generated_.contains(path)) {
            const Generated body = generated_.value(path);
            writeHead(socket, 200, body.announced ? body.size : -1);
            streamGenerated(socket, body.size);
        } else if (dripping_.contains(path)) {
            writeHead(socket, 200, dripping_.value(path));
            drips_ << socket;
        } else {
            writeHead(socket, 404, 0);
        }
    }

    // A negative length: none announced, the connection closes after the body.
    static void writeHead(QTcpSocket* socket, int status, qint64 length) {
        const QByteArray framing = length >= 0 ? "Content-Length: " + QByteArray::number(length) + "\r\n"
                                               : QByteArray("Connection: close\r\n");
        socket->write("HTTP/1.1 " + QByteArray::number(status) + " X\r\nContent-Type: image/jpeg\r\n" + framing +
                      "\r\n");
    }

    // One shared chunk is written again and again while the client keeps reading.
    void streamGenerated(QTcpSocket* socket, qint64 size) {
        const QByteArray chunk(kChunk, '\x7f');
        auto left = std::make_shared<qint64>(size);
        const auto topUp = [this, socket, chunk, left] {
            while (*left > 0 && socket->bytesToWrite() < kInFlight) {
                const qint64 n = std::min(*left, kChunk);
                socket->write(n == kChunk ? chunk : chunk.left(n));
                *left -= n;
                bodyBytesSent += n;
            }
            if (*left == 0 && socket->bytesToWrite() == 0) {
                socket->disconnectFromHost();
            }
        };
        connect(socket, &QTcpSocket::bytesWritten, socket, topUp);
        topUp();
    }

    QTcpServer server_;
    QHash<QByteArray, QByteArray> fixed_;
    struct Generated {
        qint64 size = 0;
        bool announced = true;
    };
    QHash<QByteArray, Generated> generated_;
    QHash<QByteArray, qint64> dripping_;
    QList<QPointer<QTcpSocket>> drips_;
};

} // namespace qv::test
