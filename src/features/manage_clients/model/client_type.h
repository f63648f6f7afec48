#pragma once

#include <QString>

namespace qv {

// Whether a client is a company or a private person; the value's number is its id.
class ClientType {
public:
    enum Value : int { company = 1, personal = 2 };

    constexpr ClientType(Value value)
        : value_(value) {}
    constexpr operator Value() const { return value_; }

    constexpr qint64 id() const { return value_; }
    QString label() const; // "Company", "Personal"

    // Any id but company's gives personal.
    static ClientType fromId(qint64 id) { return id == company ? company : personal; }

private:
    Value value_;
};

} // namespace qv
