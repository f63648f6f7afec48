#pragma once

#include "features/home/menu/user_app_drawer_menu_model.h"
#include "widgets/elements/pointer_hover.h"

#include <QVariantAnimation>
#include <QWidget>

namespace qv {

// A module card: the entry's glyph above its title. Under the moving mouse it fills with the primary
// colour and grows to 1.04 times its size over 160 ms; a click opens the entry's page in the shell.
class RUKMenuCardItem : public QWidget {
    Q_OBJECT
public:
    static constexpr int kAnimationMs = 160;
    static constexpr qreal kHoverScale = 1.04;
    // Room around the card's box for its hover growth and shadow: the grid places the widget this
    // much larger than the cell, so the box itself fills the cell.
    static constexpr int kBleed = 6;

    explicit RUKMenuCardItem(UserAppDrawerMenuModel entry, QWidget* parent = nullptr);

    QString title() const { return entry_.title; }
    const UserAppDrawerMenuModel& entry() const { return entry_; }
    bool isHovered() const { return hovered_; }
    qreal scale() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Enter or Space opens the entry, as a click does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    UserAppDrawerMenuModel entry_;
    QRectF box() const;
    void setHovered(bool hovered);

    PointerHover hover_;
    bool hovered_ = false;
    QVariantAnimation controller_;
};

} // namespace qv
