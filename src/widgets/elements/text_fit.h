#pragma once

#include <QFont>
#include <QString>

class QPaintDevice;

namespace qv {

// One-line texts in painted boxes. A box sized from its text takes the text's exact advance rounded
// up, measured in the font the text is drawn in (on the device it is drawn on, when given), so the
// whole text always fits it; a text is cut with an ellipsis only when it is wider than its box.
//
//     const int chip = fittedTextWidth(font, label) + 2 * padding;
//     painter.drawText(box, Qt::AlignLeft, textInWidth(font, label, box.width()));

// The least whole width that holds the text.
int fittedTextWidth(const QFont& font, const QString& text, const QPaintDevice* device = nullptr);
// The text as drawn in a box `width` wide: whole when it fits, else cut at the end with an ellipsis.
QString textInWidth(const QFont& font, const QString& text, qreal width, const QPaintDevice* device = nullptr);

} // namespace qv
