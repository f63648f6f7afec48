/*
 * Draws a bottom bar of equal-width tabs and reports taps on them. The setters store state and
 * request a repaint; paintEvent() derives the whole picture from that state, the bar with its
 * bulge first, then each tab's icon, label and badge. tabRect() gives the geometry for both
 * painting and hit testing, so the two agree. A tap only emits tapped(); the bulge moves when
 * setActiveIndex() is called.
 */
#include "widgets/navigation/convex_tab_bar.h"

#include "widgets/elements/text_fit.h"

#include <QFontMetrics>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace qv {

namespace {

const QColor kBadgeColor(0xE5, 0x39, 0x35);

} // namespace

ConvexTabBar::ConvexTabBar(QWidget* parent)
    : QWidget(parent)
    , color_(0x1E, 0x3A, 0x5F) {
    setObjectName(QStringLiteral("convexTabBar"));
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(sizeHint().height());
}

void ConvexTabBar::setTabs(QList<ConvexTab> tabs) {
    tabs_ = std::move(tabs);
    // Badges go by index and start empty with each new set of tabs, so set them after the tabs.
    badges_ = QList<QString>(tabs_.size());
    update();
}

QString ConvexTabBar::label(int index) const {
    return index >= 0 && index < count() ? tabs_[index].label : QString();
}

void ConvexTabBar::setBarStyle(const ConvexTabBarStyle& style) {
    style_ = style;
    // The height follows from the style's bar height and raise, 50 + 25 = 75 px by default, so it
    // is fixed anew.
    setFixedHeight(sizeHint().height());
    update();
}

void ConvexTabBar::setColor(const QColor& color) {
    color_ = color;
    update();
}

void ConvexTabBar::setActiveIndex(int index) {
    active_ = index >= 0 && index < count() ? index : 0;
    update();
}

void ConvexTabBar::setBadge(int index, const QString& text) {
    if (index >= 0 && index < badges_.size() && badges_[index] != text) {
        badges_[index] = text;
        update();
    }
}

QString ConvexTabBar::badge(int index) const {
    return index >= 0 && index < badges_.size() ? badges_[index] : QString();
}

QRect ConvexTabBar::tabRect(int index) const {
    if (index < 0 || index >= count()) {
        return {};
    }
    // Each start is computed from the index rather than summed, so rounding does not build up:
    // three tabs on 400 px start at 0, 133 and 267.
    const double w = double(width()) / count();
    return QRectF(index * w, 0, w, height()).toRect();
}

QSize ConvexTabBar::sizeHint() const {
    return {400, style_.barHeight + style_.tabRowRaise};
}

QSize ConvexTabBar::minimumSizeHint() const {
    return {0, style_.barHeight + style_.tabRowRaise};
}

QRectF ConvexTabBar::bulgeRect() const {
    const QRect tab = tabRect(active_);
    const double d = style_.bulgeWidth;
    // QRect::center() gives a whole pixel, and the 0.5 moves to that pixel's middle: for a tab
    // from 0 to 99 and a bulge of 80, 49 becomes 49.5 and the circle starts at 9.5.
    return {tab.center().x() + 0.5 - d / 2, 0, d, d};
}

void ConvexTabBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int top = style_.tabRowRaise;
    QPainterPath bar;
    bar.addRect(QRectF(0, top, width(), style_.barHeight));
    if (count() > 0) {
        bar.addEllipse(bulgeRect());
        // With the default odd-even rule the overlap of the bar and the circle would be left as a
        // hole.
        bar.setFillRule(Qt::WindingFill);
    }
    p.fillPath(bar.simplified(), color_);

    QFont labelFont = font();
    labelFont.setPixelSize(style_.labelSize);
    p.setFont(labelFont);
    const QFontMetrics metrics(labelFont);
    const qreal dpr = devicePixelRatioF();
    for (int i = 0; i < count(); ++i) {
        const QRect tab = tabRect(i);
        QPointF iconCentre;
        if (i == active_) {
            const QRectF bulge = bulgeRect();
            const int size = style_.activeIconSize;
            iconCentre = QPointF(bulge.center().x(), bulge.top() + style_.activeIconMargin + size / 2.0);
            QColor ink = style_.labelColor;
            if (style_.activeDisc.isValid()) {
                const double r = size / 2.0 + style_.activeIconMargin;
                p.setPen(Qt::NoPen);
                p.setBrush(style_.activeDisc);
                p.drawEllipse(iconCentre, r, r);
                ink = color_;
            }
            if (tabs_[i].icon) {
                p.drawPixmap(QPointF(iconCentre.x() - size / 2.0, iconCentre.y() - size / 2.0),
                             tabs_[i].icon(size, ink, dpr));
            }
        } else {
            const int size = style_.iconSize;
            const int labelHeight = metrics.height();
            // Icon and label are centred as one block in the bar: for a 50 px bar, a 20 px icon
            // and a label 18 px high, 6 px stay free above and below.
            const double blockTop = top + (style_.barHeight - size - labelHeight) / 2.0;
            iconCentre = QPointF(tab.center().x() + 0.5, blockTop + size / 2.0);
            if (tabs_[i].icon) {
                p.drawPixmap(QPointF(iconCentre.x() - size / 2.0, blockTop), tabs_[i].icon(size, style_.labelColor, dpr));
            }
            p.setPen(style_.labelColor);
            const QRectF labelBox(tab.left(), blockTop + size, tab.width(), labelHeight);
            p.drawText(labelBox, Qt::AlignCenter, textInWidth(labelFont, tabs_[i].label, tab.width() - 4));
        }
        const QString& badgeText = badges_.value(i);
        if (!badgeText.isEmpty()) {
            QFont badgeFont = font();
            badgeFont.setPixelSize(12);
            const QSizeF size(fittedTextWidth(badgeFont, badgeText) + 4, std::ceil(QFontMetricsF(badgeFont).height()) + 2);
            QRectF box(QPointF(iconCentre.x() + kBadgeShift - size.width() / 2, iconCentre.y() - kBadgeShift / 2.0),
                       size);
            // An icon centre less than 12.5 px from the top would push the badge out of the
            // widget, where it would be clipped.
            box.moveTop(std::max(0.0, box.top()));
            p.setPen(Qt::NoPen);
            p.setBrush(kBadgeColor);
            p.drawRoundedRect(box, 4, 4);
            p.setFont(badgeFont);
            p.setPen(Qt::white);
            p.drawText(box, Qt::AlignCenter, badgeText);
            // The next tab's label is drawn with the painter's font, so the label font has to be
            // put back.
            p.setFont(labelFont);
        }
    }
}

void ConvexTabBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    for (int i = 0; i < count(); ++i) {
        if (tabRect(i).contains(event->position().toPoint())) {
            // Nothing is read after the signal, so a handler may replace the tabs.
            emit tapped(i);
            return;
        }
    }
}

} // namespace qv
