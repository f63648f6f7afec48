#pragma once

#include <QString>

#include <functional>

namespace qv {

// Who is sending, as the stored-procedure envelope names it.
struct SessionFacts {
    qint64 loginId = 0;
    QString ipAddress;
    QString deviceInfo;
};

// What the HTTPS gateway needs to know of the application, given to it at start-up so that the
// network layer never reaches up for the settings or the session. An unset member answers as an
// unconfigured client: no URL (the request fails) and nobody signed in.
struct GatewayContext {
    // The full URL of a back-end path ("/DAService/PostData").
    std::function<QString(const QString& path)> urlFor;
    std::function<SessionFacts()> session;

    QString url(const QString& path) const { return urlFor ? urlFor(path) : QString(); }
    SessionFacts facts() const { return session ? session() : SessionFacts{}; }
};

} // namespace qv
