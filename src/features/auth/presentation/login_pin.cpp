/*
 * Hosts the PIN form in a card screen and feeds it the employee ID from another page's text field.
 * The ID is read once for the new form and again on each layoutChanged, because the form keeps its
 * own copy. The back action pops this screen through SignInNavigation.
 */
#include "features/auth/presentation/login_pin.h"

#include "features/auth/presentation/login_pin_form.h"
#include "features/auth/presentation/sign_in_card_screen.h"
#include "features/auth/presentation/sign_in_navigation.h"
#include "widgets/layout/responsive_builder.h"

#include <QVBoxLayout>

namespace qv {

LoginPin::LoginPin(QPointer<QLineEdit> employeeIdController, QWidget* parent)
    : QWidget(parent)
    , employeeIdController_(std::move(employeeIdController)) {
    setObjectName(QStringLiteral("loginPin"));
    form_ = new LoginPinForm(employeeId(), this);
    form_->hide();
    CardScreenSpec spec;
    spec.desktop = CardSizing{0.9, 300, 460, 56, 0};
    spec.mobile = CardSizing{1, 0, 0, 24, 16};
    spec.onBack = [this] { SignInNavigation(this).pop(); };
    layouts_ = makeCardScreen(form_, spec, this);
    connect(layouts_, &ResponsiveBuilder::layoutChanged, this,
            [this] { form_->setEmployeeId(employeeId()); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(layouts_);
}

QString LoginPin::employeeId() const {
    // The field belongs to another page and can be deleted first; the ID is then empty.
    return employeeIdController_ ? employeeIdController_->text() : QString();
}

} // namespace qv
