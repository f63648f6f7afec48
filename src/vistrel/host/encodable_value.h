#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace vistrel {

class EncodableValue;

using EncodableList = std::vector<EncodableValue>;
// Ordered by key, so a map's entries go out in ascending key order.
using EncodableMap = std::map<EncodableValue, EncodableValue>;

// One value of the binary codec. The alternative held is the codec kind: an int32 and an int64 of
// the same number are different values, and so are a byte list and a list of numbers.
class EncodableValue {
public:
    using VariantType =
        std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string,
                     std::vector<std::uint8_t>, std::vector<std::int32_t>, std::vector<std::int64_t>,
                     std::vector<double>, EncodableList, EncodableMap, std::vector<float>>;

    EncodableValue() = default;
    EncodableValue(std::monostate) {}
    EncodableValue(bool value)
        : value_(value) {}
    EncodableValue(std::int32_t value)
        : value_(value) {}
    EncodableValue(std::int64_t value)
        : value_(value) {}
    EncodableValue(double value)
        : value_(value) {}
    EncodableValue(std::string value)
        : value_(std::move(value)) {}
    EncodableValue(const char* value)
        : value_(std::string(value)) {}
    EncodableValue(std::vector<std::uint8_t> value)
        : value_(std::move(value)) {}
    EncodableValue(std::vector<std::int32_t> value)
        : value_(std::move(value)) {}
    EncodableValue(std::vector<std::int64_t> value)
        : value_(std::move(value)) {}
    EncodableValue(std::vector<double> value)
        : value_(std::move(value)) {}
    EncodableValue(std::vector<float> value)
        : value_(std::move(value)) {}
    EncodableValue(EncodableList value)
        : value_(std::move(value)) {}
    EncodableValue(EncodableMap value)
        : value_(std::move(value)) {}

    bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }

    // The held value when it is of kind T, else null.
    template <typename T> const T* GetIf() const { return std::get_if<T>(&value_); }

    const VariantType& Variant() const { return value_; }

    friend bool operator==(const EncodableValue& a, const EncodableValue& b);
    // A strict total order (kind first, then value; reals by their IEEE total order), for map keys.
    friend bool operator<(const EncodableValue& a, const EncodableValue& b);

private:
    VariantType value_;
};

} // namespace vistrel
