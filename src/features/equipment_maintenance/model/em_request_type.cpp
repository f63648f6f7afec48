/*
 * Gives request types their labels and finds a type by id or label. Both lookups walk values(), so
 * a new type must be added there as well as to the switch in label().
 */
#include "features/equipment_maintenance/model/em_request_type.h"

namespace qv {

QString EMRequestType::label() const {
    switch (value_) {
    case corrective:
        return QStringLiteral("Corrective");
    case preventive:
        return QStringLiteral("Preventive");
    case predictive:
        return QStringLiteral("Predictive");
    case emergency:
        return QStringLiteral("Emergency");
    }
    // Reached only when the value is none of the enumerators, for example through a cast.
    return {};
}

QList<EMRequestType> EMRequestType::values() {
    return {corrective, preventive, predictive, emergency};
}

QStringList EMRequestType::labels() {
    QStringList out;
    for (const auto type : values()) {
        out.append(type.label());
    }
    return out;
}

// Id 3 gives predictive; 0 or 9 gives corrective.
EMRequestType EMRequestType::fromID(qint64 id) {
    for (const auto type : values()) {
        if (type.id() == id) {
            return type;
        }
    }
    return corrective;
}

EMRequestType EMRequestType::fromName(const QString& name) {
    for (const auto type : values()) {
        // Only case is ignored: "EMERGENCY" matches, but " emergency" with its leading space falls
        // through to corrective.
        if (type.label().compare(name, Qt::CaseInsensitive) == 0) {
            return type;
        }
    }
    return corrective;
}

} // namespace qv
