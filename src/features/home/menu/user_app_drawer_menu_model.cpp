/*
 * Matches a page kind against an entry's own page list, ignoring arguments and sub-entries.
 */
#include "features/home/menu/user_app_drawer_menu_model.h"

#include <algorithm>

namespace qv {

bool UserAppDrawerMenuModel::ownsPageOfKind(const QString& kind) const {
    return std::any_of(pages.begin(), pages.end(), [&](const PageDescriptor& p) { return p.kind() == kind; });
}

} // namespace qv
