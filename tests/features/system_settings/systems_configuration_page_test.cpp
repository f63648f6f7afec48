/*
 * Drives the configuration page inside a real root window with mouse clicks and typed keys, and
 * reads the results back from its widgets, the settings box, the preferences and the disk. The
 * base fixture replaces the platform seams with fakes, opens the page above a placeholder home
 * page and offers helpers that find widgets by object name. A second fixture builds on it for the
 * appearance panel, adding its own preferences file and image picker. Panels load and save
 * asynchronously, so most steps wait for a visible or stored result before going on.
 */
#include "features/home/presentation/home_routes.h"
#include "features/system_settings/presentation/system_settings_routes.h"
#include "features/system_settings/presentation/systems_configuration_page.h"
#include "features/system_settings/widgets/settings_page_frame.h"
#include "core/platform/connectivity_check.h"
#include "core/platform/interface_lister.h"
#include "core/platform/process_runner.h"
#include "core/platform/wifi_name_reader.h"
#include "core/settings/box_names.h"
#include "core/idle/idle_service.h"
#include "core/state/provider_container.h"
#include "core/storage/preferences_store.h"
#include "core/time/date_time.h"
#include "features/system_settings/widgets/appearance_config_panel.h"
#include "features/system_settings/widgets/networking_config_panel.h"
#include "support/temp_app_folder.h"
#include "widgets/background/image_file_picker.h"
#include "widgets/theme/app_theme_builder.h"
#include "features/system_settings/widgets/setting_row.h"
#include "support/app_boxes_fixture.h"
#include "support/run_task.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/notices/snack_bar_host.h"
#include "widgets/navigation/root_window.h"
#include "widgets/navigation/route_names.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QToolButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace qv {
namespace {

using test::waitUntil;

// Keeps the window, the open page and the fakes for one test. The fakes stay reachable through the
// members, so a test can change an answer while the page is open.
class SystemsConfigurationPageTest : public test::AppBoxesTest {
protected:
    void SetUp() override {
        AppBoxesTest::SetUp();
        ConnectivityCheck::setInstanceForTesting(check);
        ProcessRunner::setInstanceForTesting(runner);
        InterfaceLister::setInstanceForTesting(lister);
        WifiNameReader::setInstanceForTesting(wifi);
        root = std::make_unique<RootWindow>();
        registerSystemSettingsRoutes(root->routes());
        // The home route needs only a placeholder, since it serves as the page underneath the one
        // being tested.
        root->routes().add(routes::home, RouteRegistry::placeholder(routes::home));
    }
    void TearDown() override {
        // The window goes first, while the fakes are still installed. Deferred deletions are then
        // carried out by hand, because no event loop runs between tests; widgets left waiting
        // would otherwise outlive the seams and boxes they use.
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        ConnectivityCheck::setInstanceForTesting(nullptr);
        ProcessRunner::setInstanceForTesting(nullptr);
        InterfaceLister::setInstanceForTesting(nullptr);
        WifiNameReader::setInstanceForTesting(nullptr);
        AppBoxesTest::TearDown();
    }
    // Clicks the networking category and waits until its panel is visible and has finished its
    // reading. A missing panel is recorded as a failure and returned as null, so callers assert
    // the result before using it.
    NetworkingConfigPanel* networking() {
        select(1);
        auto* panel = find<NetworkingConfigPanel>("networkingConfigPanel");
        EXPECT_TRUE(panel && waitUntil([panel] { return panel->isVisible() && !panel->isLoading(); }));
        return panel;
    }
    // Rows count from 0: the connection type is row 0, the Wi-Fi name row 1 and the IP address row
    // 2. The page must be open with the networking panel showing, as the label isn't checked for
    // null.
    QString fact(int row) const { return find<QLabel>(QStringLiteral("factValue%1").arg(row))->text(); }
    bool copyShown(int row) const { return find<QToolButton>(QStringLiteral("factCopy%1").arg(row))->isVisible(); }
    // Null while no dialog is open, which is what the waits in enter() rely on.
    DialogPopup* dialog() const { return root->dialogHost().topDialog(); }
    // Opens a dialog with the click, types the text and saves.
    void enter(QWidget* clicked, const QString& text) {
        QTest::mouseClick(clicked, Qt::LeftButton);
        // A failed assertion leaves only this helper, not the calling test, which then carries on
        // with its next line.
        ASSERT_TRUE(waitUntil([&] { return dialog() != nullptr; }));
        auto* field = qobject_cast<QLineEdit*>(dialog()->content());
        ASSERT_TRUE(field);
        // Selecting everything makes the typed text replace what the field already holds.
        field->selectAll();
        QTest::keyClicks(field, text);
        dialog()->press("Save");
        ASSERT_TRUE(waitUntil([&] { return dialog() == nullptr; }));
    }
    // Gives each endpoint as "text / priority", in the order shown.
    QStringList rows() const {
        QStringList shown;
        // The loop ends at the first index without a row, so it relies on rows being numbered from
        // 0 without gaps.
        for (int i = 0; auto* row = find<QWidget>(QStringLiteral("endpointRow%1").arg(i)); ++i) {
            shown << row->findChild<QLabel*>("endpointText")->text() + " / " +
                         row->findChild<QLabel*>("endpointPriority")->text();
        }
        return shown;
    }
    // The endpoints are kept in the settings box as one JSON array in text form. Text that is
    // empty or isn't JSON gives an empty list here.
    QStringList storedEndpoints() const {
        QStringList stored;
        for (const auto& v : QJsonDocument::fromJson(box(kBoxGeneralSettings).getText("externalEndpoints").toUtf8()).array()) {
            stored << v.toString();
        }
        return stored;
    }

