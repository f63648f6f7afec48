/*
 * Pins down how the sign-in records are read from JSON and written back: which value types a key
 * accepts, which key a failed read names, and what stands in for keys that were never set. The
 * reading tests start from one valid row, alter a single key through a helper and pass the pairs
 * of input and expected result to a shared runner together with the model's fromJson. The writing
 * tests compare compact text, so the order of the keys counts as much as their values. The access
 * tests go one step further, from the stored flags to the permission they lead to.
 */
#include "core/models/read_case.h"
#include "core/session/user_info_model.h"
#include "core/session/user_profile_access_model.h"
#include "features/auth/model/domain_list_item.h"
#include "features/auth/model/domain_login_request.h"
#include "features/auth/model/log_out_activity_request.h"
#include "features/auth/model/login_auth_request.h"
#include "features/auth/model/mobile_user_model.h"

#include <gtest/gtest.h>

using namespace qv;
using qv::test::fails;
using qv::test::j;
using qv::test::keysOf;

namespace {

// EmployeeID is text in this row and keeps its leading zeros, while ID is a plain number. The
// reading cases below depend on that difference.
const char* const kUserRow = R"({"ID":12,"EmployeeID":"0012","FirstName":"Ana","LastName":"Lee","Pin":"",)"
                             R"("ProfileCode":"M_ADMIN","SessionToken":"tok"})";

// The row is parsed afresh on each call, so a change made for one case cannot reach the next.
// Assigning to a key that is already there replaces its value in place.
ordered_json userWith(const char* key, ordered_json value) {
    auto row = j(kUserRow);
    row[key] = std::move(value);
    return row;
}

} // namespace

TEST(UserInfoModel, ReadingRules) {
    const UserInfoModel ana{12, "0012", "Ana", "Lee", "", "M_ADMIN", "tok"};
    // A missing key is a separate case from a key holding null, so it needs a row with the key
    // removed.
    auto withoutToken = j(kUserRow);
    withoutToken.erase("SessionToken");
    // Nothing is converted on the way in: ID fails both as the text "12" and as 12.0, though each
    // stands for the 12 that is expected, and EmployeeID fails as a number. An empty Pin reads
    // well, but a null one does not.
    qv::test::expectReads<UserInfoModel>(
        {
            {j(kUserRow), ana},
            fails<UserInfoModel>(userWith("ID", "12"), "ID"),
            fails<UserInfoModel>(userWith("ID", 12.0), "ID"),
            fails<UserInfoModel>(userWith("EmployeeID", 12), "EmployeeID"),
            fails<UserInfoModel>(userWith("Pin", nullptr), "Pin"),
            fails<UserInfoModel>(withoutToken, "SessionToken"),
        },
        UserInfoModel::fromJson);
    EXPECT_EQ(UserInfoModel::fromJson(ana.toJson()), ana);
}

// The placeholder is not blank throughout: ID is 0 and EmployeeID is the text "0", while the
// remaining texts are empty.
TEST(UserInfoModel, EmptyIsThePlaceholderUser) {
    EXPECT_EQ(
        json::writeCompact(UserInfoModel::empty().toJson()),
        R"({"ID":0,"EmployeeID":"0","FirstName":"","LastName":"","Pin":"","ProfileCode":"","SessionToken":""})");
}

// The comparison is by JSON type and value. The number 1.0 grants just as 1 does, but 2 denies,
// and so do the quoted "1" and "true", null and a missing key.
TEST(UserProfileAccessModel, FlagsGrantOnlyForTrueOrOne) {
    const struct {
        const char* hasView; // nullptr: key missing
        bool granted;
    } cases[] = {{"true", true}, {"1", true},      {"1.0", true},       {"false", false}, {"0", false},
                 {"2", false},   {"\"1\"", false}, {"\"true\"", false}, {"null", false},  {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hasView ? c.hasView : "(missing)");
        auto row = j(R"({"ProfileCode":"P1"})");
        // A null pointer leaves the key out altogether, whereas the text "null" puts the key in
        // with a JSON null as its value.
        if (c.hasView) {
            row["hasView"] = j(c.hasView);
        }
        const auto access = UserProfileAccessModel::fromJson(row);
        EXPECT_EQ(access.canView(), c.granted);
        // The row never holds hasEdit, so a granted view must not spill over into editing.
        EXPECT_FALSE(access.canEdit());
    }
}

