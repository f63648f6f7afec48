#include "features/home/presentation/home_routes.h"
#include "features/system_settings/presentation/system_settings_routes.h"
#include "features/system_settings/presentation/systems_configuration_page.h"
#include "features/system_settings/widgets/settings_page_frame.h"
#include "support/run_task.h"
#include "widgets/navigation/root_window.h"
#include "widgets/navigation/route_names.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace qv {
namespace {

using test::waitUntil;

class SystemsConfigurationPageTest : public testing::Test {
protected:
    void SetUp() override {
        root = std::make_unique<RootWindow>();
        registerSystemSettingsRoutes(root->routes());
        root->routes().add(routes::home, RouteRegistry::placeholder(routes::home));
    }
    void TearDown() override {
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    SystemsConfigurationPage* open(int width) {
        root->resize(width, 800);
        root->show();
        root->navigator().pushNamedAndRemoveAll(routes::home, PageTransition::none());
        root->navigator().pushNamed(kSystemsConfigurationRoute, PageTransition::none());
        page = qobject_cast<SystemsConfigurationPage*>(root->navigator().currentPage());
        return page;
    }
    template <typename T> T* find(const QString& name) const { return page->findChild<T*>(name); }
    bool shown(const QString& name) const {
        auto* w = find<QWidget>(name);
        return w && w->isVisible();
    }
    void select(int category) { QTest::mouseClick(find<QAbstractButton>(QStringLiteral("category%1").arg(category)), Qt::LeftButton); }
    QString subtitle() const { return find<QLabel>("settingsSubtitle")->text(); }

    std::unique_ptr<RootWindow> root;
    QPointer<SystemsConfigurationPage> page;
};

TEST_F(SystemsConfigurationPageTest, WideShowsAdvancedBesideTheList) {
    ASSERT_TRUE(open(1000));
    EXPECT_EQ(find<QLabel>("settingsTitle")->text(), "Configuration");
    EXPECT_EQ(subtitle(), "Advanced");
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
    EXPECT_EQ(crash->text().replace("&&", "&"), "FORCE CRASH");
    EXPECT_FALSE(crash->isEnabled());
    EXPECT_EQ(subtitle(), "Google Services");
}

TEST_F(SystemsConfigurationPageTest, NarrowShowsOnePaneWithItsOwnBack) {
    ASSERT_TRUE(open(699));
    EXPECT_TRUE(shown("settingsCategoryList"));
    EXPECT_FALSE(shown("settingsPanelArea"));
    select(1);
    EXPECT_FALSE(shown("settingsCategoryList"));
    EXPECT_TRUE(shown("panelBackButton"));
    EXPECT_EQ(subtitle(), "Networking");
    QTest::mouseClick(find<QAbstractButton>("panelBackButton"), Qt::LeftButton);
    EXPECT_TRUE(shown("settingsCategoryList"));
    EXPECT_EQ(root->navigator().currentPage(), page);
}

} // namespace
} // namespace qv
