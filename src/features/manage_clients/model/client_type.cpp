/*
 * Gives the text shown for a client type's stored value.
 */
#include "features/manage_clients/model/client_type.h"

namespace qv {

QString ClientType::label() const {
    return value_ == company ? QStringLiteral("Company") : QStringLiteral("Personal");
}

} // namespace qv
