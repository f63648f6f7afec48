#pragma once

#include <QLineEdit>
#include <QPointer>
#include <QWidget>

namespace qv {

class LoginPinForm;
class ResponsiveBuilder;

// The PIN screen, opened on top of the sign-in page with that page's employee-ID field, whose text
// it reads each time a layout is built.
class LoginPin : public QWidget {
    Q_OBJECT
public:
    static inline const QString kRouteName = QStringLiteral("LoginPin");

    explicit LoginPin(QPointer<QLineEdit> employeeIdController, QWidget* parent = nullptr);

    LoginPinForm* form() const { return form_; }

private:
    QString employeeId() const;

    QPointer<QLineEdit> employeeIdController_;
    LoginPinForm* form_ = nullptr;
    ResponsiveBuilder* layouts_ = nullptr;
};

} // namespace qv
