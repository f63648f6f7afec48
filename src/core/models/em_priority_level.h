#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qv {

// Priority of a maintenance item. Enumerations with data are written as a class around an unscoped enum, so
// `EMPriorityLevel::high` is a value and `EMPriorityLevel::fromName(...)` a lookup; each value's number is
// its id.
class EMPriorityLevel {
public:
    enum Value : int { low = 1, medium = 2, high = 3, critical = 4 };

    constexpr EMPriorityLevel(Value value)
        : value_(value) {}
    constexpr operator Value() const { return value_; }

    constexpr qint64 id() const { return value_; }
    QString label() const;

    static QList<EMPriorityLevel> values(); // in enumeration order
    static QStringList labels();            // "Low", "Medium", "High", "Critical"
    // The level whose label matches case-insensitively; medium when none does.
    static EMPriorityLevel fromName(const QString& name);

private:
    Value value_;
};

} // namespace qv
