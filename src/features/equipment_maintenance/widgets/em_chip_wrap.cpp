/*
 * Lays chips out in wrapping lines and makes the checkable chips that go into them. A chip only
 * displays the choice it was built with; a press is handed to the caller's callback, which is
 * expected to build the chips again.
 */
#include "features/equipment_maintenance/widgets/em_chip_wrap.h"

#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QPushButton>

namespace qv {

EmChipWrap::EmChipWrap(QList<QWidget*> chips, QWidget* parent)
    : FlowBox(chips, 8, parent) {
    flow()->setPreferredWidth(300);
    flow()->setSmallestFromWidest(120);
}

QWidget* emChoiceChip(const QString& objectName, const QString& label, bool selected, std::function<void()> onPress) {
    auto* chip = new QPushButton(label);
    chip->setObjectName(objectName);
    chip->setCheckable(true);
    chip->setChecked(selected);
    chip->setCursor(Qt::PointingHandCursor);
    followThemeStyleSheet(chip, [](const AppTheme& t) {
        return QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; border-radius: 8px;"
                              " padding: 5px 12px; }"
                              "QPushButton:checked { background: %4; color: %5; border-color: %4; font-weight: 700; }")
            .arg(t.colors.surface.name(), t.colors.onSurface.name(), t.colors.outlineVariant.name(),
                 t.colors.primary.name(), t.colors.onPrimary.name());
    });
    // Qt toggles a checkable button before it emits clicked, so the old state is put back first. A
    // chip built unchecked becomes checked by the click, is unchecked here, and then onPress runs.
    QObject::connect(chip, &QPushButton::clicked, chip, [chip, selected, onPress = std::move(onPress)] {
        chip->setChecked(selected); // the rebuilt section shows the new choice
        onPress();
    });
    return chip;
}

} // namespace qv
