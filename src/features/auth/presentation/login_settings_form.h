#pragma once

#include "core/settings/general_settings.h"
#include "core/state/watch.h"
#include "features/auth/presentation/form_field.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QPushButton;

namespace qv {

// The server setup form: the endpoint address to type, the stored API path to see, and "Connect",
// which stores both, tests them and on success leads to the sign-in page.
class LoginSettingsForm : public QWidget {
    Q_OBJECT
public:
    explicit LoginSettingsForm(QWidget* parent = nullptr);

    FormField* serverAddress() const { return address_; }
    FormField* apiPath() const { return path_; }
    QPushButton* connectButton() const { return connect_; }
    bool validate() { return fields_.validateAll(); }

private:
    static QCoro::Task<> connectToServer(QPointer<LoginSettingsForm> self);
    void storeTyped();

    Watch<GeneralSettings> settings_;
    FormField* address_;
    FormField* path_;
    QPushButton* connect_;
    FormFields fields_;
};

} // namespace qv
