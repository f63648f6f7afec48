#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

namespace qv {

// One button of a dialog: its label and the answer it gives (nothing when `answer` is empty).
struct DialogAction {
    QString label;
    std::function<std::optional<QVariant>()> answer;
};

// A modal dialog: a title, a plain-text message or a content widget (the dialog takes it over),
// and its buttons from left to right.
struct DialogOptions {
    QString title;
    QString message;
    QWidget* content = nullptr;
    QList<DialogAction> actions;
    bool barrierDismissible = true;
    QString routeName = QStringLiteral("dialog");
};

} // namespace qv
