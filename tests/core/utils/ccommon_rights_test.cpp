/*
 * Checks how a menu rights lookup turns cached access rows into seven yes/no flags for the profile
 * of the signed-in user. A test puts rows into the access cache box, sets or clears the static
 * current user, and then asks CCommon with a menu code and a category. The caller does not name
 * the profile: it comes from the current user, so that user has to be in place before a lookup can
 * grant anything.
 */
#include "core/session/hive_user_menu_access.h"
#include "core/settings/box_names.h"
#include "core/utils/ccommon.h"
#include "support/app_boxes_fixture.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

// Fields are filled by position. The five flags after view and edit differ in kind (bool, text,
// int, null), so a single row tests how the grant rule treats them.
HiveUserMenuAccess row(const char* profile, const char* menu, const char* categ, BoxValue view = true,
                       BoxValue edit = false) {
    return {profile, menu, categ, view, true, edit, BoxValue("1"), 1, 0, BoxValue()};
}

class RightsLookupTest : public test::AppBoxesTest {
protected:
    void SetUp() override {
        AppBoxesTest::SetUp();
        CCommon::currentUser = UserInfoModel{.ID = 5, .ProfileCode = "WH_CLERK"};
    }
    // The current user is static and would otherwise still be signed in for the next test in this
    // process.
    void TearDown() override {
        CCommon::currentUser.reset();
        AppBoxesTest::TearDown();
    }
    static void cache(const HiveUserMenuAccess& r) { box(kBoxUserAccessCache).add(BoxValue::record(r)); }
    static UserProfileAccessModel lookup(const char* menu, const char* categ) {
        return CCommon::getUserProfileMenuAccessByMenuCode(menu, categ);
    }
    static std::vector<bool> flags(const UserProfileAccessModel& a) {
        return {a.canView(),
                a.canCreate(),
                a.canEdit(),
                a.canDelete(),
                a.canApprove(),
                UserProfileAccessModel::_truthy(a.hasCancel),
                UserProfileAccessModel::_truthy(a.hasReturn)};
    }
    // Its length must match the list that flags() builds, or the comparison fails even when
    // nothing is granted.
    static const inline std::vector<bool> kNone = std::vector<bool>(7, false);
};

} // namespace

TEST_F(RightsLookupTest, FlagsFollowTheGrantRule) {
    cache(row("WH_CLERK", "ORM_ORDER_PENDING_PAGE", "ORM", 1, 0));
    const UserProfileAccessModel access = lookup("ORM_ORDER_PENDING_PAGE", "ORM");
    EXPECT_EQ(access.profileCode, "WH_CLERK");
    EXPECT_EQ(access.menuCode, "ORM_ORDER_PENDING_PAGE");
    EXPECT_EQ(access.menuCategCode, "ORM");
    // view 1, create true, edit 0, delete "1", approve 1, cancel 0, return missing
    EXPECT_EQ(flags(access), (std::vector<bool>{true, true, false, false, true, false, false}));
    // The result holds booleans, not the cached values.
    EXPECT_TRUE(access.hasView.is_boolean());
    EXPECT_TRUE(access.hasDelete.is_boolean());
}

TEST_F(RightsLookupTest, OnlyAnExactRowOfTheUsersProfileMatches) {
    // The first three rows miss their lookup by a single part: the category (ORF for ORM), the
    // profile, and the letter case of the menu code.
    cache(row("WH_CLERK", "ORM_ORDER_PENDING_PAGE", "ORF"));
    cache(row("WH_ADMIN", "CLM_MANAGE_CLIENTS", "CLM"));
    cache(row("WH_CLERK", "clm_manage_clients", "CLM"));
    cache(row("WH_CLERK", "EQM_EM_LOCATION_MANAGE", "EQM", false, false));
    cache(row("WH_CLERK", "EQM_EM_LOCATION_MANAGE", "EQM", true, true)); // the first in box order decides
    const std::pair<const char*, const char*> denied[] = {
        {"ORM_ORDER_PENDING_PAGE", "ORM"}, {"CLM_MANAGE_CLIENTS", "CLM"}, {"EQM_EM_LOCATION_MANAGE ", "EQM"}};
    for (const auto& [menu, categ] : denied) {
        EXPECT_EQ(flags(lookup(menu, categ)), kNone) << menu << " " << categ;
    }
    // Rows for the same menu are not merged: the later one grants view, yet the answer is no.
    EXPECT_FALSE(lookup("EQM_EM_LOCATION_MANAGE", "EQM").canView());
}

TEST_F(RightsLookupTest, NobodySignedInOrNoCacheDeniesEverything) {
    cache(row("WH_CLERK", "CLM_MANAGE_CLIENTS", "CLM"));
    // Shows that the row does grant view, so the denials below come from the missing user and the
    // closed box.
    ASSERT_TRUE(lookup("CLM_MANAGE_CLIENTS", "CLM").canView());

    CCommon::currentUser.reset();
    const UserProfileAccessModel access = lookup("CLM_MANAGE_CLIENTS", "CLM");
    EXPECT_EQ(access.profileCode, "");
    EXPECT_EQ(access.menuCode, "CLM_MANAGE_CLIENTS");
    EXPECT_EQ(flags(access), kNone);

    // While sign-in has the box closed for refilling, nothing is granted and nothing throws.
    CCommon::currentUser = UserInfoModel{.ProfileCode = "WH_CLERK"};
    BoxStore::instance().closeBox(kBoxUserAccessCache);
    EXPECT_EQ(flags(lookup("CLM_MANAGE_CLIENTS", "CLM")), kNone);
}
