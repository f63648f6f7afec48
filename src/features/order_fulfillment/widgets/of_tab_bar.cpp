/*
 * Sets up a ConvexTabBar with the three fulfillment tabs and keeps its look in step with width and
 * theme. OFNavStyle decides between the small and the large measures, and ofTabBarStyle turns that
 * choice into a bar style. WidthStyler reapplies the style when a resize crosses the limit, while
 * the followTheme callback replaces just the colours. Taps are turned back into OFTab values for
 * the caller.
 */
#include "features/order_fulfillment/widgets/of_tab_bar.h"

#include "features/order_fulfillment/widgets/of_nav_style.h"
#include "widgets/navigation/convex_tab_bar.h"
#include "widgets/notices/snack_bar_view.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QEvent>
#include <QPainter>

namespace qv {

namespace {

// Home, checklist and list, drawn in lines.
QPixmap tabIcon(OFTab tab, int size, const QColor& color, qreal dpr) {
    // The pixmap has size times dpr device pixels, but drawing stays in logical units: size 24 at
    // a ratio of 2 gives 48 pixels, drawn on from 0 to 24.
    QPixmap pixmap(QSize(size, size) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The line scales with the icon, 2 wide at size 24, and stays at 1.5 for sizes of 18 and
    // below.
    p.setPen(QPen(color, std::max(1.5, size / 12.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const double s = size;
    switch (tab) {
    case OFTab::home:
        p.drawPolyline(QPolygonF({QPointF(s * .15, s * .5), QPointF(s * .5, s * .18), QPointF(s * .85, s * .5)}));
        p.drawPolyline(QPolygonF({QPointF(s * .25, s * .42), QPointF(s * .25, s * .85), QPointF(s * .75, s * .85),
                                  QPointF(s * .75, s * .42)}));
        break;
    case OFTab::myTasks:
        for (int i = 0; i < 3; ++i) {
            const double y = s * (.25 + .25 * i);
            p.drawPolyline(
                QPolygonF({QPointF(s * .12, y), QPointF(s * .2, y + s * .07), QPointF(s * .32, y - s * .07)}));
            p.drawLine(QPointF(s * .45, y), QPointF(s * .88, y));
        }
        break;
    case OFTab::list:
        for (int i = 0; i < 3; ++i) {
            const double y = s * (.25 + .25 * i);
            // The round cap of the pen turns this single point into a dot as wide as the line.
            p.drawPoint(QPointF(s * .18, y));
            p.drawLine(QPointF(s * .35, y), QPointF(s * .85, y));
        }
        break;
    }
    return pixmap;
}

ConvexTab tabOf(OFTab tab, const QString& label) {
    // The tab holds a drawing function instead of a finished pixmap, so an icon can be made for
    // whatever size, colour and pixel ratio is asked for. `tab` is captured by value, as the
    // function outlives this call.
    return {label, [tab](int size, const QColor& color, qreal dpr) { return tabIcon(tab, size, color, dpr); }};
}

// Restyles the bar whenever its width crosses the small measure.
class WidthStyler : public QObject {
public:
    explicit WidthStyler(ConvexTabBar* bar)
        : QObject(bar)
        , bar_(bar) {
        bar->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            const ConvexTabBarStyle style = ofTabBarStyle(bar_->width());
            // The bar height, 42 or 50, tells the two styles apart. Going from 700 to 699
            // restyles; 699 to 650 does not. The test also ends the cycle should the new style
            // itself resize the bar.
            if (style.barHeight != bar_->barStyle().barHeight) {
                bar_->setBarStyle(style);
            }
        }
        // The event is just observed; returning true would keep the resize from the bar.
        return false;
    }

private:
    ConvexTabBar* bar_;
};

} // namespace

ConvexTabBarStyle ofTabBarStyle(int barWidth) {
    const OFNavStyle nav = OFNavStyle::forWidth(barWidth);
    ConvexTabBarStyle style;
    style.barHeight = nav.small ? 42 : 50;
    style.bulgeWidth = nav.small ? 36 : 60;
    style.tabRowRaise = nav.small ? 15 : 25;
    style.activeIconSize = nav.activeIconSize();
    style.activeIconMargin = nav.activeIconMargin();
    // The large style leaves icon and label size unset in OFNavStyle; 24 and 14 fill in here.
    style.iconSize = nav.iconSize().value_or(24);
    style.labelSize = nav.labelPixelSize().value_or(14);
    style.labelColor = nav.labelColor();
    style.activeDisc = AppTheme::current().colors.onPrimary;
    return style;
}

ConvexTabBar* makeOFTabBar(OFTab active, std::function<void(OFTab)> onTap, QWidget* parent) {
    auto* bar = new ConvexTabBar(parent);
    bar->setObjectName(QStringLiteral("ofTabBar"));
    SnackBarView::markBottomBar(bar);
    // The order must match the values of OFTab, because the active index and the tapped index are
    // converted by a plain cast.
    bar->setTabs({tabOf(OFTab::home, QStringLiteral("Home")), tabOf(OFTab::myTasks, QStringLiteral("My Tasks")),
                  tabOf(OFTab::list, QStringLiteral("List"))});
    bar->setActiveIndex(static_cast<int>(active));
    bar->setBarStyle(ofTabBarStyle(bar->width()));
    new WidthStyler(bar);
    followTheme(bar, [bar] {
        bar->setColor(AppTheme::current().colors.primary);
        // Starting from the bar's present style keeps the measures chosen for its width; only the
        // disc colour is replaced.
        ConvexTabBarStyle style = bar->barStyle();
        style.activeDisc = AppTheme::current().colors.onPrimary;
        bar->setBarStyle(style);
    });
    QObject::connect(bar, &ConvexTabBar::tapped, bar, [active, onTap = std::move(onTap)](int index) {
        const auto tab = static_cast<OFTab>(index);
        // A tap on the tab already active is dropped, and an empty onTap is allowed. `active` is
        // the tab given at creation, so it does not change with later taps.
        if (tab != active && onTap) {
            onTap(tab);
        }
    });
    return bar;
}

} // namespace qv
