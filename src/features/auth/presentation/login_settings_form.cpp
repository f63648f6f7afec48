/*
 * Lets the user enter a server address, stores it and tests the connection before opening the
 * sign-in page. The constructor fills both fields from the stored settings and registers them in
 * fields_, which validate() checks. A click on Connect spawns connectToServer, which stores,
 * validates, builds the base URL and awaits the facade's check. The busy overlay and the disabled
 * button span that whole run, and each way through the shown steps lifts them again.
 */
#include "features/auth/presentation/login_settings_form.h"

#include "core/async/spawn.h"
#include "core/models/api_exception.h"
#include "core/network/back_end_url.h"
#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/auth/data/login_auth_facade_provider.h"
#include "features/auth/presentation/sign_in_icons.h"
#include "features/auth/presentation/sign_in_navigation.h"
#include "features/auth/presentation/sign_in_style.h"
#include "widgets/elements/ruk_logo_lottie.h"
#include "widgets/navigation/route_names.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qv {
namespace {

// An empty result means valid, so the message itself must not be empty. Only a field with no
// characters fails; a single space passes. The returned function owns its message and can outlive
// this call.
FormField::Validator required(QString message) {
    return
        [message = std::move(message)](const QString& text) { return text.isEmpty() ? message : QString(); };
}

} // namespace

LoginSettingsForm::LoginSettingsForm(QWidget* parent)
    : QWidget(parent)
    , settings_(ProviderContainer::instance(), generalSettingsProvider, this, {})
    , address_(new FormField(QStringLiteral("serverAddressField"), QStringLiteral("Server Address"),
                             QStringLiteral("e.g. 192.168.1.100"), SignInIcon::server,
                             required(QStringLiteral("Enter the server endpoint address")), this))
    , path_(new FormField(QStringLiteral("apiPathField"), QStringLiteral("API Path"),
                          QStringLiteral("/api/v1"), SignInIcon::link,
                          required(QStringLiteral("Enter the server endpoint API path")), this))
    , connect_(signin::filledButton(QStringLiteral("Connect"), 50, this)) {
    setObjectName(QStringLiteral("loginSettingsForm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(new RukLogoLottie(100, false, this), 0, Qt::AlignHCenter);
    auto* title = signin::title(QStringLiteral("Server Setup"), this);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    auto* subtitle = signin::subtitle(QStringLiteral("Configure your connection to continue"), this);
    subtitle->setAlignment(Qt::AlignCenter);
    column->addWidget(subtitle);
    column->addWidget(signin::divider(this));
    column->addSpacing(4);

    const GeneralSettingsModel stored = CCommon::getGeneralSettings();
    address_->edit()->setText(stored.endpointIpAddress);
    address_->edit()->setInputMethodHints(Qt::ImhUrlCharactersOnly);
    path_->edit()->setText(stored.endpointPath);
    // The path can be seen but not typed, yet its text still takes part in validation, storing and
    // the URL, so a stored empty path makes validate() fail.
    path_->edit()->setEnabled(false);
    column->addWidget(address_);
    column->addWidget(path_);
    column->addSpacing(6);

    connect_->setObjectName(QStringLiteral("connectButton"));
    // The icon is drawn in a fixed colour, so it is made inside the function given to followTheme.
    followTheme(connect_, [button = connect_] {
        button->setIcon(signInIcon(SignInIcon::wifi, AppTheme::current().filledButton.foreground, 20));
    });
    connect_->setIconSize(QSize(20, 20));
    column->addWidget(connect_);

    fields_.add(address_);
    fields_.add(path_);
    // Enter in the address only moves the focus to Connect; it starts no connection by itself.
    connect(address_->edit(), &QLineEdit::returnPressed, connect_, qOverload<>(&QWidget::setFocus));
    connect(connect_, &QPushButton::clicked, this, [this] { spawn(connectToServer(this)); });
    // Deferred to the event loop, since the form is not on screen yet while it is being
    // constructed.
    QTimer::singleShot(0, address_->edit(), qOverload<>(&QWidget::setFocus));
}

void LoginSettingsForm::storeTyped() {
    // Starts from a copy of the current settings so that the values this form does not show
    // survive; only the address and the path are replaced.
    auto next = std::make_shared<GeneralSettingsModel>(settings_->settings());
    next->endpointIpAddress = address_->text();
    next->endpointPath = path_->text();
    settings_->updateSettings(std::move(next));
}

// Takes a QPointer because the form can be deleted during the check. Up to the co_await the code
// runs straight from the click, so self is used without a test there; afterwards it is tested
// first.
QCoro::Task<> LoginSettingsForm::connectToServer(QPointer<LoginSettingsForm> self) {
    SignInNavigation navigation(self);
    navigation.showBusy(QStringLiteral("Connecting..."), LoadingOverlayService::Mask::clear);
    self->connect_->setEnabled(false); // the keyboard could press it again under the overlay
    // What was typed is kept even when it turns out invalid or unreachable.
    self->storeTyped();
    // An empty field ends the attempt before any request; the overlay and the button have to be
    // restored here because the code at the end is not reached.
    if (!self->validate()) {
        navigation.hideBusy();
        self->connect_->setEnabled(true);
        co_return;
    }
    // Built before the wait, so the check works on its own copy of the address and does not need
    // the form any more.
    const QString baseUrl = backEndUrlText(self->address_->text(), self->path_->text());
    std::optional<QString> failure;
    try {
        BaseResult result =
            co_await ProviderContainer::instance().read(loginAuthFacadeProvider).apiConnectionCheck(baseUrl);
        // A form deleted in the meantime must not pull the user to the sign-in page, so success
        // counts only while self is alive.
        if (result.status == 1 && self) {
            self->storeTyped();
            navigation.replaceWith(routes::login);
        }
    } catch (const ApiException& error) {
        failure = error.message();
    }
    // The message is carried out of the handler so that the alert and the clean-up follow in one
    // place. The alert does not depend on self.
    if (failure) {
        navigation.alert(QStringLiteral("Error"), *failure);
    }
    navigation.hideBusy();
    // Opening the sign-in page may have removed this form, hence the new test.
    if (self) {
        self->connect_->setEnabled(true);
    }
}

} // namespace qv