    // Shared pointers, because both the fixture and the installed seam hold the same fake.
    std::shared_ptr<FakeConnectivityCheck> check = std::make_shared<FakeConnectivityCheck>();
    std::shared_ptr<FakeProcessRunner> runner = std::make_shared<FakeProcessRunner>();
    std::shared_ptr<FakeInterfaceLister> lister = std::make_shared<FakeInterfaceLister>();
    std::shared_ptr<FakeWifiNameReader> wifi = std::make_shared<FakeWifiNameReader>();
    // Starts from a fresh stack with home at the bottom and pushes the page without a transition,
    // so it is current at once. The width chooses the layout: the tests use 1000 for the wide one
    // and 699 for the narrow one. Returns null when the current page is of another type.
    SystemsConfigurationPage* open(int width) {
        root->resize(width, 800);
        root->show();
        root->navigator().pushNamedAndRemoveAll(routes::home, PageTransition::none());
        root->navigator().pushNamed(kSystemsConfigurationRoute, PageTransition::none());
        page = qobject_cast<SystemsConfigurationPage*>(root->navigator().currentPage());
        return page;
    }
    // Searches all descendants of the page and gives null when there is none with that name and
    // type. The page itself must still exist.
    template <typename T> T* find(const QString& name) const { return page->findChild<T*>(name); }
    bool shown(const QString& name) const {
        auto* w = find<QWidget>(name);
        // isVisible() is also false when a parent is hidden, so a panel inside a hidden area
        // counts as not shown.
        return w && w->isVisible();
    }
    void select(int category) { QTest::mouseClick(find<QAbstractButton>(QStringLiteral("category%1").arg(category)), Qt::LeftButton); }
    QString subtitle() const { return find<QLabel>("settingsSubtitle")->text(); }

