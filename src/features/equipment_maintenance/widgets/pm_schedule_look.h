#pragma once

#include "core/time/date_time.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace qv {

// How the schedule screens write a schedule's parts.

// "(Untitled)" for an empty title.
QString pmTitleText(const QString& title);
// "Medium" for an empty priority.
QString pmPriorityText(const QString& priority);
// "—" for an empty name.
QString pmNameOrDash(const QString& name);
// In English, whatever the system's language: "Thu, Dec 25, 2025" and "Dec 25, 2025".
QString pmLongDate(const DateTime& date);
QString pmShortDate(const DateTime& date);

// The priority chip: the text in bold in the priority colour, on that colour at 12 % with a border
// of it at 40 %.
class PmPriorityBadge : public QWidget {
    Q_OBJECT
public:
    explicit PmPriorityBadge(int pixelSize = 11, QWidget* parent = nullptr);

    void setPriority(const QString& priority);
    QString text() const { return text_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // Paints the chip of the text in the rectangle (for rows that paint themselves).
    static void paint(QPainter& p, const QRectF& rect, const QString& text, const QColor& color, const QFont& font);
    static QSizeF sizeFor(const QString& text, const QFont& font);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString priority_;
    QString text_;
    QFont font_;
};

} // namespace qv
