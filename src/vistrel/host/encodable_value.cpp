/*
 * Defines equality and ordering of codec values, the latter being what EncodableMap sorts its keys
 * by. Both operators compare the held kind first and visit the values only when the kinds match.
 * Lists and maps recurse through operator< for their elements.
 */
#include "vistrel/host/encodable_value.h"

#include <algorithm>
#include <compare>
#include <type_traits>

namespace vistrel {

namespace {

// The built-in < leaves NaN unordered, which would break a map's key order; strong_order places
// it, and puts -0.0 before 0.0.
bool Less(double a, double b) {
    return std::strong_order(a, b) < 0;
}
bool Less(float a, float b) {
    return std::strong_order(a, b) < 0;
}

template <typename T> bool Less(const T& a, const T& b) {
    return a < b;
}

// A prefix sorts first: {1} comes before {1, 0}.
template <typename T> bool Less(const std::vector<T>& a, const std::vector<T>& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](const T& x, const T& y) { return Less(x, y); });
}

bool Less(const EncodableMap& a, const EncodableMap& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](const auto& x, const auto& y) {
                                            // Only < is needed: keys equal in both directions fall
                                            // through to the values.
                                            if (x.first < y.first) {
                                                return true;
                                            }
                                            if (y.first < x.first) {
                                                return false;
                                            }
                                            return x.second < y.second;
                                        });
}

bool Less(std::monostate, std::monostate) {
    return false;
}

} // namespace

bool operator==(const EncodableValue& a, const EncodableValue& b) {
    if (a.value_.index() != b.value_.index()) {
        return false;
    }
    return std::visit(
        [&b](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            return x == std::get<T>(b.value_);
        },
        a.value_);
}

bool operator<(const EncodableValue& a, const EncodableValue& b) {
    if (a.value_.index() != b.value_.index()) {
        // An int32 9 sorts before an int64 1, because its alternative comes earlier in the
        // variant.
        return a.value_.index() < b.value_.index();
    }
    return std::visit(
        [&b](const auto& x) {
            using T = std::decay_t<decltype(x)>;
            return Less(x, std::get<T>(b.value_));
        },
        a.value_);
}

} // namespace vistrel
