/*
 * Builds the user-name sign-in form and runs its two requests: the domain list, asked for at the
 * end of the constructor, and the sign-in itself. An edit or a click leads to validation, and only
 * a fully valid form is sent by submit, which ends in completeSignIn or an error message. Both
 * requests are static coroutines holding a QPointer, because the form may be destroyed while they
 * wait; after each wait they test it before touching a member. running_ keeps a second submit out
 * while one is under way.
 */
#include "features/auth/presentation/login_email_form.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "features/auth/data/login_auth_facade_provider.h"
#include "features/auth/presentation/sign_in_icons.h"
#include "features/auth/presentation/sign_in_navigation.h"
#include "features/auth/presentation/sign_in_success.h"
#include "features/auth/presentation/sign_in_style.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qv {
namespace {

// Spaces alone count as missing here, matching submit, which sends the name trimmed: " jdoe " goes
// out as "jdoe".
QString requiredTrimmed(const QString& text) {
    return text.trimmed().isEmpty() ? QStringLiteral("Enter your username or email") : QString();
}

// A password is neither trimmed here nor in submit, since spaces may belong to it; a single space
// passes.
QString requiredAsTyped(const QString& text) {
    return text.isEmpty() ? QStringLiteral("Enter your password") : QString();
}

} // namespace