TEST(UserProfileAccessModel, ReadingRules) {
    // This reader is more lenient than the user's: missing keys and nulls both give the empty
    // value. A code of the wrong type still fails, as MenuCode 5 does, while a flag takes whatever
    // JSON value it is given, even the text "x".
    qv::test::expectReads<UserProfileAccessModel>(
        {
            {j("{}"), UserProfileAccessModel::empty()},
            {j(R"({"ProfileCode":null,"MenuCode":null,"hasView":null})"), UserProfileAccessModel::empty()},
            {j(R"({"ProfileCode":"P1","MenuCode":"CLM_LIST","MenuCategCode":"CLM","hasEdit":1,"hasCancel":"x"})"),
             UserProfileAccessModel::empty().copyWith({.profileCode = QStringLiteral("P1"),
                                                       .menuCode = QStringLiteral("CLM_LIST"),
                                                       .menuCategCode = QStringLiteral("CLM"),
                                                       .hasEdit = ordered_json(1),
                                                       .hasCancel = ordered_json("x")})},
            fails<UserProfileAccessModel>(j(R"({"MenuCode":5})"), "MenuCode"),
        },
        UserProfileAccessModel::fromJson);
    // Flags are written as they were read, not as the permission they lead to: hasEdit stays 1 and
    // hasView stays the text "1", although that text grants nothing. Flags that were absent come
    // out as false.
    const auto written = UserProfileAccessModel::fromJson(j(R"({"hasEdit":1,"hasView":"1"})")).toJson();
    EXPECT_EQ(
        json::writeCompact(written),
        R"({"ProfileCode":"","MenuCode":"","MenuCategCode":"","hasView":"1","hasCreate":false,"hasEdit":1,)"
        R"("hasDelete":false,"hasApprove":false,"hasCancel":false,"hasReturn":false})");
}

TEST(UserProfileAccessModel, OwnedByChecks) {
    // The approve flag is passed as JSON and not as a bool, so that a case can hand in 1 or the
    // text "1".
    const auto rights = [](bool edit, bool del, ordered_json approve) {
        return UserProfileAccessModel::empty().copyWith({.hasEdit = ordered_json(edit),
                                                         .hasDelete = ordered_json(del),
                                                         .hasApprove = std::move(approve)});
    };
    // Owning a record means equal ids above zero: 7 and 7 pass, while 0 and 0 or -1 and -1 do not.
    // The approve flag replaces ownership but not the right itself, so an approver without the
    // edit flag can delete but not edit, and the other way round.
    const struct {
        const char* name;
        UserProfileAccessModel access;
        qint64 owner;
        qint64 user;
        bool canEdit;
        bool canDelete;
    } cases[] = {
        {"own record", rights(true, true, false), 7, 7, true, true},
        {"other's record", rights(true, true, false), 7, 8, false, false},
        {"owner 0 is nobody's", rights(true, true, false), 0, 0, false, false},
        {"negative owner", rights(true, true, false), -1, -1, false, false},
        {"approver edits others'", rights(true, true, true), 7, 8, true, true},
        {"approve as 1", rights(true, true, 1), 0, 0, true, true},
        {"approve as \"1\" denies", rights(true, true, "1"), 7, 8, false, false},
        {"no edit right", rights(false, true, true), 7, 7, false, true},
        {"no delete right", rights(true, false, true), 7, 7, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.access.canEditOwnedById(c.owner, c.user), c.canEdit);
        EXPECT_EQ(c.access.canDeleteOwnedById(c.owner, c.user), c.canDelete);
    }
}

namespace {

const char* const kMobileUserRow =
    R"({"ID":5,"EmployeeID":"0045","FirstName":"Bo","LastName":"Ng",)"
    R"("CreatedDate":"2024-03-05T08:30:00.000","CreatedBy":"admin","IsEnabled":true,)"
    R"("ProfileCode":"TECH"})";

ordered_json mobileUserWith(const char* key, ordered_json value) {
    auto row = j(kMobileUserRow);
    row[key] = std::move(value);
    return row;
}

} // namespace

