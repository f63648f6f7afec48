#pragma once

#include "core/state/async_value.h"
#include "core/state/notifier_base.h"

namespace qv {

// A loading / data / error value that only its operations change (it loads nothing by itself).
// Watchers are told of every change.
template <typename T> class EmAsyncHolder : public NotifierBase {
public:
    explicit EmAsyncHolder(T initial)
        : state_(AsyncValue<T>::data(std::move(initial))) {}

    const AsyncValue<T>& state() const { return state_; }

protected:
    void setState(AsyncValue<T> value) {
        state_ = std::move(value);
        emit changed();
    }

private:
    AsyncValue<T> state_;
};

} // namespace qv
