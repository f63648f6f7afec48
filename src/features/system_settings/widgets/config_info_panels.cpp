/*
 * Fills three settings panels that hold no state and react to no input. Two of them hand a glyph
 * and a sentence to the shared empty-panel helper; the third lays out a card with a note, a
 * divider and a disabled button.
 */
#include "features/system_settings/widgets/config_info_panels.h"

#include "features/system_settings/widgets/settings_buttons.h"
#include "features/system_settings/widgets/settings_glyphs.h"
#include "features/system_settings/widgets/settings_panel.h"
#include "widgets/theme/follow_theme.h"

#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

AdvancedConfigPanel::AdvancedConfigPanel(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("advancedConfigPanel"));
    fillEmptySettingsPanel(this, settings_glyph::wrench, QStringLiteral("No advanced settings configured"));
}

NotificationsConfigPanel::NotificationsConfigPanel(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("notificationsConfigPanel"));
    fillEmptySettingsPanel(this, settings_glyph::bell, QStringLiteral("No notification settings configured"));
}

GoogleServicesConfigPanel::GoogleServicesConfigPanel(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("googleServicesConfigPanel"));
    QVBoxLayout* column = settingsScrollingPanel(this);
    QVBoxLayout* card = addSettingsCard(column, QStringLiteral("Google Crashlytics")).column;
    card->addWidget(settingsNote(QStringLiteral(
        "Crashlytics is only available on Android, iOS, and macOS. Force Crash is disabled on this platform.")));
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    // A plain frame line is drawn in the palette's WindowText colour, the role set below. A raised
    // or sunken one would use the shading colours instead.
    line->setFrameShadow(QFrame::Plain);
    followThemeColor(line, QPalette::WindowText, [](const AppTheme& theme) { return theme.divider.color; });
    card->addWidget(line);
    QPushButton* crash =
        settingsOutlinedButton(QStringLiteral("forceCrashButton"), QStringLiteral("FORCE CRASH"),
                               settings_glyph::errorReport, [](const AppTheme& theme) { return theme.colors.error; });
    // No click handler is connected either, so enabling the button alone would not make it do
    // anything.
    crash->setEnabled(false);
    // The holder gives the button side margins of 16 without changing those of the card's column.
    auto* holder = new QVBoxLayout;
    holder->setContentsMargins(16, 10, 16, 8);
    holder->addWidget(crash);
    card->addLayout(holder);
    // Keeps the card at the top when the panel is taller than its content.
    column->addStretch(1);
}

} // namespace qv
