#pragma once

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>

namespace qv {

// The measures of a convex tab bar. The active tab sits in a round bulge that rises above the bar.
struct ConvexTabBarStyle {
    int barHeight = 50;
    int bulgeWidth = 80;
    int tabRowRaise = 25; // how far the bulge reaches above the bar's top edge
    int activeIconSize = 40;
    int activeIconMargin = 5;
    int iconSize = 20;
    QColor labelColor = Qt::white;
    int labelSize = 15;
    // When valid, the active icon sits on a disc of this colour (the icon's size plus its margin
    // all round) and is drawn in the bar's colour.
    QColor activeDisc;
};

struct ConvexTab {
    QString label;
    // The tab's glyph at a logical size in a colour.
    std::function<QPixmap(int size, const QColor& color, qreal devicePixelRatio)> icon;
};

// A bottom tab bar in one colour whose active tab is raised in a convex bulge. Tabs may carry a small
// red badge, drawn beside the tab's icon. A tap on a tab reports its index; the owner decides what
// becomes active.
class ConvexTabBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBadgeShift = 25;

    explicit ConvexTabBar(QWidget* parent = nullptr);

    void setTabs(QList<ConvexTab> tabs);
    int count() const { return int(tabs_.size()); }
    QString label(int index) const;

    void setBarStyle(const ConvexTabBarStyle& style);
    const ConvexTabBarStyle& barStyle() const { return style_; }
    void setColor(const QColor& color);

    // An index outside the tabs makes the first tab active.
    void setActiveIndex(int index);
    int activeIndex() const { return active_; }

    // An empty text removes the badge.
    void setBadge(int index, const QString& text);
    QString badge(int index) const;

    // Where tab i takes taps, in the bar's coordinates.
    QRect tabRect(int index) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void tapped(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QRectF bulgeRect() const;

    QList<ConvexTab> tabs_;
    QList<QString> badges_;
    ConvexTabBarStyle style_;
    QColor color_;
    int active_ = 0;
};

} // namespace qv
