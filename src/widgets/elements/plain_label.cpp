/*
 * Text is set up as plain and non-selectable, and the padding is kept in a member that event()
 * writes back whenever the base class may have reset the margins.
 */
#include "widgets/elements/plain_label.h"

#include <QEvent>

namespace qv {

PlainLabel::PlainLabel(QWidget* parent)
    : PlainLabel(QString(), parent) {}

PlainLabel::PlainLabel(const QString& text, QWidget* parent)
    : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setText(text);
}

void PlainLabel::setPadding(const QMargins& padding) {
    padding_ = padding;
    setContentsMargins(padding);
}

bool PlainLabel::event(QEvent* event) {
    const bool handled = QLabel::event(event);
    switch (event->type()) {
    case QEvent::Polish:
    case QEvent::ParentChange:
    case QEvent::StyleChange:
        // A null padding means none is in force, so margins that came from elsewhere stay.
        if (!padding_.isNull()) {
            setContentsMargins(padding_);
        }
        break;
    default:
        break;
    }
    return handled;
}

} // namespace qv