    std::unique_ptr<RootWindow> root;
    // Turns null by itself when the navigator deletes the page.
    QPointer<SystemsConfigurationPage> page;
};

TEST_F(SystemsConfigurationPageTest, WideShowsAdvancedBesideTheList) {
    ASSERT_TRUE(open(1000));
    EXPECT_EQ(find<QLabel>("settingsTitle")->text(), "Configuration");
    EXPECT_EQ(subtitle(), "Advanced");
    // The first category is selected without a click.
    EXPECT_TRUE(find<QAbstractButton>("category0")->isChecked());
    EXPECT_TRUE(shown("settingsCategoryList"));
    ASSERT_TRUE(shown("advancedConfigPanel"));
    EXPECT_EQ(find<QLabel>("emptyPanelText")->text(), "No advanced settings configured");
    QStringList titles;
    for (int i = 0; i < 5; ++i) {
        titles << find<QAbstractButton>(QStringLiteral("category%1").arg(i))->text();
    }
    EXPECT_EQ(titles, QStringList({"Advanced", "Networking", "Notifications", "Appearance", "Google Services"}));

    select(2);
    EXPECT_EQ(find<QLabel>("emptyPanelText")->text(), "No notification settings configured");
    select(4);
    auto* crash = find<QPushButton>("forceCrashButton");
    ASSERT_TRUE(crash);
    // Qt reads a single & in a button's text as a shortcut mark and && as the sign itself, so the
    // pair is folded before comparing.
    EXPECT_EQ(crash->text().replace("&&", "&"), "FORCE CRASH");
    EXPECT_FALSE(crash->isEnabled());
    EXPECT_EQ(subtitle(), "Google Services");
}

TEST_F(SystemsConfigurationPageTest, NarrowShowsOnePaneWithItsOwnBack) {
    // In the narrow layout the list and the panel area take turns: choosing a category hides the
    // list, and the panel's own back button brings it back.
    ASSERT_TRUE(open(699));
    EXPECT_TRUE(shown("settingsCategoryList"));
    EXPECT_FALSE(shown("settingsPanelArea"));
    select(1);
    EXPECT_FALSE(shown("settingsCategoryList"));
    EXPECT_TRUE(shown("panelBackButton"));
    EXPECT_EQ(subtitle(), "Networking");
    QTest::mouseClick(find<QAbstractButton>("panelBackButton"), Qt::LeftButton);
    EXPECT_TRUE(shown("settingsCategoryList"));
    // The panel's back button must only change panes; leaving the page would make home the current
    // page.
    EXPECT_EQ(root->navigator().currentPage(), page);
}

TEST_F(SystemsConfigurationPageTest, NarrowSelectingNetworkingAgainReadsAfresh) {
    ASSERT_TRUE(open(699));
    // A guarded pointer, so the test can tell later that the first panel was really deleted and
    // not merely hidden.
    const QPointer<NetworkingConfigPanel> first = networking();
    ASSERT_TRUE(first);
    EXPECT_EQ(fact(0), "None");
    // Counted after the first reading has finished, so that only what follows adds to it.
    const int readings = check->calls;
    QTest::mouseClick(find<QAbstractButton>("panelBackButton"), Qt::LeftButton);
    // Changed while the list is showing, so "Ethernet" can only appear if the new panel reads
    // again and doesn't reuse the "None" of the first.
    check->kinds = {ConnectionKind::ethernet};
    NetworkingConfigPanel* again = networking();
    ASSERT_TRUE(again);
    // Carries out a pending deleteLater(), without which the first panel could still exist at the
    // next check.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(check->calls, readings + 1);
    EXPECT_EQ(fact(0), "Ethernet");
}

TEST_F(SystemsConfigurationPageTest, NetworkFactsWithTheirCopyButtons) {
    using K = ConnectionKind;
    ASSERT_TRUE(open(1000));
    // The same panel is kept through these cases and refreshed by its button. An empty list of
    // kinds and a failing check must show different texts, "None" and "Unknown".
    const struct {
        const char* name;
        QList<K> kinds;
        bool fail;
        QString type;
    } cases[] = {{"wired", {K::ethernet}, false, "Ethernet"},
                 {"both", {K::wifi, K::ethernet}, false, "Wi-Fi"},
                 {"none", {}, false, "None"},
                 {"failing", {}, true, "Unknown"}};
    NetworkingConfigPanel* panel = networking();
    ASSERT_TRUE(panel);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        check->kinds = c.kinds;
        check->fail = c.fail;
        QTest::mouseClick(find<QToolButton>("refreshFactsButton"), Qt::LeftButton);
        // The click must have started the loading before it returns, since this wait ends as soon
        // as isLoading() is false.
        ASSERT_TRUE(waitUntil([&] { return !panel->isLoading(); }));
        EXPECT_EQ(fact(0), c.type);
        EXPECT_EQ(fact(1), "\u2014"); // no netsh, no Wi-Fi name
        EXPECT_FALSE(copyShown(1));
    }

