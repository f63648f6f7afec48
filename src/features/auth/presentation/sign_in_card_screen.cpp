/*
 * Turns one form and a spec into a ResponsiveBuilder whose layout builders each wrap that same
 * form in a new card, column and backdrop when they run.
 */
#include "features/auth/presentation/sign_in_card_screen.h"

#include "features/auth/presentation/sign_in_backdrop.h"
#include "widgets/layout/responsive_builder.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qv {
namespace {

ResponsiveBuilder::Builder cardLayout(QPointer<QWidget> form, CardSizing sizing, int strip, SignInTint tint,
                                      std::function<void()> onBack) {
    // Captures by value because the builder can outlive this call. The QPointer copy turns null if
    // the form is deleted, and the card is then built empty.
    return [=](ResponsiveBuilder&, QSize) -> std::unique_ptr<QWidget> {
        auto* card = new SignInCard(SignInCard::Look{strip, 20, -1, 28});
        if (form) {
            card->body()->addWidget(form);
            // Qt hides a widget when its parent changes, so the form is shown again after each
            // move into a new card.
            form->show();
        }
        auto* column = new CardColumn(card, sizing);
        return makeSignInScreen(column, tint, onBack ? makeBackBar(onBack) : nullptr);
    };
}

} // namespace

ResponsiveBuilder* makeCardScreen(QWidget* form, CardScreenSpec spec, QWidget* parent) {
    // One builder serves the last three slots; only the first slot gets the mobile sizing, the
    // thinner strip and the gradient.
    const auto desktop = cardLayout(form, spec.desktop, 4, SignInTint::flat(0.78), spec.onBack);
    return new ResponsiveBuilder(
        {cardLayout(form, spec.mobile, 3, SignInTint::gradient(), spec.onBack), desktop, desktop, desktop},
        parent);
}

} // namespace qv
