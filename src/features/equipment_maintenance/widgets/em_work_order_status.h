#pragma once

#include "widgets/theme/app_theme.h"

#include <QColor>
#include <QWidget>

class QPainter;

namespace qv {

// The colour of a work order's status, compared lower-cased as a whole text: "open" the error
// colour, "in progress" the primary colour, "closed" and "completed" green, anything else the
// outline colour.
QColor emWorkOrderStatusColor(const QString& status, const AppTheme& theme = AppTheme::current());

// The badge's size for a status text: its label in the badge font plus the pill's margins.
QSize emWorkOrderStatusBadgeSize(const QString& status);
// Paints the badge into `rect`: the status text unchanged in its colour, bold and small, in a pill
// filled with the colour at 12 % and bordered 0.8 px with it at 40 %. For delegates and tables.
void paintEmWorkOrderStatusBadge(QPainter& painter, const QRectF& rect, const QString& status,
                                 const AppTheme& theme = AppTheme::current());

// The badge as a widget, sized to its text, repainted with the theme.
class EmWorkOrderStatusBadge : public QWidget {
    Q_OBJECT
public:
    explicit EmWorkOrderStatusBadge(QString status = {}, QWidget* parent = nullptr);

    void setStatus(const QString& status);
    const QString& status() const { return status_; }
    QColor color() const { return emWorkOrderStatusColor(status_); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString status_;
};

} // namespace qv
