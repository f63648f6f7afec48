#pragma once

#include "core/models/base_result.h"
#include "features/home/pages/page_descriptor.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace qv {

// The one rule of the module's save and delete buttons: a burst of presses runs the operation once.
// A press while the operation runs is dropped. When it fails, so is every press already waiting:
// the guard opens again only after the events queued by then were handled, and only then does the
// failure show (`then`: its toast, the overlay lowered); a press after that is a new try. A success
// opens the guard at once (the page moves on, or shows the saved state).
//
//     if (!guard_.tryBegin()) return;
//     ... co_await the save ...
//     if (ok) guard_.succeeded(); else guard_.failed([this, result] { showFailure(result); });
class EmPressGuard {
public:
    // `owner` holds the guard; nothing runs once it is gone.
    explicit EmPressGuard(QObject* owner)
        : owner_(owner) {}

    // True when the press may start the operation, which then holds the guard until it succeeded or failed.
    bool tryBegin();
    // The operation succeeded: the guard is open at once.
    void succeeded() { busy_ = false; }
    // The operation failed; `then` runs once the presses queued meanwhile were dropped.
    void failed(std::function<void()> then);
    // The press started nothing (its input was refused on the spot): the guard is open at once.
    void cancel() { busy_ = false; }
    // Running, or waiting for the presses queued meanwhile to pass.
    bool isBusy() const { return busy_; }

private:
    QPointer<QObject> owner_;
    bool busy_ = false;
};

// What a delete button asks and does.
struct EmRemoval {
    QString title;
    QString question;
    std::function<QCoro::Task<BaseResult>()> remove;
    QString deletedText;                 // the success toast
    std::function<PageDescriptor()> next; // the page shown after a success
};

// A delete button's press under `guard` (held by `owner`): asks the question with the "Delete"
// button; once confirmed runs the removal, then shows the success toast and the next page, or, after
// the queued presses passed, the failure's message. Cancelling frees the guard at once.
QCoro::Task<> emConfirmThenRemove(EmPressGuard& guard, QPointer<QWidget> owner, EmRemoval removal);

} // namespace qv
