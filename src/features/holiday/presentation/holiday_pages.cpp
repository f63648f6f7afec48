/*
 * Ties the two holiday page kinds to factories that build a new widget on each call, and looks up
 * the user's rights by menu code.
 */
#include "features/holiday/presentation/holiday_pages.h"

#include "core/utils/ccommon.h"
#include "features/holiday/presentation/holiday_add.h"
#include "features/holiday/presentation/holiday_manage.h"
#include "features/home/pages/page_kinds.h"

namespace qv {

void registerHolidayPages() {
    PageKinds::registerFactory(PageKinds::HolidayManage,
                               [](const PageDescriptor&) { return std::make_unique<HolidayManage>(); });
    PageKinds::registerFactory(PageKinds::HolidayAdd, [](const PageDescriptor& page) {
        // A descriptor without a return page yields an empty string, which becomes a default
        // PageDescriptor: the add page's sign that it has no page to go back to.
        const QString returnTo = page.argument(PageKinds::kReturnTo).toString();
        return std::make_unique<HolidayAdd>(returnTo.isEmpty() ? PageDescriptor() : PageDescriptor(returnTo));
    });
}

UserProfileAccessModel holidayRights() {
    return CCommon::getUserProfileMenuAccessByMenuCode(QStringLiteral("EQM_EM_HOLIDAY_MANAGE"),
                                                       QStringLiteral("EQM"));
}

} // namespace qv
