/*
 * Writes raw text under two preference keys and checks which settings CCommon makes of it. Absent,
 * empty and partial values have results of their own, while malformed text gives the defaults and
 * leaves one warning in the log. The preference store, the log and the CCommon caches are shared
 * by the whole process, so the fixture resets them around each test.
 */
#include "core/logging/app_log_notifier.h"
#include "core/storage/preferences_store.h"
#include "core/utils/ccommon.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

class DeviceSettingsTest : public testing::Test {
protected:
    void SetUp() override {
        PreferencesStore::resetInstanceForTesting();
        AppLogNotifier::instance().clearAll();
    }
    void TearDown() override {
        PreferencesStore::resetInstanceForTesting();
        // The caches are static and would carry one test's settings into the next.
        CCommon::deviceSettingsCache = CCommon::deviceSettingsDefaults;
        CCommon::deviceScainInSettingsCache = CCommon::deviceScanInSettingsDefaults;
    }
    // The text is stored as it stands, without passing through a model, which is what lets the
    // tests plant broken JSON.
    static void store(const QString& key, const QString& text) {
        test::runTask(PreferencesStore::getInstance())->setText(key, text);
    }
};

} // namespace

TEST_F(DeviceSettingsTest, ReadingRules) {
    // A missing key gives location 4, whereas a stored value that names no location gives 1. Empty
    // text and an empty array count as stored, just like an empty object.
    struct Case {
        std::optional<QString> stored;
        DeviceSettingsModel expected;
    } cases[] = {
        {std::nullopt, {4, false, false}},
        {"[]", {1, false, false}},
        {"", {1, false, false}},
        {"{}", {1, false, false}},
        {R"({"defaultLocationID":7})", {7, false, false}},
        {R"({"defaultLocationID":3,"fixedScanOutSource":true,"fixedScanInDestination":true})", {3, true, true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.value_or("<none>").toStdString());
        // Each case starts from a new store instance, and the case without a value writes nothing,
        // so it meets an absent key.
        PreferencesStore::resetInstanceForTesting();
        if (c.stored) {
            store("PrefDeviceSettings", *c.stored);
        }
        EXPECT_EQ(test::runTask(CCommon::getDeviceSettings()), c.expected);
    }
}

TEST_F(DeviceSettingsTest, ScanInReadingRules) {
    store("PrefDeviceScanInSettings", "");
    EXPECT_EQ(test::runTask(CCommon::getDeviceScainInSettings()), DeviceSettingsScanInModel::empty());

    // The keys stand in the order in which toJson() writes them, because the last check compares
    // the whole text and not just the values.
    const QString full = R"({"scaninFromlist":[{"inventoryID":2,"name":"Cooler","isEnabled":true,"isDefault":false}],)"
                         R"("scaninFromDefaultID":2,"fixedScanInFrom":true,"scaninTolist":[],"scaninToDefaultID":0,)"
                         R"("fixedScanInTo":false})";
    store("PrefDeviceScanInSettings", full);
    const DeviceSettingsScanInModel m = test::runTask(CCommon::getDeviceScainInSettings());
    ASSERT_EQ(m.scaninFromlist.size(), 1);
    EXPECT_EQ(m.scaninFromlist[0], (ScanInLocationList{2, "Cooler", true, false}));
    EXPECT_EQ(m.scaninFromDefaultID, 2);
    EXPECT_TRUE(m.fixedScanInFrom);
    EXPECT_EQ(json::writeCompactText(m.toJson()), full);
}

TEST_F(DeviceSettingsTest, MalformedValuesGiveTheDefaultsAndAWarning) {
    // A quoted number is not accepted as an ID, and an array with content is malformed although an
    // empty one is not. The scan-in record must also be complete: a lone list is rejected, while
    // the other record fills in what is absent.
    const std::pair<const char*, QString> cases[] = {
        {"PrefDeviceSettings", "not json"},
        {"PrefDeviceSettings", R"({"defaultLocationID":"7"})"},
        {"PrefDeviceSettings", "[1]"},
        {"PrefDeviceScanInSettings", R"({"scaninFromlist":[]})"},
    };
    for (const auto& [key, text] : cases) {
        SCOPED_TRACE(text.toStdString());
        AppLogNotifier::instance().clearAll();
        PreferencesStore* prefs = test::runTask(PreferencesStore::getInstance());
        // Both keys go, so that only the one stored next can cause a warning.
        prefs->remove("PrefDeviceSettings");
        prefs->remove("PrefDeviceScanInSettings");
        store(key, text);
        EXPECT_EQ(test::runTask(CCommon::getDeviceSettings()), CCommon::deviceSettingsDefaults);
        EXPECT_EQ(test::runTask(CCommon::getDeviceScainInSettings()), CCommon::deviceScanInSettingsDefaults);
        // Both records were read above, so a count of one also shows that the absent key was read
        // silently.
        ASSERT_EQ(AppLogNotifier::instance().entries().size(), 1);
        EXPECT_EQ(AppLogNotifier::instance().entries()[0].level, AppLogLevel::warning);
    }
}
