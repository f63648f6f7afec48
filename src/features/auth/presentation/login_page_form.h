#pragma once

#include "features/auth/presentation/form_field.h"

#include <QWidget>

class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

// The employee-ID form every sign-in page layout shows: digits only, "Next" (or Enter) submits,
// "Settings", the device address and the way to the user-name sign-in.
class LoginPageForm : public QWidget {
    Q_OBJECT
public:
    explicit LoginPageForm(QWidget* parent = nullptr);

    FormField* employeeId() const { return employeeId_; }
    // The field's text holder, handed to the PIN screen.
    QLineEdit* employeeIdController() const;
    bool validate() { return fields_.validateAll(); }
    // Mobile puts "Settings" and the address on one row; the others stack them at the right.
    void setMobileArrangement(bool mobile);

signals:
    void submitRequested();
    void settingsRequested();
    void emailRequested();

private:
    FormField* employeeId_;
    QPushButton* next_;
    QPushButton* settings_;
    QLabel* address_;
    QGridLayout* footer_;
    FormFields fields_;
};

} // namespace qv
