#pragma once

#include "core/state/notifier_base.h"

#include <memory>
#include <utility>

namespace qv {

// Holds a value and tells its watchers when a different one is set (compared with ==).
template <typename State> class Notifier : public NotifierBase {
public:
    explicit Notifier(State initial = State{})
        : state_(std::move(initial)) {}

    const State& state() const { return state_; }

    // Emitting is the last thing done: a watcher may end this notifier from its slot.
    void setState(State value) {
        if (state_ == value) {
            return;
        }
        state_ = std::move(value);
        emit changed();
    }

private:
    State state_;
};

// A notifier whose watchers are told when the state becomes a different record object, not a
// different value: shared_ptr compares addresses. Setting the very record that is already the state
// (changed in place by its caller) tells nobody; a copyWith result always does, even when equal.
template <typename Record> using RecordNotifier = Notifier<std::shared_ptr<Record>>;

} // namespace qv
