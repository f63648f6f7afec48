/*
 * Puts a line edit into a dialog of the root window that holds the context widget, then suspends
 * until that dialog is answered. The text comes back as the answer of "Save", and a missing answer
 * becomes an empty optional for the caller.
 */
#include "features/system_settings/widgets/setting_edit_dialog.h"

#include "widgets/navigation/root_window.h"
#include "widgets/notices/dialog_service.h"

#include <QLineEdit>
#include <QPointer>
#include <QTimer>

namespace qv {

QCoro::Task<std::optional<QString>> editSetting(const QWidget* context, SettingEditSpec spec) {
    auto* field = new QLineEdit(spec.initial);
    field->setObjectName(QStringLiteral("settingEditField"));
    // plainText is tested first, so it wins when numeric is set as well.
    field->setInputMethodHints(spec.plainText ? Qt::ImhNone
                               : spec.numeric ? Qt::ImhFormattedNumbersOnly
                                              : Qt::ImhUrlCharactersOnly);
    field->setMinimumWidth(320);
    QPointer<QLineEdit> held(field);
    DialogOptions options;
    options.title = spec.title;
    options.content = field;
    options.routeName = QStringLiteral("settingEditDialog");
    options.actions = {
        {QStringLiteral("Cancel"), {}},
        {QStringLiteral("Save"),
         [held]() -> std::optional<QVariant> {
             // The guarded pointer turns null once the field is destroyed, so the action then
             // gives no answer instead of touching a dead widget.
             return held ? std::optional<QVariant>(held->text().trimmed()) : std::nullopt;
         }},
    };
    // Runs when control is back in the event loop, after showDialog() has been called, since focus
    // needs a field that is in a window. With the field as context, the call is dropped if the
    // field dies first.
    QTimer::singleShot(0, field, [field] {
        field->setFocus(Qt::PopupFocusReason);
        field->selectAll();
    });
    // Made before the co_await: g++ 12 mishandles temporaries in it.
    auto showing = RootWindow::of(context)->dialogs().showDialog(std::move(options));
    const std::optional<QVariant> answer = co_await std::move(showing);
    if (!answer) {
        co_return std::nullopt;
    }
    co_return answer->toString();
}

} // namespace qv