    // The loopback entry comes first but must not be chosen; the second entry gives the address
    // for row 2.
    lister->listed = {{true, {"127.0.0.1"}}, {false, {"10.0.0.9"}}};
    QTest::mouseClick(find<QToolButton>("refreshFactsButton"), Qt::LeftButton);
    // Waits for the value itself, as it differs from what the row showed before.
    ASSERT_TRUE(waitUntil([&] { return fact(2) == "10.0.0.9"; }));
    ASSERT_TRUE(copyShown(2));
    QTest::mouseClick(find<QToolButton>("factCopy2"), Qt::LeftButton);
    EXPECT_EQ(QApplication::clipboard()->text(), "10.0.0.9");
    ASSERT_FALSE(root->snackBarHost().history().empty());
    // The newest notice is at the back of the history and must name the copied value.
    EXPECT_EQ(root->snackBarHost().history().back().spec.text, "Copied: 10.0.0.9");
    EXPECT_EQ(root->snackBarHost().history().back().spec.durationMs, 2000);

    const int readings = check->calls;
    select(3);
    networking();
    EXPECT_EQ(check->calls, readings + 1); // the panel is made afresh and reads again
}

TEST_F(SystemsConfigurationPageTest, LocalCardIsLockedWhileSwitchingIsOffAndTheExternalListWorks) {
    ASSERT_TRUE(open(1000));
    ASSERT_TRUE(networking());
    // Switching hasn't been turned on in this test. With the stored flag on, as in the next test,
    // the card doesn't carry this attribute.
    EXPECT_TRUE(find<QWidget>("localNetworkCard")->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Gives the reader a name, so a button that did react would have something to store. The empty
    // localWifiSsid after the loop then shows that the clicks had no effect.
    wifi->name = "Dock 2";
    for (const char* name : {"localWifiRow", "localEndpointRow", "useCurrentConnectionButton"}) {
        SCOPED_TRACE(name);
        QTest::mouseClick(find<QWidget>(name), Qt::LeftButton);
        // Gives a dialog whose opening was merely queued the chance to appear before its absence
        // is checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(dialog(), nullptr);
    }
    EXPECT_EQ(box(kBoxGeneralSettings).getText("localWifiSsid"), "");

    // Entering the same endpoint twice gives two rows, while text made only of blanks adds none:
    // three entries leave two rows.
    auto* add = find<QPushButton>("addEndpointButton");
    enter(add, "https://a/api");
    enter(add, "https://a/api");
    enter(add, "   ");
    EXPECT_EQ(rows(), QStringList({"https://a/api / Priority 1", "https://a/api / Priority 2"}));
    EXPECT_EQ(storedEndpoints(), QStringList({"https://a/api", "https://a/api"}));

    for (int i = 1; i >= 0; --i) {
        // Rows are renumbered after a removal, so row 0 is there each time. The wait expects one
        // row and then none, which keeps the second click off a row that is about to go.
        QTest::mouseClick(find<QWidget>("endpointRow0")->findChild<QToolButton*>("removeEndpointButton"), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return rows().size() == i; }));
    }
    for (const char* e : {"a", "b", "c"}) {
        enter(add, e);
    }
    ASSERT_EQ(rows().size(), 3);
    // c's handle pressed and let go over the top half of the first row.
    QWidget* handle = find<QWidget>("endpointRow2")->findChild<QWidget*>("endpointDragHandle");
    // The drop target. A release in its top half puts the dragged row before it, which turns a, b,
    // c into c, a, b.
    QWidget* top = find<QWidget>("endpointRow0");
    QTest::mousePress(handle, Qt::LeftButton);
    // The release is sent to the handle that took the press, so the point inside the first row is
    // converted to global coordinates and back into the handle's own. At 2 pixels from the top it
    // lies in the row's upper half.
    QTest::mouseRelease(handle, Qt::LeftButton, {}, handle->mapFromGlobal(top->mapToGlobal(QPoint(10, 2))));
    ASSERT_TRUE(waitUntil([&] { return storedEndpoints() == QStringList({"c", "a", "b"}); }));
    EXPECT_EQ(rows(), QStringList({"c / Priority 1", "a / Priority 2", "b / Priority 3"}));
    // Removing the first row must move the others up: a goes from priority 2 to 1 and b from 3 to
    // 2, both on screen and in the box.
    QTest::mouseClick(find<QWidget>("endpointRow0")->findChild<QToolButton*>("removeEndpointButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return rows().size() == 2; }));
    EXPECT_EQ(rows(), QStringList({"a / Priority 1", "b / Priority 2"}));
    EXPECT_EQ(storedEndpoints(), QStringList({"a", "b"}));
}

TEST_F(SystemsConfigurationPageTest, UseCurrentConnectionTakesTheReaderThenTheLastReading) {
    // Stored before the page opens, so the card is unlocked from the first reading on. "Old" is
    // there to be replaced by the first case.
    box(kBoxGeneralSettings).put(QStringLiteral("autoUrlSwitching"), true);
    box(kBoxGeneralSettings).put(QStringLiteral("localWifiSsid"), QStringLiteral("Old"));
    // The order of the cases matters, as each starts from the name stored by the one before. The
    // first takes the reader's name without its quotes. The second has no reader name and takes
    // the one from the panel's netsh reading. The third has neither and must leave "Dock 2" in
    // place.
    const struct {
        const char* name;
        std::optional<QString> reader;
        QString netsh;
        QString stored;
    } cases[] = {{"quoted name", "\"Cold Room\"", "", "Cold Room"},
                 {"last reading", std::nullopt, "    SSID                   : Dock 2\r\n", "Dock 2"},
                 {"neither", std::nullopt, "", "Dock 2"}};
    ASSERT_TRUE(open(1000));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        wifi->name = c.reader;
        runner->outputs["netsh"] = c.netsh;
        // Leaving the networking category makes the next visit build a new panel, which reads
        // netsh with this case's output.
        select(3);
        ASSERT_TRUE(networking());
        EXPECT_FALSE(find<QWidget>("localNetworkCard")->testAttribute(Qt::WA_TransparentForMouseEvents));
        wifi->name = c.reader; // the reading above may have used the reader as its fallback
        QTest::mouseClick(find<QPushButton>("useCurrentConnectionButton"), Qt::LeftButton);
        ASSERT_TRUE(waitUntil([&] { return box(kBoxGeneralSettings).getText("localWifiSsid") == c.stored; }));
        // The row must show the new name without the page being opened again.
        EXPECT_EQ(find<SettingRow>("localWifiRow")->subtitle(), c.stored);
    }
}

