/*
 * Breaks the label's text into lines with a QTextLayout of its own and paints them one under
 * another from the top of the contents. Both the height given to a layout and the painting take
 * their lines from linesFor, so they follow the same wrapping rules. No lines are cached: each
 * call works from the current text, font and width.
 */
#include "features/store_orders/widgets/clamped_label.h"

#include <QPainter>
#include <QTextLayout>
#include <algorithm>

namespace qv {

ClampedLabel::ClampedLabel(int maxLines, QWidget* parent)
    : PlainLabel(parent)
    , maxLines_(std::max(maxLines, 1)) {
    setWordWrap(false);
    // Ignored lets a layout make the label narrower than the whole text on one line, which
    // sizeHint gives as its width.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QStringList ClampedLabel::linesFor(int width) const {
    const QString whole = text();
    QStringList lines;
    if (whole.isEmpty() || width <= 0) {
        return lines;
    }
    QTextLayout layout(whole, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // With a limit of 2, one line already stored makes this the last; with 1, the first line
        // takes the whole text. simplified() turns line breaks in the rest into spaces.
        if (lines.size() == maxLines_ - 1) {
            // The last line allowed takes the rest of the text, cut to fit.
            lines << fontMetrics().elidedText(whole.mid(line.textStart()).simplified(), Qt::ElideRight,
                                              width);
            break;
        }
        lines << whole.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return lines;
}

QStringList ClampedLabel::shownLines() const {
    return linesFor(contentsRect().width());
}

int ClampedLabel::heightForWidth(int width) const {
    // An empty text still takes one line's height.
    const int lines = std::max(1, static_cast<int>(linesFor(width).size()));
    return lines * fontMetrics().lineSpacing();
}

QSize ClampedLabel::sizeHint() const {
    return {fontMetrics().horizontalAdvance(text()), heightForWidth(std::max(width(), 1))};
}

QSize ClampedLabel::minimumSizeHint() const {
    return {0, fontMetrics().lineSpacing()};
}

void ClampedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect area = contentsRect();
    int y = area.top();
    for (const QString& line : shownLines()) {
        painter.drawText(QRect(area.left(), y, area.width(), fontMetrics().lineSpacing()),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, line);
        y += fontMetrics().lineSpacing();
    }
}

} // namespace qv
