#pragma once

#include "core/models/base_result.h"
#include "features/home/pages/page_descriptor.h"
#include "widgets/forms/press_guard.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <functional>

namespace qv {

// The module's save and delete buttons follow the shared press rule.
using EmPressGuard = PressGuard;

// What a delete button asks and does.
struct EmRemoval {
    QString title;
    QString question;
    std::function<QCoro::Task<BaseResult>()> remove;
    QString deletedText;                 // the success toast
    std::function<PageDescriptor()> next; // the page shown after a success
};

// A delete button's press under `guard` (held by `owner`): asks the question with the "Delete"
// button; once confirmed runs the removal, then shows the success toast and the next page, or the
// failure's message. Cancelling frees the guard at once.
QCoro::Task<> emConfirmThenRemove(EmPressGuard& guard, QPointer<QWidget> owner, EmRemoval removal);

} // namespace qv
