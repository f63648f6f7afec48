#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace qv {

// The client's standard notices, shown through the root window above the given widget.
// Made for one use; a notice outlives it.
class CCNotifiers {
public:
    explicit CCNotifiers(QWidget* context)
        : context_(context) {}

    void showErrorMessage(const QString& message) const;
    void showSuccessMessage(const QString& message) const;
    // Opens the alert with its one "Ok" button and returns at once.
    void alert(const QString& title, const QString& text) const;

private:
    QPointer<QWidget> context_;
};

} // namespace qv
