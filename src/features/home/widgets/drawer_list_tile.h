#pragma once

#include "features/home/menu/menu_icon.h"
#include "widgets/elements/pointer_hover.h"

#include <QWidget>
#include <functional>

namespace qv {

struct DrawerListTileOptions {
    bool selected = false;
    bool subRow = false; // indented, with a lighter highlight
    bool bold = false;
    bool showTrailing = false; // a small right arrow unless a trailing glyph is given
    std::optional<MenuGlyph> trailing;
    std::function<void()> onTap;
};

// One row of the drawer: leading icon, title, optional trailing glyph; highlighted when selected and
// under the moving mouse. Holds no state of its own.
class DrawerListTile : public QWidget {
    Q_OBJECT
public:
    using Options = DrawerListTileOptions;

    DrawerListTile(MenuIcon icon, QString title, Options options, QWidget* parent = nullptr);

    QString title() const { return title_; }
    bool isSelected() const { return options_.selected; }
    bool isSubRow() const { return options_.subRow; }
    std::optional<MenuGlyph> trailingGlyph() const;
    QSize sizeHint() const override;

    // The foreground of text and icons on the drawer.
    static QColor foreground();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Enter or Space taps it, as a click does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    MenuIcon icon_;
    QString title_;
    Options options_;
    PointerHover hover_;
};

} // namespace qv
