#include "features/order_fulfillment/widgets/of_tab_bar.h"

#include "widgets/theme/current_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace qv {

namespace {

const QStringList& labels() {
    static const QStringList names{QStringLiteral("Home"), QStringLiteral("My Tasks"), QStringLiteral("List")};
    return names;
}

// Home, checklist and list, drawn in lines.
void drawIcon(QPainter& p, OFTab tab, const QRectF& box, const QColor& color) {
    p.save();
    p.setPen(QPen(color, std::max(1.5, box.width() / 12), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    const double x = box.left(), y = box.top(), s = box.width();
    switch (tab) {
    case OFTab::home:
        p.drawPolyline(QPolygonF({QPointF(x + s * .15, y + s * .5), QPointF(x + s * .5, y + s * .18),
                                  QPointF(x + s * .85, y + s * .5)}));
        p.drawPolyline(QPolygonF({QPointF(x + s * .25, y + s * .42), QPointF(x + s * .25, y + s * .85),
                                  QPointF(x + s * .75, y + s * .85), QPointF(x + s * .75, y + s * .42)}));
        break;
    case OFTab::myTasks:
        for (int i = 0; i < 3; ++i) {
            const double ly = y + s * (.25 + .25 * i);
            p.drawPolyline(QPolygonF({QPointF(x + s * .12, ly), QPointF(x + s * .2, ly + s * .07),
                                      QPointF(x + s * .32, ly - s * .07)}));
            p.drawLine(QPointF(x + s * .45, ly), QPointF(x + s * .88, ly));
        }
        break;
    case OFTab::list:
        for (int i = 0; i < 3; ++i) {
            const double ly = y + s * (.25 + .25 * i);
            p.drawPoint(QPointF(x + s * .18, ly));
            p.drawLine(QPointF(x + s * .35, ly), QPointF(x + s * .85, ly));
        }
        break;
    }
    p.restore();
}

} // namespace

OFTabBar::OFTabBar(OFTab active, std::function<void(OFTab)> onTap, QWidget* parent)
    : QWidget(parent)
    , active_(active)
    , onTap_(std::move(onTap)) {
    setObjectName(QStringLiteral("ofTabBar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(sizeHint().height());
}

QSize OFTabBar::sizeHint() const {
    const Measures m = measures();
    return {400, m.height - m.top};
}

QSize OFTabBar::minimumSizeHint() const {
    return {120, sizeHint().height()};
}

void OFTabBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    setFixedHeight(sizeHint().height());
}

QRect OFTabBar::tabRect(OFTab tab) const {
    const int index = static_cast<int>(tab);
    const int w = width() / 3;
    return {index * w, 0, index == 2 ? width() - 2 * w : w, height()};
}

void OFTabBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const AppColorScheme& colors = CurrentTheme::instance().theme().colors;
    const Measures m = measures();
    const OFNavStyle style = navStyle();
    const int barTop = -m.top;
    p.fillRect(QRect(0, barTop, width(), m.height), colors.primary);

    QFont labelFont = font();
    if (const std::optional<int> size = style.labelPixelSize()) {
        labelFont.setPixelSize(*size);
    }
    const int iconSize = style.iconSize().value_or(24);
    for (OFTab tab : {OFTab::home, OFTab::myTasks, OFTab::list}) {
        const QRect cell = tabRect(tab);
        if (tab == active_) {
            // The bump: a circle of the curve size rising above the bar, holding the larger icon.
            const double d = m.curveSize * 0.75;
            const QRectF bump(cell.center().x() - d / 2, 0, d, d);
            p.setPen(Qt::NoPen);
            p.setBrush(colors.primary);
            p.drawEllipse(bump);
            const double inner = style.activeIconSize();
            const double margin = style.activeIconMargin();
            const QRectF disc = QRectF(bump.center().x() - inner / 2 - margin, bump.center().y() - inner / 2 - margin,
                                       inner + 2 * margin, inner + 2 * margin);
            p.setBrush(colors.onPrimary);
            p.drawEllipse(disc);
            drawIcon(p, tab, disc.adjusted(margin + inner * .1, margin + inner * .1, -margin - inner * .1,
                                           -margin - inner * .1),
                     colors.primary);
            continue;
        }
        const QFontMetrics fm(labelFont);
        const int contentH = iconSize + 2 + fm.height();
        const int top = barTop + (m.height - contentH) / 2;
        drawIcon(p, tab, QRectF(cell.center().x() - iconSize / 2.0, top, iconSize, iconSize), style.labelColor());
        p.setPen(style.labelColor());
        p.setFont(labelFont);
        p.drawText(QRect(cell.left(), top + iconSize + 2, cell.width(), fm.height()), Qt::AlignCenter,
                   labels()[static_cast<int>(tab)]);
    }
}

void OFTabBar::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    for (OFTab tab : {OFTab::home, OFTab::myTasks, OFTab::list}) {
        if (tabRect(tab).contains(event->position().toPoint())) {
            if (tab != active_ && onTap_) {
                onTap_(tab);
            }
            return;
        }
    }
}

} // namespace qv
