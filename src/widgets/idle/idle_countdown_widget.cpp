/*
 * Turns the provider's optional remaining time into one line of small white text: the watch calls
 * render() on a change, render() writes the label, and text() reads it back.
 */
#include "widgets/idle/idle_countdown_widget.h"

#include "core/state/provider_container.h"

#include <QHBoxLayout>
#include <QLabel>

namespace qv {

// label_ must stay declared ahead of remaining_, because the watch's callback writes to the label.
IdleCountdownWidget::IdleCountdownWidget(QWidget* parent)
    : QWidget(parent)
    , label_(new QLabel(this))
    , remaining_(ProviderContainer::instance(), idleRemainingTimeProvider, this, [this] { render(); }) {
    setObjectName(QStringLiteral("idleCountdown"));
    label_->setObjectName(QStringLiteral("idleCountdownText"));
    label_->setTextFormat(Qt::PlainText);
    QFont font = label_->font();
    font.setPixelSize(10);
    font.setBold(true);
    label_->setFont(font);
    label_->setStyleSheet(QStringLiteral("color: white;"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label_);
    // Sets the first text here, without waiting for a change.
    render();
}

QString IdleCountdownWidget::text() const {
    return label_->text();
}

void IdleCountdownWidget::render() {
    const std::optional<QString>& remaining = remaining_->state();
    label_->setText(remaining ? QStringLiteral("Time until idle: ") + *remaining
                              : QStringLiteral("Calculating..."));
}

} // namespace qv
