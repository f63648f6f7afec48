/*
 * Runs the employee-ID sign-in page: it hosts the form in a layout chosen by screen size, floats
 * the connection banner above it and starts the server test, the presence connection and the
 * location request. The form only emits signals; this page answers them by checking the ID and
 * pushing the next screen. The coroutines hold the page by QPointer and test it after waiting, as
 * the page can close meanwhile.
 */
#include "features/auth/presentation/login_page.h"

#include "core/async/spawn.h"
#include "core/deviceinfo/device_info.h"
#include "core/models/api_exception.h"
#include "core/network/back_end_url.h"
#include "core/presence/device_presence_hub_service.h"
#include "core/state/provider_container.h"
#include "core/time/sleep_for.h"
#include "core/time/timer.h"
#include "core/utils/ccommon.h"
#include "features/auth/data/login_auth_facade_provider.h"
#include "features/auth/presentation/login_email.h"
#include "features/auth/presentation/login_page_form.h"
#include "features/auth/presentation/login_page_layouts.h"
#include "features/auth/presentation/login_pin.h"
#include "features/auth/presentation/sign_in_navigation.h"
#include "widgets/layout/responsive_builder.h"

#include <QVBoxLayout>

namespace qv {

LoginPage::LoginPage(QWidget* parent)
    : QWidget(parent)
    , form_(new LoginPageForm(this))
    , banner_(new ConnectionBanner(this))
    , recheck_(makeTimer()) {
    setObjectName(QStringLiteral("loginPage"));
    form_->hide();
    layouts_ = makeLoginPageLayouts(form_, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(layouts_);
    // The banner is not in the column, so stacking decides whether it is seen. It is raised again
    // after each layout change, when new widgets may lie above it.
    banner_->raise();
    connect(layouts_, &ResponsiveBuilder::layoutChanged, banner_, &QWidget::raise);
    connect(form_, &LoginPageForm::submitRequested, this, &LoginPage::submit);
    connect(form_, &LoginPageForm::settingsRequested, this, &LoginPage::openSettings);
    connect(banner_, &ConnectionBanner::settingsRequested, this, &LoginPage::openSettings);
    connect(form_, &LoginPageForm::emailRequested, this,
            [this] { SignInNavigation(this).push(std::make_unique<LoginEmail>(), LoginEmail::kRouteName); });

    spawn(_checkConnection(this));
    spawn(DevicePresenceHubService::instance().connect());
    spawn(getGpsPosition());
}

LoginPage::~LoginPage() = default;

bool LoginPage::isRecheckWaiting() const {
    return recheck_->isActive();
}

// After a failure the test repeats while the page lives (the timer is the page's), so the banner
// clears once the server answers again; the settings are read afresh each time.
QCoro::Task<> LoginPage::_checkConnection(QPointer<LoginPage> self) {
    const GeneralSettingsModel settings = CCommon::getGeneralSettings();
    const QString baseUrl = backEndUrlText(settings.endpointIpAddress, settings.endpointPath);
    // Starts as error, so an ApiException needs no further handling; only a completed check turns
    // it to ok.
    Status outcome = Status::error;
    try {
        co_await ProviderContainer::instance().read(loginAuthFacadeProvider).apiConnectionCheck(baseUrl);
        outcome = Status::ok;
    } catch (const ApiException&) {
        // The banner says it; the reason is not shown.
    }
    if (!self) {
        co_return;
    }
    self->banner_->setStatus(outcome);
    self->placeBanner();
    if (outcome == Status::error) {
        // Each failed test arms the next one, 5 seconds on. After a success nothing is armed, and
        // the chain ends.
        self->recheck_->start(kRecheckInterval, [self] { spawn(_checkConnection(self)); });
    }
}

void LoginPage::submit() {
    const auto size = layouts_->screenSize();
    if (size == ScreenSize::desktop || size == ScreenSize::tabletLandscape) {
        // The flag is set before the coroutine starts, so a second Enter or click during the pause
        // does nothing.
        if (!submitting_) {
            submitting_ = true;
            spawn(submitAfterPause(this));
        }
        return;
    }
    if (form_->validate()) {
        openPin();
    }
}

QCoro::Task<> LoginPage::submitAfterPause(QPointer<LoginPage> self) {
    SignInNavigation navigation(self);
    navigation.showBusy(QStringLiteral("loading"), LoadingOverlayService::Mask::clear);
    co_await sleepFor(kSubmitPause);
    // Validates after the pause, so the text as it stands then is what counts, not the text at the
    // click.
    if (self && self->form_->validate()) {
        self->openPin();
    }
    // Runs even if the page is gone, as the overlay would otherwise stay up. The flag is cleared
    // only after the PIN screen has been pushed.
    navigation.hideBusy();
    if (self) {
        self->submitting_ = false;
    }
}

void LoginPage::openPin() {
    // Hands over the form's line edit itself, not a copy of its text; the edit still belongs to
    // this page's form.
    SignInNavigation(this).push(std::make_unique<LoginPin>(form_->employeeIdController()),
                                LoginPin::kRouteName);
}

void LoginPage::openSettings() {
    SignInNavigation(this).pushNamed(SignInNavigation::kSystemSettingsRoute);
}

void LoginPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeBanner();
}

void LoginPage::placeBanner() {
    // Full width at the banner's preferred height. It is called on resize and also after
    // setStatus, since another status can change that height.
    banner_->setGeometry(0, 0, width(), banner_->sizeHint().height());
    banner_->raise();
}

} // namespace qv
