/*
 * Builds the employee-ID form: a digits-only field, the Next button, and the links to settings and
 * to the user-name sign-in. It decides nothing itself: Enter and the buttons only emit signals,
 * and the page that receives them calls validate and opens screens. The footer with the settings
 * button and the address can be rearranged at any time through setMobileArrangement.
 */
#include "features/auth/presentation/login_page_form.h"

#include "core/utils/ccommon.h"
#include "features/auth/presentation/sign_in_icons.h"
#include "features/auth/presentation/sign_in_style.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace qv {
namespace {

QString digitsOnly(const QString& text) {
    QString kept;
    for (QChar c : text) {
        // Compares with ASCII digits because QChar::isDigit also accepts those of other scripts.
        // "10 0a1" becomes "1001", and a text without digits becomes empty.
        if (c >= u'0' && c <= u'9') {
            kept += c;
        }
    }
    return kept;
}

QString employeeIdMessage(const QString& text) {
    // Testing for empty is enough, since the input filter has already removed everything but
    // digits from what the user enters.
    return text.isEmpty() ? QStringLiteral("Enter a valid employee ID") : QString();
}

} // namespace

LoginPageForm::LoginPageForm(QWidget* parent)
    : QWidget(parent)
    , employeeId_(new FormField(QStringLiteral("employeeIdField"), QStringLiteral("Employee ID"),
                                QStringLiteral("e.g. 1001"), SignInIcon::badge, employeeIdMessage, this))
    , next_(signin::filledButton(QStringLiteral("Next"), 48, this))
    , settings_(signin::textButton(QStringLiteral("Settings"), SignInIcon::gear, this))
    , address_(new QLabel(this))
    , footer_(new QGridLayout) {
    setObjectName(QStringLiteral("loginPageForm"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(signin::title(QStringLiteral("Sign In"), this));
    column->addWidget(signin::subtitle(QStringLiteral("Enter your Employee ID to continue"), this));
    column->addSpacing(4);

    employeeId_->setInputFilter(digitsOnly);
    // Only a hint for on-screen keyboards; the filter above is what enforces digits.
    employeeId_->edit()->setInputMethodHints(Qt::ImhDigitsOnly);
    fields_.add(employeeId_);
    column->addWidget(employeeId_);
    next_->setObjectName(QStringLiteral("nextButton"));
    column->addWidget(next_);
    column->addWidget(signin::divider(this));

    settings_->setObjectName(QStringLiteral("settingsButton"));
    address_->setObjectName(QStringLiteral("ipAddressLabel"));
    // Plain text shows the string as it is; QLabel would otherwise guess whether it is rich text.
    address_->setTextFormat(Qt::PlainText);
    address_->setFont(AppFonts::font(Typeface::nunitoSans, 11));
    followThemeColor(address_, QPalette::WindowText,
                     [](const AppTheme& t) { return signin::withAlpha(t.colors.onSurfaceVariant, 0.7); });
    // Read once, while the form is built. Without an address the label is hidden and takes no room
    // in the footer.
    const QString ip = CCommon::ipAddress.value_or(QString());
    address_->setText(ip);
    address_->setVisible(!ip.isEmpty());
    footer_->setContentsMargins(0, 0, 0, 0);
    footer_->setVerticalSpacing(0);
    column->addLayout(footer_);
    // The grid is still empty here; this call puts both widgets in, stacked at the right.
    setMobileArrangement(false);

    auto* email = signin::textButton(QStringLiteral("Login via email/username"), SignInIcon::atSign, this);
    email->setObjectName(QStringLiteral("emailLoginButton"));
    column->addWidget(email, 0, Qt::AlignHCenter);

    connect(employeeId_->edit(), &QLineEdit::returnPressed, this, &LoginPageForm::submitRequested);
    connect(next_, &QPushButton::clicked, this, &LoginPageForm::submitRequested);
    connect(settings_, &QPushButton::clicked, this, &LoginPageForm::settingsRequested);
    connect(email, &QPushButton::clicked, this, &LoginPageForm::emailRequested);
    // Delayed to the event loop, so the focus is set after construction, when the form has been
    // placed in its page.
    QTimer::singleShot(0, employeeId_->edit(), qOverload<>(&QWidget::setFocus));
}

QLineEdit* LoginPageForm::employeeIdController() const {
    // The live edit, still owned by the field; the PIN screen is given this pointer.
    return employeeId_->edit();
}

void LoginPageForm::setMobileArrangement(bool mobile) {
    // Both widgets are taken out first, or they would be entered in the grid twice. Removing
    // neither deletes nor hides them, and does nothing for a widget not yet in the grid, as on the
    // first call.
    footer_->removeWidget(settings_);
    footer_->removeWidget(address_);
    if (mobile) {
        // Mobile puts both in one row, settings left and address right; otherwise they share
        // column 1, with the address below settings.
        footer_->addWidget(settings_, 0, 0, Qt::AlignLeft);
        footer_->addWidget(address_, 0, 1, Qt::AlignRight | Qt::AlignVCenter);
    } else {
        footer_->addWidget(settings_, 0, 1, Qt::AlignRight);
        footer_->addWidget(address_, 1, 1, Qt::AlignRight);
    }
}

} // namespace qv
