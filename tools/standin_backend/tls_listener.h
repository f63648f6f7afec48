#pragma once

#include <QHostAddress>
#include <QObject>
#include <QSslConfiguration>
#include <QSslServer>

namespace qv::standin {

// Accepts TLS connections on loopback and hands each encrypted socket on; what speaks over it
// (HTTP now, hub upgrades later) is the receiver's business.
class TlsListener : public QObject {
    Q_OBJECT
public:
    explicit TlsListener(const QSslConfiguration& configuration, QObject* parent = nullptr);

    // Port 0 picks a free one. False when the port cannot be bound.
    bool listen(quint16 port);
    quint16 port() const;
    QString errorString() const;
    void close();

signals:
    // The socket is encrypted and parented to the listener's server until the receiver takes it.
    void connectionReady(QSslSocket* socket);

private:
    void takePending();

    QSslServer server_;
};

} // namespace qv::standin