TEST(MobileUserModel, ReadingRules) {
    // The text "0045" of the row becomes the number 45 in the record.
    const MobileUserModel bo{5,       45,   "Bo",  "Ng", DateTime::fromParts(2024, 3, 5, 8, 30),
                             "admin", true, "TECH"};
    auto withoutDate = j(kMobileUserRow);
    withoutDate.erase("CreatedDate");
    // EmployeeID must arrive as text that is a whole number from end to end: "-3" reads as -3, but
    // "45a" does not give 45, and both the empty text and the bare number 45 fail. The date must
    // be present and readable, since there is no fallback for it.
    qv::test::expectReads<MobileUserModel>(
        {
            {j(kMobileUserRow), bo},
            {mobileUserWith("EmployeeID", "-3"), bo.copyWith({.EmployeeID = -3})},
            fails<MobileUserModel>(mobileUserWith("EmployeeID", 45), "EmployeeID"),
            fails<MobileUserModel>(mobileUserWith("EmployeeID", "45a"), "EmployeeID"),
            fails<MobileUserModel>(mobileUserWith("EmployeeID", ""), "EmployeeID"),
            fails<MobileUserModel>(mobileUserWith("ID", "5"), "ID"),
            fails<MobileUserModel>(mobileUserWith("IsEnabled", 1), "IsEnabled"),
            fails<MobileUserModel>(mobileUserWith("CreatedDate", nullptr), "CreatedDate"),
            fails<MobileUserModel>(mobileUserWith("CreatedDate", "yesterday"), "CreatedDate"),
            fails<MobileUserModel>(withoutDate, "CreatedDate"),
        },
        MobileUserModel::fromJson);
    // EmployeeID is written as the number 45, a form the reader refuses, so the output is compared
    // as text and not read back.
    EXPECT_EQ(
        json::writeCompact(bo.toJson()),
        R"({"ID":5,"EmployeeID":45,"FirstName":"Bo","LastName":"Ng","CreatedDate":"2024-03-05T08:30:00.000",)"
        R"("CreatedBy":"admin","IsEnabled":true,"ProfileCode":"TECH"})");
}

TEST(MobileUserModel, ListFailsAsAWholeOnOneBadRow) {
    auto withoutDate = j(kMobileUserRow);
    withoutDate.erase("CreatedDate");
    ordered_json list = ordered_json::array({j(kMobileUserRow), mobileUserWith("ID", 6)});
    const auto users = MobileUserModel::fromJsonList(list);
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ(users[1].ID, 6);
    // The bad row comes last, after two that read well, so the throw shows that rows already read
    // are not handed out as a partial list.
    list.push_back(withoutDate);
    EXPECT_THROW(MobileUserModel::fromJsonList(list), JsonReadError);
    EXPECT_THROW(MobileUserModel::fromJsonList(ordered_json::array({"x"})), JsonReadError);
}

TEST(SignInRequests, WriteTheirKeysInOrder) {
    EXPECT_EQ(json::writeCompact(LoginAuthRequest("0012", "enc", "10.0.0.5").toJson()),
              R"({"LoginID":"0012","Pin":"enc","IPAddress":"10.0.0.5","BrowserInfo":"","Channel":"QvMobile",)"
              R"("DeviceInfo":"{}"})");
    // The constructor takes the domain first, but LoginID is written first. DeviceInfo is JSON
    // carried as text inside JSON, which is why its quotes come out escaped.
    EXPECT_EQ(json::writeCompact(DomainLoginRequest("CORP", "ana", "pw", "", R"({"os":"Linux"})").toJson()),
              R"({"LoginID":"ana","Password":"pw","Domain":"CORP","IPAddress":"","BrowserInfo":"",)"
              R"("Channel":"QvMobile","DeviceInfo":"{\"os\":\"Linux\"}"})");

    // Here an unset DeviceInfo is written as an empty text, unlike the login request above, where
    // it is "{}".
    LogOutActivityRequest logout;
    logout.SessionToken = "tok";
    logout.Remarks = "Idle";
    logout.LoginID = 12;
    EXPECT_EQ(json::writeCompact(logout.toJson()),
              R"({"SessionToken":"tok","Remarks":"Idle","LoginID":12,"IPAddress":"","Channel":"QvMobile",)"
              R"("DeviceInfo":"","BrowserInfo":""})");
}

TEST(DomainListItem, FallbackEntry) {
    // The second value, ".", is what a sign-in through this entry sends as its Domain.
    EXPECT_EQ(DomainListItem::localSystemLogin(), (DomainListItem{"Local System Login", "."}));
}
