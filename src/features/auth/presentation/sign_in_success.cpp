/*
 * Finishes an accepted sign-in, taking the busy overlay down even when the form is gone and no
 * page move follows.
 */
#include "features/auth/presentation/sign_in_success.h"

#include "core/idle/idle_service.h"
#include "features/auth/presentation/sign_in_navigation.h"

namespace qv {

void completeSignIn(const SignInNavigation& navigation, bool formShown) {
    IdleService::instance().registerInteraction();
    navigation.hideBusy();
    if (formShown) {
        navigation.openHomeAlone();
    }
}

} // namespace qv
