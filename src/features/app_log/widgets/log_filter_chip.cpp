#include "features/app_log/widgets/log_filter_chip.h"

#include "widgets/theme/app_theme.h"

namespace qv {

LogFilterChip::LogFilterChip(const QString& label, QWidget* parent)
    : QPushButton(label, parent) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void LogFilterChip::setLook(bool selected, const QColor& color) {
    selected_ = selected;
    const AppTheme& theme = AppTheme::current();
    QColor tint = color;
    tint.setAlpha(30);
    const QString sheet =
        selected ? QStringLiteral(
                       "QPushButton{font-size:12px;font-weight:bold;color:%1;background:rgba(%2,%3,%4,%5);"
                       "border:1.5px solid %1;border-radius:12px;padding:4px 14px;min-height:16px;}")
                       .arg(color.name())
                       .arg(tint.red())
                       .arg(tint.green())
                       .arg(tint.blue())
                       .arg(tint.alpha())
                 : QStringLiteral("QPushButton{font-size:12px;color:%1;background:%2;border:1px solid %3;"
                                  "border-radius:12px;padding:4px 14px;min-height:16px;}")
                       .arg(theme.colors.onSurface.name(), theme.colors.surfaceContainerHighest.name(),
                            theme.colors.outlineVariant.name());
    setStyleSheet(sheet);
}

} // namespace qv
