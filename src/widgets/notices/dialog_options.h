#pragma once

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

class QWidget;

namespace qv {

// One button of a dialog: its label and the answer it gives (nothing when `answer` is empty).
// A button with `work` keeps the dialog open, its buttons disabled, while the work runs, and then
// closes it with the work's answer.
struct DialogAction {
    QString label;
    std::function<std::optional<QVariant>()> answer;
    std::function<QCoro::Task<std::optional<QVariant>>()> work = {};
    QColor color = {}; // the label's colour; invalid for the theme's
    bool confirms = false; // a confirmation's yes: Enter presses it while no button has the focus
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
    // The content fills the card edge to edge (it brings its own header and buttons).
    bool fillCard = false;
};

} // namespace qv
