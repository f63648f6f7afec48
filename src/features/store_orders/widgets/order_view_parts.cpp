/*
 * Makes the shared pieces of the order views: the page's ground with its close button and scroll
 * area, text labels, cards and status chips. The functions keep nothing between calls. They either
 * set up widgets the caller passes in or return a new widget without a parent, which the caller
 * has to put into a layout or give a parent so that it gets deleted.
 */
#include "features/store_orders/widgets/order_view_parts.h"

#include "features/store_orders/widgets/order_glyphs.h"
#include "widgets/elements/plain_label.h"
#include "widgets/theme/color_hsl.h"

#include <QFrame>
#include <QPalette>
#include <QScrollArea>
#include <QToolButton>

namespace qv {

namespace {

const QColor kPageBackground(0xF5, 0xF5, 0xF5);

} // namespace

void setUpOrderViewPage(QWidget* page, QToolButton* close, QScrollArea* scroll) {
    // A plain child widget does not paint its Window colour by itself; without this the grey set
    // below would not show.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, kPageBackground);
    page->setPalette(palette);
    close->setObjectName(QStringLiteral("orderViewClose"));
    close->setToolTip(QStringLiteral("Close"));
    close->setAutoRaise(true);
    close->setIcon(orderGlyphIcon(OrderGlyph::close, 22, Qt::white));
    close->setIconSize(QSize(22, 22));
    close->setCursor(Qt::PointingHandCursor);
    scroll->setObjectName(QStringLiteral("orderViewScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width. As the horizontal bar is off, content with a
    // larger minimum width is cut at the side.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The unfilled viewport lets the page's grey through.
    scroll->viewport()->setAutoFillBackground(false);
}

PlainLabel* orderTextLabel(const QString& value, int size, int weight, const QColor& color, Typeface face) {
    auto* label = new PlainLabel(value);
    label->setFont(AppFonts::font(face, size, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

QFrame* orderCardFrame(const QString& name) {
    auto* frame = new QFrame;
    frame->setObjectName(name);
    // The id selector limits the rule to this frame; a bare declaration would give the widgets
    // inside it the border too. The style is tied to the name, so renaming the frame later loses
    // it.
    frame->setStyleSheet(
        QStringLiteral("#%1 { background: white; border: 1px solid #E0E0E0; border-radius: 12px; }").arg(name));
    return frame;
}

QString orderChipStyle(const QColor& text, const QColor& fill, const QColor& border, bool small) {
    // HexArgb writes colours as #AARRGGBB, which style sheets read. The short form would drop the
    // alpha and turn a chip's faint fill into the full colour.
    return QStringLiteral("QLabel { color: %1; background: %2; border: 1px solid %3; border-radius: %4px;"
                          " padding: %5; }")
        .arg(text.name(QColor::HexArgb), fill.name(QColor::HexArgb), border.name(QColor::HexArgb),
             small ? QStringLiteral("8") : QStringLiteral("10"),
             small ? QStringLiteral("1px 8px") : QStringLiteral("3px 12px"));
}

QLabel* orderStatusChip(const QString& label, const QColor& color, bool small, const QString& name) {
    PlainLabel* chip = orderTextLabel(label, small ? 11 : 13, 700, color);
    chip->setObjectName(name);
    chip->setStyleSheet(orderChipStyle(color, withAlpha(color, 0.10), withAlpha(color, 0.45), small));
    return chip;
}

// The parts "A", "" and "B" with ", " give "A, B", without a doubled separator. A part of blanks
// counts as not empty, and no parts at all give "".
QString joinNonEmpty(const QStringList& parts, const QString& separator) {
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.isEmpty()) {
            kept << part;
        }
    }
    return kept.join(separator);
}

} // namespace qv
