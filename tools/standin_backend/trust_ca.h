#pragma once

#include <QSslCertificate>

namespace qv::standin {

// Test-only seam: makes this process trust `ca` for TLS, next to the system's roots, through the
// default SSL configuration. Certificate checks stay on. Returns false for a null certificate.
bool trustCaInThisProcess(const QSslCertificate& ca);

} // namespace qv::standin
