/*
 * Puts the server setup form into a card screen that fills the widget. The form is created once,
 * hidden and handed to makeCardScreen; the spec sets only sizes and leaves onBack unset.
 */
#include "features/auth/presentation/login_settings.h"

#include "features/auth/presentation/login_settings_form.h"
#include "features/auth/presentation/sign_in_card_screen.h"
#include "widgets/layout/responsive_builder.h"

#include <QVBoxLayout>

namespace qv {

LoginSettings::LoginSettings(QWidget* parent)
    : QWidget(parent)
    , form_(new LoginSettingsForm(this)) {
    setObjectName(QStringLiteral("loginSettings"));
    form_->hide();
    CardScreenSpec spec;
    spec.desktop = CardSizing{0.9, 300, 480, 48, 0};
    spec.mobile = CardSizing{1, 0, 0, 32, 16};
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(makeCardScreen(form_, spec, this));
}

} // namespace qv