// Image picker that answers at once with a preset path and opens no file dialog. The answer is
// copied on each call, so it serves repeated picks; an empty optional means nothing was picked.
class PickedFile : public ImageFilePicker {
public:
    std::optional<QString> answer;
    QCoro::Task<std::optional<QString>> pickImage() override { co_return std::optional<QString>(answer); }
};

// Theme and background notifiers of their own over a preferences file of the test's folder.
class AppearancePanelTest : public SystemsConfigurationPageTest {
protected:
    // The base fixture is set up first, as the preferences and the picture need the test's folder
    // and the providers must be overridden before a page reads them.
    void SetUp() override {
        SystemsConfigurationPageTest::SetUp();
        std::shared_ptr<PreferencesStore> prefsHeld = PreferencesStore::load(test::TempAppFolder::appDataPath() + "/prefs.json");
        prefs = prefsHeld;
        picture = test::TempAppFolder::appDataPath() + "/picked.png";
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        // A real image file has to exist at the picked path, because the chosen picture is copied
        // and drawn.
        ASSERT_TRUE(image.save(picture));
        picker->answer = picture;
        auto& container = ProviderContainer::instance();
        // The factory captures the shared pointer by value. The notifier is made from a plain
        // reference to the store, so the store has to live on even if the fixture's own pointer
        // goes first.
        container.overrideWith(themeProvider, Provider<ThemeNotifier>::Factory([prefsHeld](ProviderContainer&) {
                                   return std::make_shared<ThemeNotifier>(*prefsHeld);
                               }));
        // A local copy, since a lambda can't capture a member by value by its name; capturing the
        // fixture would tie the factory to its lifetime.
        auto pickerHeld = picker;
        container.overrideWith(backgroundImageProvider,
                               Provider<BackgroundImageNotifier>::Factory([prefsHeld, pickerHeld](ProviderContainer&) {
                                   return std::make_shared<BackgroundImageNotifier>(*prefsHeld, *pickerHeld);
                               }));
    }
    bool shown(const QString& name) const { return SystemsConfigurationPageTest::shown(name); }
    // Tiles and thumbnails are checkable buttons, so the checked state is the mark of the current
    // choice.
    bool marked(const QString& name) const { return find<QAbstractButton>(name)->isChecked(); }
    QString text(const QString& name) const { return find<QLabel>(name)->text(); }
    QString button(const QString& name) const { return find<QPushButton>(name)->text(); }
    // Also used to return to the panel after another category, when it has to show the state
    // afresh.
    void openAppearance() {
        select(3);
        ASSERT_TRUE(waitUntil([&] { return shown("appearanceConfigPanel"); }));
    }

