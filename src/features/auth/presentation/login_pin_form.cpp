/*
 * Takes a PIN and signs in with it as soon as the last cell fills. PinInputField reports
 * completed, onCompleted spawns the signIn coroutine, and that asks the login facade and leaves
 * the outcome in lastAttemptSucceeded_ and failureText_. validate() turns those two fields into
 * the error under the cells. Changes that leave the PIN short go through onChanged instead, which
 * clears the error.
 */
#include "features/auth/presentation/login_pin_form.h"

#include <QTimer>

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "features/auth/data/login_auth_facade_provider.h"
#include "features/auth/presentation/pin_input_field.h"
#include "features/auth/presentation/sign_in_icons.h"
#include "features/auth/presentation/sign_in_navigation.h"
#include "features/auth/presentation/sign_in_success.h"
#include "features/auth/presentation/sign_in_style.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {
namespace {

// What a failed attempt says: the transport's reason when the server was not reached or failed to
// answer (so a certificate or network fault is not taken for a wrong PIN), else "Incorrect PIN".
QString failureText(const std::optional<ApiResult>& result) {
    // No result means the call threw before a reply was stored.
    if (!result) {
        return LoginPinForm::kIncorrectPin;
    }
    const QString& code = result->bresp.code;
    const bool transport = code.startsWith(QLatin1String("NET-")) || code.startsWith(QLatin1String("HTTP-"));
    // Both conditions must hold: a code starting with "HTTP-" and a message shows that message,
    // while the same code with an empty message falls back to "Incorrect PIN", so a failure is not
    // left without text.
    return transport && !result->bresp.message.isEmpty() ? result->bresp.message : LoginPinForm::kIncorrectPin;
}

QWidget* personBadge(QWidget* parent) {
    auto* badge = new QLabel(parent);
    badge->setFixedSize(72, 72);
    badge->setAlignment(Qt::AlignCenter);
    // The pixmap and the style sheet hold fixed colours once made, so both are produced inside the
    // function given to followTheme. The radius of 36 is half of the 72 size, which makes the
    // badge a circle.
    followTheme(badge, [badge] {
        const AppColorScheme& c = AppTheme::current().colors;
        badge->setPixmap(signInPixmap(SignInIcon::person, 38, c.primary));
        badge->setStyleSheet(
            QStringLiteral("QLabel { background: %1; border: 2px solid %2; border-radius: 36px; }")
                .arg(signin::withAlpha(c.primary, 0.10).name(QColor::HexArgb),
                     signin::withAlpha(c.primary, 0.35).name(QColor::HexArgb)));
    });
    return badge;
}

} // namespace

LoginPinForm::LoginPinForm(QString employeeId, QWidget* parent)
    : QWidget(parent)
    , employeeLine_(new QLabel(this))
    , pin_(new PinInputField(4, this)) {
    setObjectName(QStringLiteral("loginPinForm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    column->addWidget(personBadge(this), 0, Qt::AlignHCenter);

    employeeLine_->setObjectName(QStringLiteral("employeeLine"));
    // The ID is typed text; as plain text, characters such as "<" are shown and not read as
    // markup.
    employeeLine_->setTextFormat(Qt::PlainText);
    employeeLine_->setAlignment(Qt::AlignCenter);
    employeeLine_->setFont(AppFonts::font(Typeface::barlowCondensed, 26, 700));
    column->addWidget(employeeLine_);
    setEmployeeId(std::move(employeeId));

    auto* hint = signin::subtitle(QStringLiteral("Enter your 4-digit PIN to continue"), this);
    hint->setAlignment(Qt::AlignCenter);
    column->addWidget(hint);
    column->addSpacing(4);
    column->addWidget(signin::divider(this));
    column->addSpacing(10);
    column->addWidget(pin_, 0, Qt::AlignHCenter);

    clear_ = new QPushButton(QStringLiteral("Clear PIN"), this);
    clear_->setObjectName(QStringLiteral("clearPinButton"));
    clear_->setCursor(Qt::PointingHandCursor);
    followTheme(clear_, [button = clear_] {
        const AppColorScheme& c = AppTheme::current().colors;
        button->setIcon(signInIcon(SignInIcon::backspace, c.primary, 18));
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: transparent; color: %1; border: 1.5px solid %2;"
                           " border-radius: 10px; min-height: 44px; }"
                           "QPushButton:hover { background: %3; }")
                .arg(c.primary.name(), signin::withAlpha(c.primary, 0.5).name(QColor::HexArgb),
                     signin::withAlpha(c.primary, 0.06).name(QColor::HexArgb)));
    });
    column->addWidget(clear_);

    // For a completing key, changed arrives before completed, so onChanged runs first and must
    // leave the full PIN alone.
    connect(pin_, &PinInputField::changed, this, &LoginPinForm::onChanged);
    connect(pin_, &PinInputField::completed, this, &LoginPinForm::onCompleted);
    connect(clear_, &QPushButton::clicked, this, &LoginPinForm::clearPin);
    // Once the page is on screen: focus asked for while it is still hidden may not hold.
    QTimer::singleShot(0, pin_, qOverload<>(&QWidget::setFocus));
}

