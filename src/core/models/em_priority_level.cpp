/*
 * Maps priority levels to their labels and back. label() holds the only texts, and both labels()
 * and fromName() go through it, so rewording a label also changes which names the lookup accepts.
 */
#include "core/models/em_priority_level.h"

namespace qv {

QString EMPriorityLevel::label() const {
    switch (value_) {
    case low:
        return QStringLiteral("Low");
    case medium:
        return QStringLiteral("Medium");
    case high:
        return QStringLiteral("High");
    case critical:
        return QStringLiteral("Critical");
    }
    // Reached only by a number outside the four enumerators, such as one cast from an int.
    return {};
}

QList<EMPriorityLevel> EMPriorityLevel::values() {
    return {low, medium, high, critical};
}

QStringList EMPriorityLevel::labels() {
    QStringList out;
    for (const auto level : values()) {
        out.append(level.label());
    }
    return out;
}

EMPriorityLevel EMPriorityLevel::fromName(const QString& name) {
    // Both sides are lowercased, so "HIGH" finds high; spaces are not trimmed, so " high" ends up
    // as medium.
    const QString wanted = name.toLower();
    for (const auto level : values()) {
        if (level.label().toLower() == wanted) {
            return level;
        }
    }
    return medium;
}

} // namespace qv
