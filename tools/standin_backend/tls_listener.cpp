#include "standin_backend/tls_listener.h"

namespace qv::standin {

TlsListener::TlsListener(const QSslConfiguration& configuration, QObject* parent)
    : QObject(parent) {
    server_.setSslConfiguration(configuration);
    connect(&server_, &QSslServer::pendingConnectionAvailable, this, &TlsListener::takePending);
    // A client that rejects the certificate ends the handshake; its socket is of no further use.
    // Sockets already handed on belong to their receiver.
    connect(&server_, &QSslServer::errorOccurred, this,
            [this](QSslSocket* socket, QAbstractSocket::SocketError) {
                if (socket->parent() == &server_ && !socket->isEncrypted()) {
                    socket->deleteLater();
                }
            });
}

bool TlsListener::listen(quint16 port) {
    return server_.listen(QHostAddress::LocalHost, port);
}

quint16 TlsListener::port() const {
    return server_.serverPort();
}

QString TlsListener::errorString() const {
    return server_.errorString();
}

void TlsListener::close() {
    server_.close();
}

void TlsListener::takePending() {
    while (server_.hasPendingConnections()) {
        if (auto* socket = qobject_cast<QSslSocket*>(server_.nextPendingConnection())) {
            emit connectionReady(socket);
        }
    }
}

} // namespace qv::standin
