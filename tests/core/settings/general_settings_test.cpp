/*
 * Follows the general settings from their storage box up to the service URL built from them.
 * Values enter either straight through the box or through a GeneralSettings notifier. They are
 * read back through CCommon, through GeneralSettings::build() or from the notifier's own state, so
 * a test can tell what is held in memory from what was written. A fake WiFi reader decides the
 * network name in the URL test.
 */
#include "core/settings/general_settings.h"

#include "core/platform/wifi_name_reader.h"
#include "core/settings/box_names.h"
#include "core/state/provider_container.h"
#include "core/storage/box_error.h"
#include "core/utils/ccommon.h"
#include "support/app_boxes_fixture.h"
#include "support/run_task.h"

#include <gtest/gtest.h>

using namespace qv;

namespace {

class GeneralSettingsTest : public test::AppBoxesTest {
protected:
    void TearDown() override {
        // The reader is shared by the whole process, and a fake left in place would answer in
        // later tests too.
        WifiNameReader::setInstanceForTesting(nullptr);
        AppBoxesTest::TearDown();
    }
    Box& settingsBox() { return box(kBoxGeneralSettings); }
};

} // namespace

TEST_F(GeneralSettingsTest, EmptyBoxGivesTheDefaults) {
    const GeneralSettingsModel s = CCommon::getGeneralSettings();
    EXPECT_EQ(s.endpointIpAddress, "");
    EXPECT_EQ(s.endpointPath, "/MobileApi/api");
    EXPECT_FALSE(s.isDarkModeEnabled);
    EXPECT_EQ(s.timeoutInSeconds, 900);

    const auto full = GeneralSettings::build();
    EXPECT_EQ(*full, GeneralSettingsModel(QString(), "/MobileApi/api", false, 900));
    // The exact text fixes the spelling and order of the keys. Only these four fields are in the
    // JSON, so the endpoint switching fields have to be read from the box.
    EXPECT_EQ(json::writeCompact(full->toJson()),
              R"({"EndpointIPAddress":"","EndpointPath":"/MobileApi/api","IsDarkModeEnabled":false,"timeoutInSeconds":900})");
}

