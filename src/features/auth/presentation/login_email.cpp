/*
 * Puts the user-name form into a card screen with one sizing for desktop and one for mobile; the
 * screen's back action and the form's own back button share one handler that pops the page.
 */
#include "features/auth/presentation/login_email.h"

#include "features/auth/presentation/login_email_form.h"
#include "features/auth/presentation/sign_in_card_screen.h"
#include "features/auth/presentation/sign_in_navigation.h"
#include "widgets/layout/responsive_builder.h"

#include <QVBoxLayout>

namespace qv {

LoginEmail::LoginEmail(QWidget* parent)
    : QWidget(parent)
    , form_(new LoginEmailForm(this)) {
    setObjectName(QStringLiteral("loginEmail"));
    // As a child of the page the form would otherwise show with it before a card takes it.
    form_->hide();
    const auto back = [this] { SignInNavigation(this).pop(); };
    connect(form_, &LoginEmailForm::backRequested, this, back);
    CardScreenSpec spec;
    spec.desktop = CardSizing{0.9, 300, 460, 56, 0};
    spec.mobile = CardSizing{1, 0, 0, 24, 16};
    spec.onBack = back;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(makeCardScreen(form_, spec, this));
}

} // namespace qv
