/*
 * Awaits the facade's logout, then removes the stored user record whatever the logout's result
 * was, and returns that result.
 */
#include "features/auth/data/sign_out.h"

#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/auth/data/login_auth_facade_provider.h"

namespace qv {

QCoro::Task<BaseResult> signOut() {
    const BaseResult result = co_await ProviderContainer::instance().read(loginAuthFacadeProvider).logOut(QString());
    co_await CCommon::removeUserInfo();
    co_return result;
}

} // namespace qv
