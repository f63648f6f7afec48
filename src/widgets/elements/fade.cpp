#include "widgets/elements/fade.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>
#include <cmath>

namespace qv {

Fade::Fade(QWidget* target, int durationMs)
    : QObject(target)
    , target_(target)
    , durationMs_(durationMs)
    , shown_(!target->isHidden()) {
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        if (effect_) {
            effect_->setOpacity(value.toReal());
        }
    });
    connect(&animation_, &QVariantAnimation::finished, this, &Fade::finish);
}

qreal Fade::opacity() const {
    if (effect_) {
        return effect_->opacity();
    }
    return shown_ ? 1.0 : 0.0;
}

void Fade::setShown(bool shown, bool animated) {
    if (!target_) {
        return;
    }
    if (shown == shown_) {
        if (!animated && isRunning()) {
            animation_.stop();
            finish();
        }
        return;
    }
    const qreal from = effect_ ? effect_->opacity() : (shown_ ? 1.0 : 0.0);
    shown_ = shown;
    target_->setAttribute(Qt::WA_TransparentForMouseEvents, !shown);
    // Nor does the keyboard reach it: disabled, it and its children leave the focus chain (and the
    // focus moves on from them).
    target_->setEnabled(shown);
    animation_.stop();
    if (!animated || durationMs_ <= 0) {
        finish();
        return;
    }
    if (!effect_) {
        effect_ = new QGraphicsOpacityEffect(target_);
        target_->setGraphicsEffect(effect_);
    }
    const qreal to = shown ? 1.0 : 0.0;
    effect_->setOpacity(from);
    target_->show();
    animation_.setStartValue(from);
    animation_.setEndValue(to);
    // A fade turned back midway takes the part of the time it has left to go.
    animation_.setDuration(std::max(1, int(std::lround(durationMs_ * std::abs(to - from)))));
    animation_.start();
}

void Fade::finish() {
    if (!target_) {
        return;
    }
    target_->setGraphicsEffect(nullptr); // deletes the effect
    target_->setVisible(shown_);
}

} // namespace qv