void LoginPinForm::setEmployeeId(const QString& employeeId) {
    // The copy is what the next sign-in sends, the label what the user sees; setting them together
    // keeps them equal. An attempt already running keeps the ID it started with.
    employeeId_ = employeeId;
    employeeLine_->setText(QStringLiteral("Employee # ") + employeeId);
}

bool LoginPinForm::validate() {
    // A PIN still being typed is not an error, so three characters or fewer clear the text and
    // count as valid.
    if (pin_->text().size() <= 3) {
        pin_->setErrorText(QString());
        return true;
    }
    // Focus moves only if the cells have it, so a focus the user has put elsewhere is not taken
    // away.
    if (pin_->hasFocus()) {
        clear_->setFocus(Qt::OtherFocusReason);
    }
    pin_->setErrorText(lastAttemptSucceeded_ ? QString() : failureText_);
    return lastAttemptSucceeded_;
}

void LoginPinForm::onChanged(const QString& pin) {
    // A full PIN is skipped because its attempt has no outcome yet. After 1234 fails, deleting the
    // 4 clears the error; typing 5 would otherwise bring the old failure back before 1235 was
    // tried.
    if (pin.size() < pin_->length()) {
        validate();
    }
}

void LoginPinForm::onCompleted(const QString& pin) {
    // Deleting and retyping the last character during an attempt completes the PIN again; this
    // keeps a second request from starting.
    if (signingIn_) {
        return;
    }
    signingIn_ = true;
    spawn(signIn(this, employeeId_, pin));
}

void LoginPinForm::clearPin() {
    // Emptying the cells emits changed, which leads through onChanged to validate() and removes
    // the error. The focus has to be put back because the click or validate() may have moved it to
    // this button.
    pin_->clear();
    pin_->setFocus(Qt::OtherFocusReason);
}

// Static and with parameters held by value, because the form can be deleted while the reply is
// awaited. After the co_await, members are reached only through a fresh check of self.
QCoro::Task<> LoginPinForm::signIn(QPointer<LoginPinForm> self, QString employeeId, QString pin) {
    SignInNavigation navigation(self);
    navigation.showBusy(QStringLiteral("Verifying..."), LoadingOverlayService::Mask::black);
    std::optional<ApiResult> result;
    try {
        ApiResult reply =
            co_await ProviderContainer::instance().read(loginAuthFacadeProvider).authenticatelogin(employeeId, pin);
        result = reply;
    } catch (const std::exception&) {
        // An accepted sign-in whose session could not be set up: "Incorrect PIN" like every failure.
    }
    // Needs both a reply and status 1; an exception leaves result empty and so counts as a
    // failure.
    const bool succeeded = result && result->bresp.status == 1;
    if (self) {
        self->lastAttemptSucceeded_ = succeeded;
        self->failureText_ = failureText(result);
    }
    // Runs while the busy overlay is still up, and even if the form is gone; completeSignIn is
    // told which of the two is the case.
    if (succeeded) {
        completeSignIn(navigation, self != nullptr);
    }
    navigation.hideBusy();
    // Checked again since the form may have gone in the meantime. The outcome was stored above, so
    // validate() now shows this attempt's result.
    if (self) {
        self->signingIn_ = false;
        self->validate();
    }
}

} // namespace qv
