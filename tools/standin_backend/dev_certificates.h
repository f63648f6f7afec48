#pragma once

#include <QSslCertificate>
#include <QSslKey>
#include <QString>

namespace qv::standin {

// The development CA and the loopback server certificate it signs. Made once per folder and reused
// while still valid, so a CA trusted by a machine stays trusted across runs.
struct DevCertificates {
    QString caCertificatePath;
    QSslCertificate caCertificate;
    QSslCertificate serverCertificate;
    QSslKey serverKey;

    // Loads the files from `folder`, or makes the missing or expired ones (key files mode 0600).
    // Throws std::runtime_error when the folder cannot be written or OpenSSL fails.
    static DevCertificates loadOrCreate(const QString& folder);
};

} // namespace qv::standin
