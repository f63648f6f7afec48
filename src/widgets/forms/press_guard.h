#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <optional>

namespace qv {

// The one rule of save and delete buttons: a burst of presses runs the operation once. A press
// while the operation runs is dropped. When it fails, the presses already waiting pass first, then
// the failure shows (`then`: its toast, the overlay lowered); every press made before that moment is
// dropped, however late a busy window hands it over: a press counts from the moment it was made
// (PressClock). So is a later press of the gesture that started the operation (a double click),
// whenever it comes. A press made after the failure showed, of a gesture of its own, is a new try. A success
// opens the guard at once (the page moves on, or shows the saved state).
//
//     if (!guard_.tryBegin()) return;
//     ... co_await the save ...
//     if (ok) guard_.succeeded(); else guard_.failed([this, result] { showFailure(result); });
class PressGuard {
public:
    // `owner` holds the guard; nothing runs once it is gone.
    explicit PressGuard(QObject* owner);

    // True when the press may start the operation, which then holds the guard until it succeeded or failed.
    bool tryBegin();
    // The operation succeeded: the guard is open at once.
    void succeeded() { busy_ = false; }
    // The operation failed: `then` shows it once the presses waiting passed; those made until then are
    // dropped.
    void failed(std::function<void()> then);
    // The press started nothing (its input was refused on the spot): the guard is open at once.
    void cancel() { busy_ = false; }
    // Running, or waiting for the presses queued meanwhile to pass.
    bool isBusy() const { return busy_; }

private:
    QPointer<QObject> owner_;
    bool busy_ = false;
    std::optional<qint64> failureShownAt_;
    std::optional<quint64> startedBy_; // the gesture whose press started the last operation
};

} // namespace qv
