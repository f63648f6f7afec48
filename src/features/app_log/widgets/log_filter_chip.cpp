/*
 * Styles a filter button through its style sheet and fades between two looks when its selection
 * changes. setLook() picks the target to_, and the animation then blends from from_ to to_ and
 * passes each step to show(), which records it in shown_. Because shown_ is what is on screen at
 * that moment, a change in the middle of a fade carries on from there without a jump.
 */
#include "features/app_log/widgets/log_filter_chip.h"

#include "widgets/theme/app_theme.h"
#include "widgets/theme/color_hsl.h"

#include <QVariantAnimation>

namespace qv {

namespace {

constexpr int kFadeMs = 150;

LogFilterChip::Look lookFor(bool selected, const QColor& color) {
    const AppColorScheme& colors = AppTheme::current().colors;
    if (!selected) {
        return {colors.onSurface, colors.surfaceContainerHighest, colors.outlineVariant, 1, false};
    }
    QColor tint = color;
    tint.setAlpha(30);
    return {color, tint, color, 1.5, true};
}

QString rgba(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

} // namespace

LogFilterChip::LogFilterChip(const QString& label, QWidget* parent)
    : QPushButton(label, parent)
    , fade_(new QVariantAnimation(this)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    fade_->setDuration(kFadeMs);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        const qreal t = value.toReal();
        // The border is interpolated too: halfway from 1 to 1.5 px it is 1.25. The weight cannot
        // be blended, so it comes from the target.
        show({mix(from_.text, to_.text, t), mix(from_.background, to_.background, t),
              mix(from_.border, to_.border, t), from_.borderWidth + (to_.borderWidth - from_.borderWidth) * t,
              to_.bold});
    });
    connect(fade_, &QVariantAnimation::finished, this, [this] { show(to_); });
}

void LogFilterChip::setLook(bool selected, const QColor& color) {
    // The first call has no earlier look to fade from, so it applies its look directly. So does a
    // repeated call with the same selection, which also ends a running fade at once and picks up
    // new colours.
    const bool changed = styled_ && selected != selected_;
    selected_ = selected;
    styled_ = true;
    to_ = lookFor(selected, color);
    fade_->stop();
    if (!changed) {
        show(to_);
        return;
    }
    from_ = shown_;
    show({from_.text, from_.background, from_.border, from_.borderWidth, to_.bold});
    fade_->start();
}

void LogFilterChip::show(const Look& look) {
    shown_ = look;
    setStyleSheet(QStringLiteral("QPushButton{font-size:12px;%1color:%2;background:%3;border:%4px solid %5;"
                                 "border-radius:12px;padding:4px 14px;min-height:16px;}")
                      .arg(look.bold ? QStringLiteral("font-weight:bold;") : QString(), rgba(look.text),
                           rgba(look.background), QString::number(look.borderWidth), rgba(look.border)));
}

} // namespace qv
