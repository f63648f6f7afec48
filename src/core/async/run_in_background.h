#pragma once

#include "core/platform/wake_gate.h"

#include <QCoroTask>
#include <QThreadPool>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace qv {

// Runs the work on the shared thread pool and resumes the awaiting coroutine on the UI thread with its
// value (or its exception), so long work (decoding a large picture, reading a large reply) never
// stalls the window. The work must touch nothing the UI thread uses meanwhile; the awaiter must check
// that its object still exists afterwards.
template <typename T>
QCoro::Task<T> runInBackground(std::function<T()> work) {
    struct Outcome {
        std::optional<T> value;
        std::exception_ptr error;
    };
    auto outcome = std::make_shared<Outcome>();
    const std::shared_ptr<WakeGate> gate = WakeGate::make();
    QThreadPool::globalInstance()->start([outcome, gate, work = std::move(work)] {
        try {
            outcome->value = work();
        } catch (...) {
            outcome->error = std::current_exception();
        }
        gate->open();
    });
    co_await gate->wait();
    if (outcome->error) {
        std::rethrow_exception(outcome->error);
    }
    co_return std::move(*outcome->value);
}

} // namespace qv
