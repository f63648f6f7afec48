/*
 * Draws the icons, defines the table columns, converts numbers and builds the small widgets used
 * by the build-list dialog and the fulfillment lines. editorColumns decides from the product line
 * which columns exist, and layOutColumns places one cell under each, so headings and rows made
 * from the same list line up. The number helpers turn values into text and typed text back into
 * values, without raising errors. Captions and dividers take their colours from the theme when
 * they are created, while a Surface repaints from whatever Look it was last given.
 */
#include "features/order_fulfillment/widgets/widget_order_cart_build_parts.h"

#include "core/utils/ccommon.h"
#include "features/order_fulfillment/providers/widget_p_cart_build_list.h"
#include "widgets/elements/plain_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>

namespace qv::build_parts {

namespace {

// Every coordinate is a fraction of s, so one drawing serves all sizes; the pen scales too, being
// 2 wide at s = 22. Shapes are outlines until a case sets the brush, so within a case the filled
// dots must come last.
void paintGlyph(QPainter& p, Glyph glyph, qreal s, const QColor& color) {
    p.setPen(QPen(color, s / 11.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    switch (glyph) {
    case Glyph::build: {
        // A wrench across the box.
        p.drawLine(QPointF(s * 0.22, s * 0.78), QPointF(s * 0.58, s * 0.42));
        QPainterPath head;
        head.addEllipse(QPointF(s * 0.68, s * 0.32), s * 0.18, s * 0.18);
        p.drawPath(head);
        p.setBrush(color);
        p.drawEllipse(QPointF(s * 0.2, s * 0.8), s * 0.07, s * 0.07);
        break;
    }
    case Glyph::info:
        p.drawEllipse(QPointF(s / 2, s / 2), s * 0.4, s * 0.4);
        p.drawLine(QPointF(s / 2, s * 0.45), QPointF(s / 2, s * 0.72));
        p.setBrush(color);
        p.drawEllipse(QPointF(s / 2, s * 0.3), s * 0.04, s * 0.04);
        break;
    case Glyph::save:
        p.drawRoundedRect(QRectF(s * 0.14, s * 0.14, s * 0.72, s * 0.72), s * 0.06, s * 0.06);
        p.drawRect(QRectF(s * 0.3, s * 0.14, s * 0.36, s * 0.22));
        p.drawRect(QRectF(s * 0.28, s * 0.54, s * 0.44, s * 0.32));
        break;
    case Glyph::check:
        p.drawEllipse(QPointF(s / 2, s / 2), s * 0.4, s * 0.4);
        p.drawPolyline(QPolygonF({QPointF(s * 0.32, s * 0.5), QPointF(s * 0.45, s * 0.63),
                                  QPointF(s * 0.69, s * 0.38)}));
        break;
    case Glyph::remove:
        p.drawLine(QPointF(s * 0.2, s * 0.26), QPointF(s * 0.8, s * 0.26));
        p.drawLine(QPointF(s * 0.4, s * 0.26), QPointF(s * 0.42, s * 0.14));
        p.drawLine(QPointF(s * 0.42, s * 0.14), QPointF(s * 0.58, s * 0.14));
        p.drawLine(QPointF(s * 0.58, s * 0.14), QPointF(s * 0.6, s * 0.26));
        p.drawPolygon(QPolygonF({QPointF(s * 0.28, s * 0.32), QPointF(s * 0.72, s * 0.32),
                                 QPointF(s * 0.67, s * 0.86), QPointF(s * 0.33, s * 0.86)}));
        break;
    }
}

} // namespace

// The pixmap holds size times the ratio in real pixels, but once the ratio is set the painter
// works in logical units. Size 16 at ratio 2.0 gives 32 x 32 pixels, still painted with
// coordinates from 0 to 16.
QPixmap glyphPixmap(Glyph glyph, int size, const QColor& color, qreal devicePixelRatio) {
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // A new QPixmap starts with undefined content, so it has to be cleared before the glyph is
    // painted over it.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    paintGlyph(p, glyph, size, color);
    return pixmap;
}

QIcon glyphIcon(Glyph glyph, int size, const QColor& color) {
    QIcon icon(glyphPixmap(glyph, size, color, 1.0));
    icon.addPixmap(glyphPixmap(glyph, size, color, 2.0)); // sharp on high-density screens
    return icon;
}

QString captureCaption(qint64 trackingKind) {
    switch (trackingKind) {
    case 1:
        return QStringLiteral("Production Code");
    case 2:
    case 3:
        return QStringLiteral("Tracking");
    case 4:
        return QStringLiteral("Carcass");
    default:
        return {};
    }
}

QString captureColumnCaption(qint64 trackingKind) {
    return trackingKind == 1 ? QStringLiteral("Prod. Code") : captureCaption(trackingKind);
}

// The order here is a contract with the callers' cell lists. A line with several units, weights
// and kind 1 gets eight columns; one with none of these gets four: Unit, Box #, Pallet # and the
// uncaptioned remove column.
QList<Column> editorColumns(const RUKStoreProductModel& line) {
    QList<Column> columns{{QStringLiteral("Unit"), kQuantityWidth}};
    if (WidgetPCartBuildList::isMultiUnitOption(line)) {
        columns << Column{QStringLiteral("No. of Units"), 0};
    }
    if (WidgetPCartBuildList::hasWeightUnits(line)) {
        columns << Column{QStringLiteral("Weight (lbs)"), 0} << Column{QStringLiteral("Weight (kgs)"), 0};
    }
    columns << Column{QStringLiteral("Box #"), kPickerWidth} << Column{QStringLiteral("Pallet #"), kPickerWidth};
    if (const QString capture = captureColumnCaption(line.isProcessedProduct); !capture.isEmpty()) {
        columns << Column{capture, kCaptureWidth};
    }
    columns << Column{QString(), kRemoveWidth};
    return columns;
}

void layOutColumns(QHBoxLayout* row, const QList<Column>& columns, const QList<QWidget*>& cells) {
    // The assertion is active in debug builds only; elsewhere the loop stops at the shorter list
    // and leaves the surplus cells or columns unplaced.
    Q_ASSERT(columns.size() == cells.size());
    row->setSpacing(kCellSpacing);
    bool flexible = false;
    for (qsizetype i = 0; i < columns.size() && i < cells.size(); ++i) {
        QWidget* cell = cells.at(i);
        if (columns.at(i).width > 0) {
            cell->setFixedWidth(columns.at(i).width);
            row->addWidget(cell);
        } else {
            flexible = true;
            cell->setMinimumWidth(60);
            // Equal stretch factors share the remaining width among the flexible cells, and the
            // minimum of 60 keeps them from collapsing in a narrow window.
            row->addWidget(cell, 1);
        }
    }
    if (!flexible) {
        // Without it a box layout spreads fixed widgets over the width, each row in its own way.
        row->addStretch(1);
    }
}

QString plainNumber(double value, const QString& format) {
    QString text = CCommon::formatNumber(value, format);
    // chop removes the last character whatever it is, so this depends on formatNumber ending its
    // text with a blank.
    text.chop(1);
    return text;
}

double readNumber(const QString& text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

QString shortestDecimal(double value) {
    // Plain digits in the range people type; exponents only at the extremes.
    const double magnitude = std::fabs(value);
    // Zero is tested separately because it lies below the lower bound. NaN fails every comparison
    // and takes the 'g' form, which gets no ".0"; 1e21 does too, while 0.5 stays "0.5".
    const bool plain = magnitude == 0.0 || (magnitude >= 1e-6 && magnitude < 1e21);
    QString text = QString::number(value, plain ? 'f' : 'g', QLocale::FloatingPointShortest);
    if (plain && !text.contains(QLatin1Char('.'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new PlainLabel(text, parent);
    label->setFont(AppFonts::font(Typeface::nunitoSans, 12, 600));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, AppTheme::current().colors.onSurfaceVariant);
    label->setPalette(palette);
    return label;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::NoFrame);
    line->setFixedHeight(1);
    // With the frame shape off, the filled background is the only thing that makes the line
    // visible, so the colour goes into the Window role.
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, AppTheme::current().colors.outlineVariant);
    line->setPalette(palette);
    return line;
}

Surface::Surface(Look look, QWidget* parent)
    : QWidget(parent)
    , look_(std::move(look)) {}

void Surface::setLook(Look look) {
    look_ = std::move(look);
    update();
}

void Surface::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A pen of width 1 is centred on its path, so the half-pixel inset keeps the whole border
    // inside the widget: at width 100 the path runs from 0.5 to 99.5.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // In this mode the radius is ignored, and the border colour fills just the lowest pixel row,
    // over the fill.
    if (look_.bottomRule) {
        p.fillRect(rect(), look_.fill);
        if (look_.border.isValid()) {
            p.fillRect(QRect(0, height() - 1, width(), 1), look_.border);
        }
        return;
    }
    p.setPen(look_.border.isValid() ? QPen(look_.border, 1) : Qt::NoPen);
    p.setBrush(look_.fill);
    p.drawRoundedRect(box, look_.radius, look_.radius);
}

} // namespace qv::build_parts
