#pragma once

#include <QWidget>

namespace qv {

class LoginSettingsForm;

// The server setup screen: the first screen when no endpoint address is configured.
class LoginSettings : public QWidget {
    Q_OBJECT
public:
    explicit LoginSettings(QWidget* parent = nullptr);

    LoginSettingsForm* form() const { return form_; }

private:
    LoginSettingsForm* form_;
};

} // namespace qv
