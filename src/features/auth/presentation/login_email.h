#pragma once

#include <QWidget>

namespace qv {

class LoginEmailForm;

// The user-name sign-in screen, opened on top of the sign-in page.
class LoginEmail : public QWidget {
    Q_OBJECT
public:
    static inline const QString kRouteName = QStringLiteral("LoginEmail");

    explicit LoginEmail(QWidget* parent = nullptr);

    LoginEmailForm* form() const { return form_; }

private:
    LoginEmailForm* form_;
};

} // namespace qv
