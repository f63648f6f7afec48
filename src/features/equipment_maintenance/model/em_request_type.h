#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace qv {

// The kind of a work-order request; a work order refers to it by its id written as decimal text.
// Written like EMPriorityLevel: a class around an unscoped enum whose numbers are the ids.
class EMRequestType {
public:
    enum Value : int { corrective = 1, preventive = 2, predictive = 3, emergency = 4 };

    constexpr EMRequestType(Value value)
        : value_(value) {}
    constexpr operator Value() const { return value_; }

    constexpr qint64 id() const { return value_; }
    QString label() const;

    static QList<EMRequestType> values(); // in enumeration order
    static QStringList labels();          // "Corrective", "Preventive", "Predictive", "Emergency"
    // The type with that id; corrective when none has it.
    static EMRequestType fromID(qint64 id);
    // The type whose label matches case-insensitively; corrective when none does.
    static EMRequestType fromName(const QString& name);

private:
    Value value_;
};

} // namespace qv