    std::shared_ptr<PreferencesStore> prefs;
    std::shared_ptr<PickedFile> picker = std::make_shared<PickedFile>();
    QString picture;
};

TEST_F(AppearancePanelTest, ThemeModeAndPaletteMarking) {
    const DateTime now = DateTime::fromParts(2026, 4, 1, 9, 30);
    // The clock stands still while the page opens and the category is clicked, so the time of the
    // last interaction can be compared exactly with this moment.
    setClock(std::make_shared<FixedClock>(now));
    ASSERT_TRUE(open(1000));
    openAppearance();
    setClock(nullptr);
    EXPECT_EQ(IdleService::instance().lastInteraction(), now);
    EXPECT_EQ(text("themeModeTitle"), "Light Mode");
    EXPECT_EQ(text("themeModeSubtitle"), "Using light theme");
    auto* navy = find<PaletteTile>("paletteTile_" + paletteInfo(AppColorPalette::navy).key);
    EXPECT_TRUE(navy->isMarked());
    QColor light = paletteInfo(AppColorPalette::navy).primary;
    // The marked tile is filled with its palette's primary colour, made translucent: 0.10 in the
    // light theme and 0.25 in the dark one.
    light.setAlphaF(0.10);
    EXPECT_EQ(navy->background(), light);

    QTest::mouseClick(find<QAbstractButton>("darkModeSwitch"), Qt::LeftButton);
    EXPECT_EQ(text("themeModeTitle"), "Dark Mode");
    EXPECT_EQ(text("themeModeSubtitle"), "Using dark theme");
    // Read from the preferences and not from the widgets, which shows that the switch also saves
    // the choice.
    EXPECT_EQ(prefs->getBool(ThemeNotifier::kIsDarkKey), true);
    // Only the alpha differs, so the copy keeps navy's primary colour even though the theme has
    // changed.
    QColor dark = light;
    dark.setAlphaF(0.25);
    EXPECT_EQ(navy->background(), dark);

    auto* forest = find<PaletteTile>("paletteTile_" + paletteInfo(AppColorPalette::forest).key);
    QTest::mouseClick(forest, Qt::LeftButton);
    EXPECT_TRUE(forest->isMarked());
    // Marking is exclusive: choosing forest must clear navy.
    EXPECT_FALSE(navy->isMarked());
    // Built with the dark flag, since the switch was clicked above; the preview has to follow both
    // the palette and the mode.
    const AppTheme built = AppThemeBuilder::build(AppColorPalette::forest, true);
    EXPECT_EQ(find<ThemePreviewCard>("themePreview")->theme().colors.primary, built.colors.primary);
}

