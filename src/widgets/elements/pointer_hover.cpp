/*
 * Two optional points form a small state machine: an enter stores the entry point, the first move
 * away from it starts the reporting of a local position, and a leave clears both.
 */
#include "widgets/elements/pointer_hover.h"

#include <QEnterEvent>
#include <QEvent>
#include <QSinglePointEvent>

namespace qv {

bool PointerHover::track(const QEvent* event) {
    const std::optional<QPointF> before = position_;
    switch (event->type()) {
    case QEvent::Enter:
        enteredAt_ = static_cast<const QEnterEvent*>(event)->globalPosition();
        position_.reset();
        break;
    case QEvent::Leave:
        enteredAt_.reset();
        position_.reset();
        break;
    case QEvent::MouseMove:
    case QEvent::HoverMove: {
        const auto* move = static_cast<const QSinglePointEvent*>(event);
        if (!enteredAt_) {
            enteredAt_ = move->globalPosition(); // over the widget without an enter: at rest until it moves
        } else if (position_ || move->globalPosition() != *enteredAt_) {
            // Once position_ is set, the entry point counts too: entered at (100, 50), a move to
            // (101, 50) and one back are both reported.
            position_ = move->position();
        }
        break;
    }
    default:
        break;
    }
    return position_ != before;
}

} // namespace qv
