#pragma once

#include "core/async/spawn.h"

#include <QString>
#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

namespace qv {

// The state of something loaded asynchronously: loading, data or error. The last value stays
// readable while a new load runs and after it fails, so a screen can keep showing it.
template <typename T> class AsyncValue {
public:
    // Loading, without a value yet.
    AsyncValue() = default;

    static AsyncValue loading() { return {}; }
    static AsyncValue data(T value) {
        AsyncValue v;
        v.value_ = std::move(value);
        v.loading_ = false;
        return v;
    }
    static AsyncValue failure(std::exception_ptr error) { return AsyncValue().toError(std::move(error)); }

    // Loading again: the value is kept, the error is dropped.
    AsyncValue toLoading() const {
        AsyncValue v;
        v.value_ = value_;
        return v;
    }
    // Failed: the value is kept.
    AsyncValue toError(std::exception_ptr error) const {
        AsyncValue v;
        v.value_ = value_;
        v.loading_ = false;
        v.message_ = describeError(error);
        v.error_ = std::move(error);
        return v;
    }

    bool isLoading() const { return loading_; }
    bool hasValue() const { return value_.has_value(); }
    bool hasError() const { return error_ != nullptr; }

    // Only with hasValue(): asking for a value that never arrived is a programming error.
    const T& value() const {
        if (!value_) {
            throw std::logic_error("AsyncValue has no value");
        }
        return *value_;
    }
    // The text form of the error, empty without one.
    const QString& error() const { return message_; }
    const std::exception_ptr& exception() const { return error_; }

private:
    std::optional<T> value_;
    bool loading_ = true;
    std::exception_ptr error_;
    QString message_;
};

} // namespace qv
