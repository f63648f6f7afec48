#pragma once

#include "widgets/notices/snack_bar_options.h"

#include <QWidget>

namespace qv {

// One floating snack bar: a rounded coloured bar with an optional icon and the theme's snack-bar text.
class SnackBarView : public QWidget {
    Q_OBJECT
public:
    SnackBarView(const SnackBarOptions& spec, QWidget* root);
    const SnackBarOptions& spec() const { return spec_; }
    QColor background() const { return background_; }
    int radius() const { return radius_; }
    QString text() const { return spec_.text; }
    // Places the bar by its width and margins inside the toast area: the shown content area
    // (a widget marked with markToastArea, never the drawer beside it) above the bottom bars marked
    // in it, else the whole root window.
    void place();
    // The content area toasts belong to, and the bars at its bottom they stay clear of; both only
    // while shown.
    static void markToastArea(QWidget* area);
    static void markBottomBar(QWidget* bar);
    QRect toastArea() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SnackBarOptions spec_;
    QColor background_;
    int radius_ = 0;
};

} // namespace qv
