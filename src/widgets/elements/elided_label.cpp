/*
 * Works out the text that fits the current width at each paint and draws that, leaving the stored
 * text alone. A resize therefore needs no bookkeeping, and shownText gives the same string that is
 * painted.
 */
#include "widgets/elements/elided_label.h"

#include "widgets/elements/text_fit.h"

#include <QPainter>
#include <QStyle>

namespace qv {

ElidedLabel::ElidedLabel(QWidget* parent)
    : ElidedLabel(QString(), parent) {}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent)
    : PlainLabel(text, parent) {
    setWordWrap(false);
    // Ignored lets a layout give the label any width, whatever its hint says.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QString ElidedLabel::shownText() const {
    return textInWidth(font(), text(), contentsRect().width(), this);
}

QSize ElidedLabel::sizeHint() const {
    const QMargins margins = contentsMargins();
    // The margins are added because shownText measures against the contents rectangle, which lies
    // inside them.
    return {fittedTextWidth(font(), text(), this) + margins.left() + margins.right(),
            PlainLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const {
    return {0, PlainLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()) | Qt::TextSingleLine, palette(), isEnabled(),
                          shownText(), foregroundRole());
}

} // namespace qv
