#pragma once

namespace qv {

class SignInNavigation;

// What both sign-in forms do once the back end accepted the user: the sign-in counts as the latest
// interaction, the busy overlay goes and, while the form is still shown, the home shell replaces
// every sign-in page and greets the user.
void completeSignIn(const SignInNavigation& navigation, bool formShown);

} // namespace qv