TEST_F(AppearancePanelTest, BackgroundChoices) {
    ASSERT_TRUE(open(1000));
    openAppearance();
    // Without a picked image the original is marked, and the user's thumbnail and the remove
    // button stay hidden.
    EXPECT_TRUE(marked("originalThumbnail"));
    EXPECT_FALSE(shown("myImageThumbnail"));
    EXPECT_FALSE(shown("removeImageButton"));
    EXPECT_EQ(button("chooseImageButton"), "Choose Image");

    QTest::mouseClick(find<QPushButton>("chooseImageButton"), Qt::LeftButton);
    // The picked file is taken over asynchronously, so the thumbnail's appearance is the sign that
    // it is done.
    ASSERT_TRUE(waitUntil([&] { return shown("myImageThumbnail"); }));
    EXPECT_FALSE(marked("originalThumbnail"));
    EXPECT_TRUE(marked("myImageThumbnail"));
    EXPECT_EQ(button("chooseImageButton"), "Change My Image");
    EXPECT_EQ(button("removeImageButton"), "Remove My Image");

    QTest::mouseClick(find<QAbstractButton>("originalThumbnail"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return marked("originalThumbnail"); }));
    EXPECT_FALSE(marked("myImageThumbnail"));
    // The user's picture is kept as a copy at a path of its own. Going back to the original only
    // changes the choice and leaves the copy on disk, so it can be chosen again.
    const QString copy = BackgroundImageNotifier::customImagePath();
    EXPECT_TRUE(QFile::exists(copy));

    QTest::mouseClick(find<QPushButton>("removeImageButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return !shown("myImageThumbnail"); }));
    EXPECT_TRUE(marked("originalThumbnail"));
    // Removing, unlike switching to the original, also deletes the copy.
    EXPECT_FALSE(QFile::exists(copy));

    // A picture deleted on disk is not offered.
    QTest::mouseClick(find<QPushButton>("chooseImageButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return shown("myImageThumbnail"); }));
    ASSERT_TRUE(QFile::remove(copy));
    // The file vanished without the panel being told, so the panel is left and opened again to
    // make it look at the disk.
    select(0);
    openAppearance();
    EXPECT_FALSE(shown("myImageThumbnail"));
    EXPECT_EQ(button("chooseImageButton"), "Choose Image");
}

TEST_F(AppearancePanelTest, MyImageShowsEachNewPick) {
    ASSERT_TRUE(open(1000));
    openAppearance();
    // Found while still hidden, as findChild() ignores visibility. The same widget is used for all
    // three picks.
    auto* mine = find<QAbstractButton>("myImageThumbnail");
    // Samples the drawn thumbnail halfway across and a third of the way down. The picture has one
    // single colour, so scaling can't change the sampled value and an exact comparison works.
    const auto centre = [&] { return mine->grab().toImage().pixelColor(mine->width() / 2, mine->height() / 3); };
    for (const QColor colour : {QColor(Qt::darkCyan), QColor(Qt::red), QColor(Qt::yellow)}) {
        SCOPED_TRACE(colour.name().toStdString());
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(colour);
        // Each round overwrites the same file, so the path stays the same and only the content
        // changes. A thumbnail drawn from something remembered by path would keep showing the
        // earlier colour.
        ASSERT_TRUE(image.save(picture));
        QTest::mouseClick(find<QPushButton>("chooseImageButton"), Qt::LeftButton);
        // The thumbnail is already visible from the second round on, so the wait has to include
        // the colour. On failure the colour last seen is printed.
        EXPECT_TRUE(waitUntil([&] { return shown("myImageThumbnail") && centre() == colour; }))
            << centre().name().toStdString();
    }
}

} // namespace
} // namespace qv
