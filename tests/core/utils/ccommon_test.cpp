/*
 * Tests the CCommon helpers that format numbers, recognise units, build the user's name, read the
 * idle timeout, encrypt text and handle the stored user. Several of them work on process-wide
 * state: the current user, the cipher and the preferences instance. Tests that touch this state
 * reset it, and those that need settings boxes share a fixture that does so in its teardown.
 */
#include "core/utils/ccommon.h"

#include "core/crypto/payload_cipher.h"
#include "core/logging/app_log_notifier.h"
#include "core/settings/box_names.h"
#include "core/storage/preferences_store.h"
#include "support/app_boxes_fixture.h"
#include "support/cipher_config.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

#include <QFile>

using namespace qv;

// A # place drops a digit it does not need and a 0 place keeps it: 0.1 gives "0.10 " with 0.00,
// while 2.0 gives "2 " with ###0.##. Results end in a blank, and -0.004 rounds to zero without
// keeping its minus sign.
TEST(CCommonNumbers, FormatNumber) {
    struct Case {
        double value;
        const char* format;
        const char* expected;
    } cases[] = {
        {12.5, "###0.##", "12.5 "},   {2.0, "###0.##", "2 "},        {3, "###0.##", "3 "},
        {1234.567, "###0.##", "1234.57 "}, {1234.567, "#,##0.##", "1,234.57 "}, {0.005, "###0.##", "0.01 "},
        {-0.004, "###0.##", "0 "},    {-2.5, "###0.##", "-2.5 "},    {1234567.0, "#,##0.##", "1,234,567 "},
        {0.1, "0.00", "0.10 "},       {7.0, "000", "007 "},          {2.345, "###0", "2 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CCommon::formatNumber(c.value, c.format), c.expected) << c.value << " " << c.format;
    }
    // Text is parsed first, and text that is no number counts as 0.
    EXPECT_EQ(CCommon::formatNumber(QString("12.50")), "12.5 ");
    EXPECT_EQ(CCommon::formatNumber(QString("abc")), "0 ");
}

TEST(CCommonUnits, WholeNumberUnitsIgnoreCase) {
    for (const char* unit : {"pieces", "Piece", "case", "METER", "feet"}) {
        EXPECT_TRUE(CCommon::isRUKUnitInteger(unit)) << unit;
    }
    // Abbreviations do not match: PCS is refused although pieces is accepted.
    for (const char* unit : {"PCS", "KG", "", "pounds"}) {
        EXPECT_FALSE(CCommon::isRUKUnitInteger(unit)) << unit;
    }
}

TEST(CCommonUser, FullNameIsTrimmed) {
    CCommon::currentUser.reset();
    EXPECT_EQ(CCommon::currentUserFullName(), "");
    // With an empty last name, the blank that joins the two names must not remain.
    CCommon::currentUser = UserInfoModel{.FirstName = "Ana", .LastName = ""};
    EXPECT_EQ(CCommon::currentUserFullName(), "Ana");
    CCommon::currentUser = UserInfoModel{.FirstName = "Ana", .LastName = "Ruiz"};
    EXPECT_EQ(CCommon::currentUserFullName(), "Ana Ruiz");
    CCommon::currentUser.reset();
}

class CCommonWithBoxes : public test::AppBoxesTest {
protected:
    void TearDown() override {
        CCommon::resetCipherForTesting();
        PreferencesStore::resetInstanceForTesting();
        CCommon::currentUser.reset();
        AppBoxesTest::TearDown();
    }
};

TEST_F(CCommonWithBoxes, IdleTimeoutFallsBackToFiveMinutes) {
    // Before this test stores anything the timeout is 900. The 300 seconds apply to a stored value
    // that is zero, negative or not a number.
    EXPECT_EQ(CCommon::devicetimeOut(), 900);
    const std::pair<qint64, int> cases[] = {{0, 300}, {-5, 300}, {45, 45}, {1, 1}};
    for (const auto& [stored, expected] : cases) {
        box(kBoxGeneralSettings).put("timeoutInSeconds", stored);
        EXPECT_EQ(CCommon::devicetimeOut(), expected) << stored;
    }
    box(kBoxGeneralSettings).put("timeoutInSeconds", "soon");
    EXPECT_EQ(CCommon::devicetimeOut(), 300);
}

TEST_F(CCommonWithBoxes, CipherComesFromTheConfigurationFile) {
    CCommon::resetCipherForTesting();
    // Emptied so that the count below covers just the two failed calls.
    AppLogNotifier::instance().clearAll();
    EXPECT_THROW(CCommon::encrypt("x"), CipherError);
    EXPECT_THROW(CCommon::decrypt("x"), CipherError);
    ASSERT_EQ(AppLogNotifier::instance().entries().size(), 1); // one warning, not one per use
    EXPECT_EQ(AppLogNotifier::instance().entries()[0].level, AppLogLevel::warning);

    // No reset follows the failures above, so a failed load must not be remembered: the next use
    // has to find the new file.
    test::writeCipherConfig();
    const QString secret = CCommon::encrypt("1001:1234:1001");
    EXPECT_EQ(secret.size(), 24);
    EXPECT_EQ(CCommon::decrypt(secret), "1001:1234:1001");
    // Unreadable input gives empty text, whereas a missing configuration throws.
    EXPECT_EQ(CCommon::decrypt("@@@"), "");
}

TEST_F(CCommonWithBoxes, StoredUserIsNeverTakenAsTheCurrentOne) {
    PreferencesStore::resetInstanceForTesting();
    PreferencesStore* prefs = test::runTask(PreferencesStore::getInstance());
    // A complete user record is stored, so the empty result below is not due to missing or broken
    // data.
    prefs->setText("rukqvUserInfo", R"({"ID":7,"EmployeeID":"7","FirstName":"X","LastName":"Y","Pin":"",)"
                                    R"("ProfileCode":"ADMIN","SessionToken":"t"})");
    CCommon::currentUser.reset();
    EXPECT_EQ(test::runTask(CCommon::getUserInfo()), std::nullopt);
    CCommon::currentUser = UserInfoModel{.ID = 3};
    EXPECT_EQ(test::runTask(CCommon::getUserInfo())->ID, 3);

    test::runTask(CCommon::removeUserInfo());
    EXPECT_FALSE(prefs->contains("rukqvUserInfo"));
    // A fresh instance shows that the removal reached the storage and not just the copy in memory.
    PreferencesStore::resetInstanceForTesting();
    EXPECT_FALSE(test::runTask(PreferencesStore::getInstance())->contains("rukqvUserInfo"));
}
