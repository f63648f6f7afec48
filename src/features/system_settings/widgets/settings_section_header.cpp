/*
 * A label that upper-cases its title once, at construction, and styles itself as a small bold
 * heading in the primary colour; a later setText() keeps the case it is given.
 */
#include "features/system_settings/widgets/settings_section_header.h"

#include "widgets/theme/follow_theme.h"

namespace qv {

SettingsSectionHeader::SettingsSectionHeader(const QString& title, QWidget* parent)
    : QLabel(title.toUpper(), parent) {
    setTextFormat(Qt::PlainText);
    setContentsMargins(4, 16, 4, 6);
    QFont bold = font();
    bold.setPixelSize(12);
    bold.setBold(true);
    bold.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
    setFont(bold);
    followThemeColor(this, QPalette::WindowText, [](const AppTheme& theme) { return theme.colors.primary; });
}

} // namespace qv
