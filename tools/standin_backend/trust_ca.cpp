#include "standin_backend/trust_ca.h"

#include <QSslConfiguration>

namespace qv::standin {

bool trustCaInThisProcess(const QSslCertificate& ca) {
    if (ca.isNull()) {
        return false;
    }
    QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
    // Setting the list switches off Qt's on-demand loading of the system roots, so they are listed too.
    QList<QSslCertificate> roots = configuration.caCertificates();
    if (roots.isEmpty()) {
        roots = QSslConfiguration::systemCaCertificates();
    }
    if (!roots.contains(ca)) {
        roots.append(ca);
    }
    configuration.setCaCertificates(roots);
    QSslConfiguration::setDefaultConfiguration(configuration);
    return true;
}

} // namespace qv::standin
