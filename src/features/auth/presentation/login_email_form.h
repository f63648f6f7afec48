#pragma once

#include "features/auth/model/domain_list_item.h"
#include "features/auth/presentation/form_field.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>

class QAction;
class QComboBox;
class QLabel;
class QPushButton;

namespace qv {

// The user-name sign-in form: user name or e-mail, password with its eye toggle, the domain from the
// back end's list (or "Local System Login"), "Sign In" and the way back to the employee-ID sign-in.
class LoginEmailForm : public QWidget {
    Q_OBJECT
public:
    explicit LoginEmailForm(QWidget* parent = nullptr);

    FormField* userName() const { return user_; }
    FormField* password() const { return password_; }
    QComboBox* domain() const { return domain_; }
    QPushButton* signInButton() const { return signIn_; }
    QString domainError() const;
    bool isPasswordHidden() const { return passwordHidden_; }
    bool validate();

signals:
    void backRequested();

protected:
    // The first field takes the keyboard once the page is on screen, as on the other sign-in pages.
    void showEvent(QShowEvent* event) override;

private:
    static QCoro::Task<> loadDomains(QPointer<LoginEmailForm> self);
    static QCoro::Task<> submit(QPointer<LoginEmailForm> self);
    void showDomains(const QList<DomainListItem>& domains);
    void togglePassword();
    void paintEyeIcon();
    void paintDomainIcons();
    bool validateDomain();
    void onEdited();

    FormField* user_;
    FormField* password_;
    QAction* eye_;
    QComboBox* domain_;
    QLabel* domainError_;
    QPushButton* signIn_;
    FormFields fields_;
    bool passwordHidden_ = true;
    bool running_ = false;
    bool focusedOnce_ = false;
};

} // namespace qv
