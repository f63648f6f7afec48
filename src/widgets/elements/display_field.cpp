/*
 * Draws an outlined box with its label set into the top border, around either a text value or a
 * widget from the caller. The label is painted, not a child widget, so applyLook reserves room for
 * it through the layout's top margin. labelHalfHeight links the two: margin and painted frame both
 * start from it, which keeps the content inside the border.
 */
#include "widgets/elements/display_field.h"

#include "widgets/elements/plain_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/current_theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QtMath>

namespace qv {

namespace {
constexpr int kPadding = 12;
constexpr int kLabelInset = 12; // where the label's gap in the border starts
} // namespace

DisplayField::DisplayField(const QString& label, Options options, QWidget* parent)
    : QWidget(parent)
    , label_(label)
    , content_(options.child) {
    setObjectName(QStringLiteral("displayField"));
    // A given child wins: the value text is then ignored and valueLabel_ stays null, which the
    // other methods test for.
    if (!content_) {
        valueLabel_ = new PlainLabel(options.value);
        valueLabel_->setObjectName(QStringLiteral("displayFieldValue"));
        valueLabel_->setWordWrap(true);
        // Keeps the box from collapsing when the value is empty.
        valueLabel_->setMinimumHeight(18);
        content_ = valueLabel_;
    }
    if (options.width > 0) {
        // Rounded down so that the limit is not exceeded: 200.7 becomes 200.
        setMaximumWidth(qFloor(options.width));
    }
    auto* box = new QVBoxLayout(this);
    box->addWidget(content_);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, &DisplayField::applyLook);
    applyLook();
}

QString DisplayField::valueText() const {
    return valueLabel_ ? valueLabel_->text() : QString();
}

int DisplayField::labelHalfHeight() const {
    // The border's top edge lies this far down, so it runs through the middle of the label.
    // Integer division: a label 15 high gives 7.
    return QFontMetrics(AppTheme::current().input.floatingLabelFont).height() / 2;
}

void DisplayField::applyLook() {
    const int top = labelHalfHeight();
    // The padding counts from the border, not from the widget's top: a half height of 7 makes the
    // top margin 19.
    layout()->setContentsMargins(kPadding, top + kPadding, kPadding, kPadding);
    if (valueLabel_) {
        valueLabel_->setFont(AppFonts::font(Typeface::nunitoSans, 15));
        QPalette p = valueLabel_->palette();
        p.setColor(QPalette::WindowText, AppTheme::current().colors.onSurface);
        valueLabel_->setPalette(p);
    }
    update();
}

void DisplayField::paintEvent(QPaintEvent*) {
    const AppTheme::InputLook& look = AppTheme::current().input;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont labelFont = look.floatingLabelFont;
    const QFontMetrics metrics(labelFont);
    // A pen is centred on its path, so the frame moves in by half its width; otherwise the outer
    // half of the border would be cut off at the widget's edge.
    const qreal half = look.borderWidth / 2;
    const QRectF frame = QRectF(rect()).adjusted(half, labelHalfHeight() + half, -half, -half);

    QPainterPath outline;
    outline.addRoundedRect(frame, look.radius, look.radius);
    painter.fillPath(outline, look.fill);

    // The border, broken where the floating label sits on it.
    const qreal gapStart = frame.left() + kLabelInset - 4;
    // Leaves 4 clear on either side of the text: a label 50 wide gets a gap of 58, starting 8 in
    // from the frame.
    const qreal gapWidth = metrics.horizontalAdvance(label_) + 8;
    painter.save();
    QPainterPath clip;
    clip.addRect(QRectF(rect()));
    QPainterPath gap;
    // Reaches a little below the border line so that no antialiased trace of it is left in the
    // gap.
    gap.addRect(QRectF(gapStart, 0, gapWidth, frame.top() + look.borderWidth + 1));
    painter.setClipPath(clip.subtracted(gap));
    painter.setPen(QPen(look.border, look.borderWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    // The clip has to go before the label is drawn, since the label lies in the very area it shuts
    // out.
    painter.restore();

    painter.setFont(labelFont);
    painter.setPen(look.floatingLabel);
    // A baseline at the ascent puts the top of the text at 0, so the label straddles the border.
    painter.drawText(QPointF(gapStart + 4, metrics.ascent()), label_);
}

} // namespace qv
