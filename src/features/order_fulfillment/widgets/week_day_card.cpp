/*
 * Paints one day of a week strip by hand and reports taps and focus by the card's index. Setters
 * store the new state and ask for a repaint; a changed day also restarts the fade. The fade runs
 * between two looks, from_ and to_, and painting takes the blend of both at the animation's
 * current value. The width chooses between the full and the compact form, which changes fonts,
 * gaps, the count text and the height together.
 */
#include "features/order_fulfillment/widgets/week_day_card.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/color_hsl.h"
#include "widgets/theme/current_theme.h"

#include <QEasingCurve>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <cmath>

namespace qv {

namespace {

// Names in English whatever the machine's locale: the strip is read like the rest of the client.
const QLocale& english() {
    static const QLocale locale(QLocale::English, QLocale::UnitedStates);
    return locale;
}

constexpr int kShadowRoom = 6; // below and around the card, for the selected card's shadow

} // namespace

WeekDayCard::WeekDayCard(int index, QWidget* parent)
    : QWidget(parent)
    , index_(index)
    , fade_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("weekDayCard%1").arg(index));
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover, false);
    fade_->setDuration(kAnimationMs);
    fade_->setEasingCurve(QEasingCurve::InOutCubic);
    fade_->setStartValue(0.0);
    fade_->setEndValue(1.0);
    connect(fade_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Both ends start equal, so the card is first painted in its resting look.
    from_ = to_ = targetLook();
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, [this] {
        // A theme change jumps to the new colours. With both ends equal, a fade that is still
        // running no longer shows.
        from_ = to_ = targetLook();
        update();
    });
    setCardWidth(width_);
}

// An equal day returns early, so handing over the same state again does not restart a running
// fade.
void WeekDayCard::setDay(const Day& day) {
    if (day == day_) {
        return;
    }
    day_ = day;
    setAccessibleName(dateLine() + QLatin1Char(' ') + weekdayLine());
    restartAnimation();
}

void WeekDayCard::setRow(const std::optional<WeekSummaryCalendarTotalsModel>& row) {
    if (row == row_) {
        return;
    }
    // The count is not part of the look, so a new row needs a repaint but no fade.
    row_ = row;
    update();
}

void WeekDayCard::setNames(bool longWeekdayNames, bool longMonthNames) {
    if (longWeekdayNames == longWeekdayNames_ && longMonthNames == longMonthNames_) {
        return;
    }
    longWeekdayNames_ = longWeekdayNames;
    longMonthNames_ = longMonthNames;
    update();
}

void WeekDayCard::setCardWidth(double width) {
    // The width is stored first because sizeHint() reads it to choose the height. A width of 150
    // gives a widget of 162 by 104; 79.6 rounds to 80 but still counts as compact, giving 92 by
    // 98.
    width_ = width;
    setFixedSize(static_cast<int>(std::round(width)) + 2 * kShadowRoom, sizeHint().height());
    updateGeometry();
    update();
}

bool WeekDayCard::isAnimating() const {
    return fade_->state() == QAbstractAnimation::Running;
}

QString WeekDayCard::dateLine() const {
    if (!day_.date.isValid()) {
        return {};
    }
    return english().toString(day_.date, longMonthNames_ ? QStringLiteral("MMMM d") : QStringLiteral("MMM d"));
}

QString WeekDayCard::weekdayLine() const {
    if (!day_.date.isValid()) {
        return {};
    }
    return english().toString(day_.date, longWeekdayNames_ ? QStringLiteral("dddd") : QStringLiteral("ddd"));
}

QString WeekDayCard::countLine() const {
    // A day without a row counts as 0 orders.
    const QString count = QString::number(row_ ? row_->totalOrders : 0);
    return isCompact() ? count : count + QStringLiteral(" orders");
}

QSize WeekDayCard::sizeHint() const {
    // Three lines and a little room around them: the strip stays low, so the list below gets the height.
    return {static_cast<int>(std::round(width_)) + 2 * kShadowRoom,
            (isCompact() ? 86 : 92) + 2 * kShadowRoom};
}

// Selected wins over today. The shadow is the primary colour in each case, at alpha 0.25 or 0, so
// a fade changes only its strength.
WeekDayCard::Look WeekDayCard::targetLook() const {
    const AppColorScheme& c = CurrentTheme::instance().theme().colors;
    if (day_.isSelected) {
        return {c.primary, withAlpha(c.primary, 0), c.onPrimary, withAlpha(c.primary, 0.25), 0};
    }
    if (day_.isToday) {
        return {c.surface, c.secondary, c.onSurface, withAlpha(c.primary, 0), 2};
    }
    return {c.surface, c.outline, c.onSurface, withAlpha(c.primary, 0), 1};
}

WeekDayCard::Look WeekDayCard::shownLook() const {
    // When no fade runs the blend is fixed at 1, the target look. Halfway from today to a plain
    // day, at 0.5, the border is 2 + (1 - 2) * 0.5 = 1.5 wide.
    const double t = fade_->state() == QAbstractAnimation::Running ? fade_->currentValue().toDouble() : 1.0;
    return {mix(from_.fill, to_.fill, t), mix(from_.border, to_.border, t), mix(from_.text, to_.text, t),
            mix(from_.shadow, to_.shadow, t), from_.borderWidth + (to_.borderWidth - from_.borderWidth) * t};
}

void WeekDayCard::restartAnimation() {
    // The look on screen is read before to_ changes and before the animation stops; later it would
    // come out as a finished fade. A day changed in the middle of a fade therefore goes on from
    // the colours now shown, without a jump.
    from_ = shownLook();
    to_ = targetLook();
    fade_->stop();
    fade_->start();
    update();
}

void WeekDayCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const Look look = shownLook();
    // The card sits 3 higher than centred, with 3 free above and 9 below. The focus ring reaches 3
    // outside the card and the shadow 7 below it, so both stay inside the widget.
    const QRectF card = QRectF(rect()).adjusted(kShadowRoom, kShadowRoom - 3, -kShadowRoom, -kShadowRoom - 3);
    if (look.shadow.alpha() > 0) {
        // A soft shadow 3 below the card: a few widening, fading outlines stand in for the blur.
        for (int i = 4; i >= 1; --i) {
            // The widest layer comes first. At a shadow alpha of 0.25 it gets 0.25 / 5 = 0.05 and
            // the narrowest 0.125; the layers overlap, so the shadow is darkest next to the card.
            QPainterPath blur;
            blur.addRoundedRect(card.translated(0, 3).adjusted(-i, -i, i, i), 12 + i, 12 + i);
            p.fillPath(blur, withAlpha(look.shadow, look.shadow.alphaF() / (i + 1)));
        }
    }
    QPainterPath body;
    body.addRoundedRect(card, 12, 12);
    p.fillPath(body, look.fill);
    // The width is checked because a Qt pen of width 0 still draws a thin line.
    if (look.borderWidth > 0.01 && look.border.alpha() > 0) {
        p.setPen(QPen(look.border, look.borderWidth));
        // A pen is centred on its path, so the outline moves in by half its width to stay within
        // the card.
        const double half = look.borderWidth / 2;
        p.drawRoundedRect(card.adjusted(half, half, -half, -half), 12, 12);
    }
    if (hasFocus()) {
        p.setPen(QPen(withAlpha(CurrentTheme::instance().theme().colors.primary, 0.6), 2, Qt::DotLine));
        p.drawRoundedRect(card.adjusted(-2, -2, 2, 2), 13, 13);
    }

    const bool compact = isCompact();
    const QFont dateFont = AppFonts::font(Typeface::nunitoSans, compact ? 11 : 15, 700);
    const QFont tagFont = AppFonts::font(Typeface::nunitoSans, compact ? 10 : 12, 600);
    const QFont countFont = AppFonts::font(Typeface::barlowCondensed, compact ? 13 : 16, 700);
    const int gap = compact ? 4 : 8;
    const QFontMetricsF dm(dateFont), tm(tagFont), cm(countFont);
    const double tagH = tm.height() + (compact ? 2 : 4);
    const double total = dm.height() + gap + tagH + gap + cm.height();
    // The date, tag and count are centred as one block; y then moves down line by line.
    double y = card.top() + (card.height() - total) / 2;

    p.setPen(look.text);
    p.setFont(dateFont);
    p.drawText(QRectF(card.left() + 2, y, card.width() - 4, dm.height()), Qt::AlignCenter,
               dm.elidedText(dateLine(), Qt::ElideRight, card.width() - 4));
    y += dm.height() + gap;

    const QString weekday = tm.elidedText(weekdayLine(), Qt::ElideRight, card.width() - 8);
    // The pill fits its text up to the card's width less 4. In a compact card 70 wide, a 62 wide
    // text asks for 70 and gets 66.
    const double tagW = std::min(card.width() - 4, tm.horizontalAdvance(weekday) + (compact ? 8 : 16));
    const QRectF tag(card.center().x() - tagW / 2, y, tagW, tagH);
    // A selected card has no visible border, so the pill alone still marks today there, and is
    // stronger for it.
    if (day_.isToday) {
        const QColor secondary = CurrentTheme::instance().theme().colors.secondary;
        QPainterPath pill;
        pill.addRoundedRect(tag, tagH / 2, tagH / 2);
        p.fillPath(pill, withAlpha(secondary, day_.isSelected ? 0.35 : 0.15));
    }
    p.setPen(look.text);
    p.setFont(tagFont);
    p.drawText(tag, Qt::AlignCenter, weekday);
    y += tagH + gap;

    // A small receipt before the count.
    const QString count = countLine();
    p.setFont(countFont);
    const double iconW = compact ? 9 : 11;
    // Icon, gap and text are measured together so that the pair is centred, not the text alone.
    const double lineW = iconW + 4 + cm.horizontalAdvance(count);
    double x = card.center().x() - lineW / 2;
    const QRectF receipt(x, y + (cm.height() - iconW * 1.3) / 2, iconW, iconW * 1.3);
    p.setPen(QPen(look.text, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(receipt, 1.5, 1.5);
    for (int i = 1; i <= 2; ++i) {
        const double ly = receipt.top() + receipt.height() * i / 3.0;
        p.drawLine(QPointF(receipt.left() + 2, ly), QPointF(receipt.right() - 2, ly));
    }
    x += iconW + 4;
    p.drawText(QRectF(x, y, lineW, cm.height()), Qt::AlignLeft | Qt::AlignVCenter, count);
}

// A tap counts on release, and only over the widget, so dragging off the card before letting go
// cancels it.
void WeekDayCard::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        emit tapped(index_);
    }
}

// Left and Right follow the window's tab order, as the card knows no neighbours. Other keys go on
// to the base class.
void WeekDayCard::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        emit tapped(index_);
        return;
    case Qt::Key_Left:
        focusPreviousChild();
        return;
    case Qt::Key_Right:
        focusNextChild();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void WeekDayCard::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    update();
    // Sent for focus gained by mouse, Tab or arrow keys alike, so the owner can follow the focused
    // card.
    emit focused(index_);
}

void WeekDayCard::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    update();
}

void WeekDayCard::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange) {
        update();
    }
    QWidget::changeEvent(event);
}

} // namespace qv
