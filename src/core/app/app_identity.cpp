/*
 * Sets the two names from which Qt derives the application's own data folders.
 */
#include "core/app/app_identity.h"

#include <QCoreApplication>

namespace qv {

void applyApplicationIdentity() {
    QCoreApplication::setOrganizationName(QStringLiteral("quarvel"));
    QCoreApplication::setApplicationName(QStringLiteral("quarvel_app"));
}

} // namespace qv
