#pragma once

#include "features/order_fulfillment/presentation/of_tab_screen_state.h"
#include "features/order_fulfillment/widgets/of_nav_style.h"

#include <QWidget>
#include <functional>

namespace qv {

// The fulfillment module's bottom bar: "Home", "My Tasks" and "List" on the primary colour, the
// open tab raised in a round bump. Tapping another tab asks for its page; the open one does nothing.
class OFTabBar : public QWidget {
    Q_OBJECT
public:
    struct Measures {
        int height, curveSize, top;
    };
    static Measures measuresFor(bool small) { return small ? Measures{42, 48, -15} : Measures{50, 80, -25}; }

    OFTabBar(OFTab active, std::function<void(OFTab)> onTap, QWidget* parent = nullptr);

    OFTab active() const { return active_; }
    bool isSmall() const { return navStyle().small; }
    OFNavStyle navStyle() const { return OFNavStyle::forWidth(width()); }
    Measures measures() const { return measuresFor(isSmall()); }
    QRect tabRect(OFTab tab) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    OFTab active_;
    std::function<void(OFTab)> onTap_;
};

} // namespace qv
