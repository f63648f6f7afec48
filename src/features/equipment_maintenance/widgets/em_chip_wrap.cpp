#include "features/equipment_maintenance/widgets/em_chip_wrap.h"

#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QPushButton>

namespace qv {

namespace {

constexpr int kGap = 8;

} // namespace

EmChipWrap::EmChipWrap(QList<QWidget*> chips, QWidget* parent)
    : QWidget(parent)
    , chips_(std::move(chips)) {
    for (QWidget* chip : chips_) {
        chip->setParent(this);
    }
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int EmChipWrap::place(int width, bool apply) const {
    int x = 0;
    int y = 0;
    int line = 0;
    for (QWidget* chip : chips_) {
        const QSize size = chip->sizeHint();
        if (x > 0 && x + size.width() > width) {
            x = 0;
            y += line + kGap;
            line = 0;
        }
        if (apply) {
            chip->setGeometry(x, y, std::min(size.width(), width), size.height());
        }
        x += size.width() + kGap;
        line = std::max(line, size.height());
    }
    return y + line;
}

int EmChipWrap::heightForWidth(int width) const {
    return place(width, false);
}

QSize EmChipWrap::sizeHint() const {
    return {300, heightForWidth(300)};
}

QSize EmChipWrap::minimumSizeHint() const {
    int widest = 0;
    for (QWidget* chip : chips_) {
        widest = std::max(widest, chip->sizeHint().width());
    }
    return {std::min(widest, 120), heightForWidth(std::max(widest, 120))};
}

void EmChipWrap::resizeEvent(QResizeEvent*) {
    place(width(), true);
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
    QObject::connect(chip, &QPushButton::clicked, chip, [chip, selected, onPress = std::move(onPress)] {
        chip->setChecked(selected); // the rebuilt section shows the new choice
        onPress();
    });
    return chip;
}

} // namespace qv
