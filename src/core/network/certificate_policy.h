#pragma once

namespace qv {

// Every HTTPS client of the process checks the server's chain of trust and host name. Start-up
// installs the policy; it reaches Qt's TLS configuration just before the first request, because
// touching that configuration loads the TLS backend and the SSL libraries, which the splash and the
// sign-in page do not need yet.
void installCertificatePolicy();
// Called by every network client before a request; applies an installed policy once.
void applyCertificatePolicy();

} // namespace qv
