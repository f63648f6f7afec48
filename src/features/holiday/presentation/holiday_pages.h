#pragma once

#include "core/session/user_profile_access_model.h"
#include "features/home/pages/page_descriptor.h"

namespace qv {

// Makes the shell show the calendar and add pages for their page kinds.
void registerHolidayPages();

// The signed-in profile's rights on the holiday calendar, read afresh.
UserProfileAccessModel holidayRights();

} // namespace qv
