#pragma once

class QWidget;

namespace qv {

class LoginPageForm;
class ResponsiveBuilder;

// The four layouts of the sign-in page around the one form: desktop (card with the brand panel, or
// the compact header when the card is narrower than 480), tablet landscape (brand half beside the
// form card), tablet portrait (card under a brand band) and mobile (brand area over a bottom card).
ResponsiveBuilder* makeLoginPageLayouts(LoginPageForm* form, QWidget* parent);

} // namespace qv
