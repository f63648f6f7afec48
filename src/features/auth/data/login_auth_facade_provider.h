#pragma once

#include "core/state/provider.h"
#include "features/auth/data/login_auth_facade.h"
#include "features/auth/data/login_auth_service.h"

#include <memory>

namespace qv {

// The application's sign-in facade, over the HTTPS sign-in service. Screens read it here instead of
// building their own; tests override it. An operation keeps its service alive, so invalidating the
// provider never cuts one short.
inline const Provider<LoginAuthFacade> loginAuthFacadeProvider{
    "loginAuthFacadeProvider",
    [](ProviderContainer&) { return std::make_shared<LoginAuthFacade>(std::make_shared<LoginAuthService>()); },
    Lifetime::KeepAlive};

} // namespace qv
