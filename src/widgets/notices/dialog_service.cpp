/*
 * Builds the alert and confirm dialogs on top of the virtual showDialog() and reduces its optional
 * answer: alert() drops it, confirm() turns it into a bool.
 */
#include "widgets/notices/dialog_service.h"

namespace qv {

QCoro::Task<> DialogService::alert(QString title, QString text) {
    DialogOptions spec{title, text, nullptr, {{QStringLiteral("Ok"), {}}}};
    spec.routeName = QStringLiteral("alert");
    auto answer = co_await showDialog(std::move(spec));
    Q_UNUSED(answer);
}

QCoro::Task<bool> DialogService::confirm(QString title, QString message, QString confirmText) {
    DialogOptions spec{title,
                    message,
                    nullptr,
                    {{confirmText, [] { return std::optional<QVariant>(true); }, {}, {}, true},
                     {QStringLiteral("Cancel"), [] { return std::optional<QVariant>(false); }}}};
    spec.routeName = QStringLiteral("confirm");
    auto answer = co_await showDialog(std::move(spec));
    // A dismissal gives no value and counts as a no, just like the false from Cancel.
    co_return answer.has_value() && answer->toBool();
}

} // namespace qv
