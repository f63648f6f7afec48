#pragma once

#include "core/models/base_result.h"

#include <QCoroTask>

namespace qv {

// Ends the session from the home shell, as its drawer's "Sign Out" and "Yes" to the window-close
// question do: the logout with empty remarks (presence unregistered, the logout reported), then the
// stored user record removed. Never throws; the result is the logout report's.
QCoro::Task<BaseResult> signOut();

} // namespace qv