TEST_F(GeneralSettingsTest, UpdateIsSeenAtOnceAndByTheNextRun) {
    GeneralSettings notifier;
    // Copying the settings makes a new record object, so the edits below do not touch the one the
    // notifier holds.
    auto next = std::make_shared<GeneralSettingsModel>(notifier.settings());
    next->endpointIpAddress = "10.1.2.3:8443";
    next->externalEndpoints = {"https://a/"};
    notifier.updateSettings(next);
    EXPECT_EQ(CCommon::getGeneralSettings().endpointIpAddress, "10.1.2.3:8443");

    // Reopening the boxes plays the part of the next run, so the values below must come from
    // storage.
    reopen();
    EXPECT_EQ(CCommon::getGeneralSettings().endpointIpAddress, "10.1.2.3:8443");
    // The list is kept as JSON text in a single entry.
    EXPECT_EQ(settingsBox().getText("externalEndpoints"), R"(["https://a/"])");
    // The box started empty and two fields were changed, yet the update writes the whole record,
    // eight entries in all.
    EXPECT_EQ(settingsBox().length(), 8);
}

TEST_F(GeneralSettingsTest, WrongKindIsATypeError) {
    // Text is put where a number belongs. Neither way of reading falls back to the default of 900,
    // and the notifier already throws while it is being constructed.
    settingsBox().put("timeoutInSeconds", "soon");
    EXPECT_THROW(CCommon::getGeneralSettings(), BoxTypeError);
    EXPECT_THROW(GeneralSettings{}, BoxTypeError);
}

TEST_F(GeneralSettingsTest, ExternalEndpointsTextReadsLeniently) {
    // One element that is not text spoils the whole list: x followed by the number 2 gives an
    // empty list, not just x.
    const std::pair<QString, QStringList> cases[] = {
        {R"(["x","y"])", {"x", "y"}}, {R"({"a":1})", {}}, {"[1,2]", {}}, {"not json", {}}, {"[]", {}},
        {R"(["x",2])", {}},
    };
    for (const auto& [text, expected] : cases) {
        settingsBox().put("externalEndpoints", text);
        EXPECT_EQ(GeneralSettings::build()->externalEndpoints, expected) << text.toStdString();
    }
}

TEST_F(GeneralSettingsTest, ReorderMovesLikeADragAndDropList) {
    // The target is a gap counted before the entry is taken out. Moving 0 to 3 therefore puts a at
    // the end, and moving 1 to 2 leaves b where it is. With three entries 3 is the highest target,
    // so 4 changes nothing, and neither does the source 5.
    struct Case {
        int from, to;
        QStringList expected;
    } cases[] = {
        {0, 3, {"b", "c", "a"}}, {2, 0, {"c", "a", "b"}}, {1, 1, {"a", "b", "c"}},
        {1, 2, {"a", "b", "c"}}, {5, 0, {"a", "b", "c"}}, {0, 4, {"a", "b", "c"}},
    };
    for (const auto& c : cases) {
        settingsBox().put("externalEndpoints", R"(["a","b","c"])");
        // The notifier reads the box when it is constructed, so it has to come after the put.
        GeneralSettings notifier;
        notifier.reorderExternalEndpoints(c.from, c.to);
        EXPECT_EQ(notifier.settings().externalEndpoints, c.expected) << c.from << "->" << c.to;
        // The second look goes to the box and shows that the new order was saved too.
        EXPECT_EQ(GeneralSettings::build()->externalEndpoints, c.expected);
    }
}

TEST_F(GeneralSettingsTest, ListEditsAndTogglesTellWatchersAndPersist) {
    GeneralSettings notifier;
    int changes = 0;
    QObject::connect(&notifier, &NotifierBase::changed, [&] { ++changes; });
    notifier.addExternalEndpoint("https://one");
    notifier.addExternalEndpoint("https://two");
    notifier.removeExternalEndpoint(0);
    notifier.removeExternalEndpoint(7); // out of range: nothing happens
    notifier.toggleAutoUrlSwitching();
    notifier.updateLocalWifiSsid("Plant");
    notifier.updateLocalEndpoint("https://local/api/");
    // Two additions, one removal, one toggle and two updates make six. The removal at 7 adds none.
    EXPECT_EQ(changes, 6);
    const auto stored = GeneralSettings::build();
    EXPECT_EQ(stored->externalEndpoints, QStringList{"https://two"});
    EXPECT_TRUE(stored->autoUrlSwitching);
    EXPECT_EQ(stored->localWifiSsid, "Plant");
    EXPECT_EQ(stored->localEndpoint, "https://local/api/");

    // The record already held, changed in place: written, but nobody is told.
    auto same = notifier.state();
    same->endpointIpAddress = "host:1";
    // Since state() hands out the shared record, the notifier sees the same object again and finds
    // no change to announce, but it still saves.
    notifier.updateSettings(same);
    EXPECT_EQ(changes, 6);
    EXPECT_EQ(CCommon::getGeneralSettings().endpointIpAddress, "host:1");
}

TEST_F(GeneralSettingsTest, ServiceUrlFollowsEndpointSwitching) {
    // The test keeps its own pointer to the fake so that it can change the answer between cases.
    auto wifi = std::make_shared<FakeWifiNameReader>();
    WifiNameReader::setInstanceForTesting(wifi);
    // With switching on, a network name that equals the stored one once its quotes are gone
    // selects the local endpoint. A name that is absent, cannot be read or differs in case selects
    // the first external endpoint. With neither endpoint filled in, the configured address is
    // used. An endpoint with a scheme keeps its own path and gets exactly one slash before the
    // service part, while a bare host such as ext.example:9000 gains https and the configured
    // path.
    struct Case {
        const char* what;
        bool switching;
        std::optional<QString> wifiName;
        bool wifiFails;
        QString localEndpoint;
        QStringList external;
        QString expected;
    } cases[] = {
        {"switching off", false, "\"Plant\"", false, "https://local/api/", {"https://ext"},
         "https://10.0.0.5:8443/MobileApi/api/DAService/PostData"},
        {"quoted name matches", true, "\"Plant\"", false, "https://local/api/", {},
         "https://local/api/DAService/PostData"},
        {"name matches, no local endpoint", true, "Plant", false, "", {},
         "https://10.0.0.5:8443/MobileApi/api/DAService/PostData"},
        {"no wifi", true, std::nullopt, false, "https://local/api/", {"https://ext1/", "https://ext2"},
         "https://ext1/DAService/PostData"},
        {"case differs", true, "plant", false, "https://local", {"ext.example:9000"},
         "https://ext.example:9000/MobileApi/api/DAService/PostData"},
        {"reader fails", true, std::nullopt, true, "https://local", {"http://ext"}, "http://ext/DAService/PostData"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        wifi->name = c.wifiName;
        wifi->fail = c.wifiFails;
        GeneralSettings notifier;
        auto s = std::make_shared<GeneralSettingsModel>("10.0.0.5:8443", "/MobileApi/api", false, 900);
        // Address, path and stored network name are the same in all cases, so only the table's
        // columns can change the result.
        s->autoUrlSwitching = c.switching;
        s->localWifiSsid = "Plant";
        s->localEndpoint = c.localEndpoint;
        s->externalEndpoints = c.external;
        notifier.updateSettings(s);
        EXPECT_EQ(test::runTask(notifier.getDAServiceURL()), c.expected);
    }
}

TEST_F(GeneralSettingsTest, ProviderIsAutoDisposedAndReadsTheBoxAfresh) {
    ProviderContainer container;
    settingsBox().put("endpointIpAddress", "first");
    EXPECT_EQ(container.read(generalSettingsProvider).settings().endpointIpAddress, "first");
    settingsBox().put("endpointIpAddress", "second");
    // No event-loop turn passes between the two reads, so without this call the second would get
    // the same notifier, still holding the first address.
    container.invalidate(generalSettingsProvider);
    EXPECT_EQ(container.read(generalSettingsProvider).settings().endpointIpAddress, "second");
}
