#pragma once

#include <QString>

namespace qv {

// One entry of the sign-in domain drop-down. Built from the domain-list reply by the sign-in facade.
struct DomainListItem {
    QString displayName;
    QString domainValue; // sent as "Domain" in the domain login

    // The entry offered when the back end lists no domains.
    static DomainListItem localSystemLogin() {
        return {QStringLiteral("Local System Login"), QStringLiteral(".")};
    }
    static DomainListItem empty() { return {}; }

    friend bool operator==(const DomainListItem&, const DomainListItem&) = default;
};

} // namespace qv
