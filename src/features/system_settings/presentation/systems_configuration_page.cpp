/*
 * Fills the page with one frame and hands it the list of categories together with panelFor(),
 * which makes their panels. The two are tied only by position: a category's index in the list is
 * its case in the switch, so both must keep the same order.
 */
#include "features/system_settings/presentation/systems_configuration_page.h"

#include "features/system_settings/widgets/appearance_config_panel.h"
#include "features/system_settings/widgets/config_info_panels.h"
#include "features/system_settings/widgets/networking_config_panel.h"
#include "features/system_settings/widgets/settings_glyphs.h"
#include "features/system_settings/widgets/settings_page_frame.h"

#include <QVBoxLayout>

namespace qv {

namespace {

// Each call makes a new panel without a parent, so the caller has to take it over. A number
// outside 0 to 4 gives null.
QWidget* panelFor(int category) {
    switch (category) {
    case 0:
        return new AdvancedConfigPanel;
    case 1:
        return new NetworkingConfigPanel;
    case 2:
        return new NotificationsConfigPanel;
    case 3:
        return new AppearanceConfigPanel;
    case 4:
        return new GoogleServicesConfigPanel;
    default:
        return nullptr;
    }
}

} // namespace

// A further category needs an entry here and a case in panelFor(): a sixth entry would have number
// 5.
SystemsConfigurationPage::SystemsConfigurationPage(QWidget* parent)
    : QWidget(parent)
    , frame_(new SettingsPageFrame(QStringLiteral("Configuration"),
                                   {
                                       {QStringLiteral("Advanced"), settings_glyph::wrench},
                                       {QStringLiteral("Networking"), settings_glyph::wifi},
                                       {QStringLiteral("Notifications"), settings_glyph::bell},
                                       {QStringLiteral("Appearance"), settings_glyph::palette},
                                       {QStringLiteral("Google Services"), settings_glyph::cloud},
                                   },
                                   {}, panelFor, this)) {
    setObjectName(QStringLiteral("systemsConfigurationPage"));
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(frame_);
}

} // namespace qv
