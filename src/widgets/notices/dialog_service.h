#pragma once

#include "widgets/notices/bottom_sheet_popup.h"
#include "widgets/notices/date_picker_options.h"
#include "widgets/notices/dialog_options.h"
#include "widgets/notices/draggable_sheet_popup.h"

#include <QCoroTask>
#include <optional>

namespace qv {

// Modal dialogs and sheets, opened and awaited; nothing runs a nested event loop. Each answers
// nothing (nullopt) when it is dismissed without a choice.
class DialogService {
public:
    virtual ~DialogService() = default;
    virtual QCoro::Task<std::optional<QVariant>> showDialog(DialogOptions spec) = 0;
    virtual QCoro::Task<std::optional<QVariant>> showModalBottomSheet(BottomSheetOptions spec) = 0;
    virtual QCoro::Task<std::optional<QVariant>> showDraggableSheet(DraggableSheetOptions spec) = 0;
    virtual QCoro::Task<std::optional<QDate>> showDatePicker(DatePickerOptions spec) = 0;

    // An alert with one "Ok" button.
    QCoro::Task<> alert(QString title, QString text);
    // The confirm button first, then "Cancel"; true only for the confirm button.
    QCoro::Task<bool> confirm(QString title, QString message,
                              QString confirmText = QStringLiteral("Confirm"));
};

} // namespace qv
