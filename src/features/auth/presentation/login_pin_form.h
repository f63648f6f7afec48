#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace qv {

class PinInputField;

// The PIN form: who is signing in, the four PIN cells and "Clear PIN". The fourth character starts
// the sign-in at once; a refused sign-in reads "Incorrect PIN" under the cells, one that failed on
// the way to the server (network, certificate, server error) names what failed; success opens
// "/home" alone and says "Welcome!".
class LoginPinForm : public QWidget {
    Q_OBJECT
public:
    static inline const QString kIncorrectPin = QStringLiteral("Incorrect PIN");

    explicit LoginPinForm(QString employeeId, QWidget* parent = nullptr);

    void setEmployeeId(const QString& employeeId);
    PinInputField* pinInput() const { return pin_; }
    // Applies the PIN rule: with more than 3 characters, the focus moves below the cells, and the
    // error is the last attempt's failure unless it succeeded.
    bool validate();

private:
    static QCoro::Task<> signIn(QPointer<LoginPinForm> self, QString employeeId, QString pin);
    void onChanged(const QString& pin);
    void onCompleted(const QString& pin);
    void clearPin();

    QString employeeId_;
    QLabel* employeeLine_;
    PinInputField* pin_;
    QPushButton* clear_;
    bool lastAttemptSucceeded_ = false;
    QString failureText_ = kIncorrectPin; // of the last attempt
    bool signingIn_ = false; // the overlay stops the mouse, this the keyboard
};

} // namespace qv
