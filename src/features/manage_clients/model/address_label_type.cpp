/*
 * Maps address label ids to their display texts and back to values.
 */
#include "features/manage_clients/model/address_label_type.h"

namespace qv {

QString AddressLabelType::label() const {
    switch (value_) {
    case shipping:
        return QStringLiteral("Shipping Address");
    case billing:
        return QStringLiteral("Billing Address");
    case others:
        return QStringLiteral("Others");
    }
    // Reached only when value_ was cast from a number outside the enum.
    return {};
}

// fromId searches this list, so a value missing here would be read back as others.
QList<AddressLabelType> AddressLabelType::values() {
    return {shipping, billing, others};
}

AddressLabelType AddressLabelType::fromId(qint64 id) {
    for (const auto type : values()) {
        if (type.id() == id) {
            return type;
        }
    }
    return others;
}

} // namespace qv
