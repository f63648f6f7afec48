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
    // Places the bar inside the root window by its width and margins.
    void place();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SnackBarOptions spec_;
    QColor background_;
    int radius_ = 0;
};

} // namespace qv
