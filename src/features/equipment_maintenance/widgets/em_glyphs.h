#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QWidget>
#include <functional>

class QToolButton;

namespace qv {

struct AppTheme;

// The line icons of the maintenance screens.
enum class EmGlyph {
    info,
    location,
    room,
    equipment,
    lock,
    repeat,
    event,
    eventBusy,
    eventNote,
    dateRange,
    clock,
    timer,
    edit,
    bin,
    chevronRight,
    doubleLeft,
    doubleRight,
    save,
    add,
    label,
    description,
    flag,
    agenda,
    viewAgenda,
    touch,
    openInFull,
    list,
    table,
    arrowBack,
    grid,
    search,
    clear,
    construction,
    wrench,
    eventRepeat,
    addTask,
    calendar,
    checklist,
    chevronLeft,
    category,
    qrCode,
    camera,
    locationOff,
    assignment,
};

QPixmap emGlyphPixmap(EmGlyph glyph, int logicalSize, const QColor& color, qreal devicePixelRatio = 1.0);
// The glyph at one and two device pixels per point.
QIcon emGlyphIcon(EmGlyph glyph, int logicalSize, const QColor& color);

// A flat button of an app bar: the glyph in white, with its tooltip.
QToolButton* emBarButton(const QString& objectName, EmGlyph glyph, const QString& tooltip, QWidget* parent = nullptr);

// A glyph in a colour of the theme, repainted when the theme changes.
class EmGlyphIcon : public QWidget {
    Q_OBJECT
public:
    using Color = std::function<QColor(const AppTheme&)>;

    EmGlyphIcon(EmGlyph glyph, int size, Color color, QWidget* parent = nullptr);
    void setGlyph(EmGlyph glyph);
    EmGlyph glyph() const { return glyph_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    EmGlyph glyph_;
    int size_;
    Color color_;
};

} // namespace qv