LoginEmailForm::LoginEmailForm(QWidget* parent)
    : QWidget(parent)
    , user_(new FormField(QStringLiteral("userNameField"), QStringLiteral("Username or Email"),
                          QStringLiteral("e.g. jdoe"), SignInIcon::atSign, requiredTrimmed, this))
    , password_(new FormField(QStringLiteral("passwordField"), QStringLiteral("Password"), QString(),
                              SignInIcon::lock, requiredAsTyped, this))
    , domain_(new QComboBox(this))
    , domainError_(new QLabel(this))
    , signIn_(signin::filledButton(QStringLiteral("Sign In"), 48, this)) {
    setObjectName(QStringLiteral("loginEmailForm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(signin::title(QStringLiteral("Sign In"), this));
    column->addWidget(
        signin::subtitle(QStringLiteral("Enter your username/email, password, and domain"), this));
    column->addSpacing(4);
    column->addWidget(user_);

    password_->edit()->setEchoMode(QLineEdit::Password);
    eye_ = password_->edit()->addAction(QIcon(), QLineEdit::TrailingPosition);
    eye_->setObjectName(QStringLiteral("passwordEye"));
    eye_->setToolTip(QStringLiteral("Show password"));
    connect(eye_, &QAction::triggered, this, &LoginEmailForm::togglePassword);
    // Comes after eye_ is created, because the callback sets that action's icon. The icons are
    // drawn in a theme colour, so another theme needs new ones.
    followTheme(this, [this] {
        paintEyeIcon();
        paintDomainIcons();
    });
    column->addWidget(password_);

    auto* domainCaption = new QLabel(QStringLiteral("Domain"), this);
    domainCaption->setFont(AppFonts::font(Typeface::nunitoSans, 13, 600));
    column->addWidget(domainCaption);
    domain_->setObjectName(QStringLiteral("domainDropdown"));
    domain_->setPlaceholderText(QStringLiteral("Loading domains..."));
    // Stays disabled, showing the placeholder, until showDomains has filled the list.
    domain_->setEnabled(false);
    domain_->setIconSize(QSize(20, 20));
    column->addWidget(domain_);
    domainError_->setObjectName(QStringLiteral("domainDropdownError"));
    domainError_->setFont(AppFonts::font(Typeface::nunitoSans, 12));
    followThemeColor(domainError_, QPalette::WindowText, [](const AppTheme& t) { return t.colors.error; });
    // The hidden state also means "no error": domainError() reads it.
    domainError_->hide();
    column->addWidget(domainError_);

    column->addSpacing(6);
    signIn_->setObjectName(QStringLiteral("signInButton"));
    column->addWidget(signIn_);
    column->addWidget(signin::divider(this));
    auto* back = signin::textButton(QStringLiteral("Back to Employee ID login"), SignInIcon::back, this);
    back->setObjectName(QStringLiteral("backToEmployeeIdButton"));
    column->addWidget(back, 0, Qt::AlignHCenter);

    fields_.add(user_);
    fields_.add(password_);
    connect(user_, &FormField::edited, this, &LoginEmailForm::onEdited);
    connect(password_, &FormField::edited, this, &LoginEmailForm::onEdited);
    // Enter moves on from user name to password to domain; it does not submit from either text
    // field.
    connect(user_->edit(), &QLineEdit::returnPressed, password_->edit(), qOverload<>(&QWidget::setFocus));
    connect(password_->edit(), &QLineEdit::returnPressed, domain_, qOverload<>(&QWidget::setFocus));
    // activated fires for the user's choice only, not for setCurrentIndex, so the automatic first
    // entry in showDomains sets off no validation.
    connect(domain_, &QComboBox::activated, this, [this] {
        if (fields_.touched()) {
            validate();
        }
    });
    connect(signIn_, &QPushButton::clicked, this, [this] { spawn(submit(this)); });
    connect(back, &QPushButton::clicked, this, &LoginEmailForm::backRequested);
    spawn(loadDomains(this));
}

void LoginEmailForm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // A page can be shown again, for example after another one covered it; the flag keeps the
    // focus from jumping back to the first field then.
    if (!focusedOnce_) {
        focusedOnce_ = true;
        // Waits for the event loop, so the focus is set after the show has been handled. With the
        // edit as context, the call is dropped if the edit is gone.
        QTimer::singleShot(0, user_->edit(), qOverload<>(&QWidget::setFocus));
    }
}

QCoro::Task<> LoginEmailForm::loadDomains(QPointer<LoginEmailForm> self) {
    const QList<DomainListItem> domains =
        co_await ProviderContainer::instance().read(loginAuthFacadeProvider).getDomainList();
    if (self) {
        self->showDomains(domains);
    }
}

void LoginEmailForm::showDomains(const QList<DomainListItem>& domains) {
    domain_->clear();
    for (const DomainListItem& item : domains) {
        // The list shows displayName, while domainValue travels as the item's data; validateDomain
        // and submit read the data.
        domain_->addItem(item.displayName, item.domainValue);
    }
    // Icons belong to items, so they have to be set again whenever the list is refilled.
    paintDomainIcons();
    domain_->setEnabled(true);
    // The first entry once the list is on screen, unless one was chosen meanwhile.
    QTimer::singleShot(0, this, [this] {
        // An empty list leaves the index at -1, and validateDomain then asks for a domain.
        if (domain_->currentIndex() < 0 && domain_->count() > 0) {
            domain_->setCurrentIndex(0);
        }
    });
}

QString LoginEmailForm::domainError() const {
    // isHidden reads the label's own flag; isVisible would also be false whenever the form itself
    // is off screen, and the error would seem to vanish.
    return domainError_->isHidden() ? QString() : domainError_->text();
}

bool LoginEmailForm::validateDomain() {
    // An entry whose value is empty counts as no choice, even though it is selected.
    const bool valid = domain_->currentIndex() >= 0 && !domain_->currentData().toString().isEmpty();
    domainError_->setText(valid ? QString() : QStringLiteral("Select a domain"));
    domainError_->setVisible(!valid);
    markInputInvalid(domain_, !valid);
    return valid;
}

bool LoginEmailForm::validate() {
    // Runs before the && on purpose: both checks must take place so that all messages show at
    // once, not just the first.
    const bool fieldsValid = fields_.validateAll();
    return validateDomain() && fieldsValid;
}

void LoginEmailForm::onEdited() {
    // Only the domain is checked here, as the text fields are handled through FormFields.
    validateDomain();
}

void LoginEmailForm::paintEyeIcon() {
    // The icon shows what a click will do: the eye while the password is hidden, the crossed form
    // while it is readable.
    eye_->setIcon(signInIcon(passwordHidden_ ? SignInIcon::eye : SignInIcon::eyeOff,
                             AppTheme::current().colors.onSurfaceVariant));
}

void LoginEmailForm::paintDomainIcons() {
    const QIcon icon = signInIcon(SignInIcon::server, AppTheme::current().colors.onSurfaceVariant);
    for (int i = 0; i < domain_->count(); ++i) {
        domain_->setItemIcon(i, icon);
    }
}

void LoginEmailForm::togglePassword() {
    // Flipped first, because the echo mode, the icon and the tooltip below are all derived from
    // the new value.
    passwordHidden_ = !passwordHidden_;
    password_->edit()->setEchoMode(passwordHidden_ ? QLineEdit::Password : QLineEdit::Normal);
    paintEyeIcon();
    eye_->setToolTip(passwordHidden_ ? QStringLiteral("Show password") : QStringLiteral("Hide password"));
}

QCoro::Task<> LoginEmailForm::submit(QPointer<LoginEmailForm> self) {
    // The order counts: the pointer is tested before it is used, and a running submit returns
    // before validate could change the messages.
    if (!self || self->running_ || !self->validate()) {
        co_return;
    }
    self->running_ = true;
    self->signIn_->setEnabled(false);
    // Lives in the coroutine, not in the form, so it can still take the overlay down after the
    // form is gone.
    SignInNavigation navigation(self);
    navigation.showBusy(QStringLiteral("Verifying..."), LoadingOverlayService::Mask::black);
    // The inputs are read before the wait; later changes to the fields do not affect this request.
    const QString userName = self->user_->text().trimmed();
    const QString password = self->password_->text();
    const QString selected =
        self->domain_->currentIndex() >= 0 ? self->domain_->currentData().toString() : QString();
    const QString domain = selected.isEmpty() ? QStringLiteral(".") : selected;
    // Stays empty when the call throws, which separates "no reply" from a reply that refuses the
    // sign-in.
    std::optional<ApiResult> result;
    try {
        ApiResult reply = co_await ProviderContainer::instance().read(loginAuthFacadeProvider)
                              .authenticateDomainLogin(userName, password, domain);
        result = reply;
    } catch (const std::exception&) {
        // An accepted sign-in whose session could not be set up: shown below as the generic rejection.
    }
    // The form went away meanwhile: the overlay still has to go, but the reply is dropped, with
    // neither a message nor a completed sign-in.
    if (!self) {
        navigation.hideBusy();
        co_return;
    }
    self->running_ = false;
    self->signIn_->setEnabled(true);
    // Only status 1 is a success. A refusal shows the reply's own message; an empty result shows
    // the generic one.
    if (!result || result->bresp.status != 1) {
        navigation.hideBusy();
        navigation.showError(result ? result->bresp.message
                                    : QStringLiteral("Invalid credentials. Please try again."));
        co_return;
    }
    // The overlay is still up here, unlike on the failure paths, and navigation is passed on in
    // that state.
    completeSignIn(navigation, true);
}

} // namespace qv
