#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace qv {

// Opens the confirmation dialog over the root window above `context` (the confirm button, then
// "Cancel") and returns at once. The dialog closes first; then, on the confirm button, the action
// runs. "Cancel" and a tap beside the dialog run nothing.
void confirm(QWidget* context, const QString& title, const QString& message, std::function<void()> action,
             const QString& buttonConfirmText = QStringLiteral("Confirm"));

// Lowers the full-screen loader layer above `context` once the current events are handled, so
// the new content is laid out first.
void autoHideLoadingModal(QWidget* context);

} // namespace qv
