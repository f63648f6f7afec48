#pragma once

#include "features/equipment_maintenance/widgets/em_glyphs.h"

#include <QVariantAnimation>
#include <QWidget>
#include <functional>

class QToolButton;

namespace qv {

class PlainLabel;

// One item of the expandable action button: its label and a small round button with a white icon;
// the whole row takes the tap.
class EmFabItem : public QWidget {
    Q_OBJECT
public:
    EmFabItem(const QString& label, EmGlyph glyph, QWidget* parent = nullptr);
    QString label() const;
    QToolButton* button() const { return button_; }

signals:
    void triggered();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    PlainLabel* label_;
    QToolButton* button_;
};

// The expandable action button at the bottom right of a page. Closed, it is the round button alone;
// open, a white veil of 90 % covers the page behind its items, which stand above the button 70 px
// apart; it opens and closes over 250 ms. A tap on the veil closes it. The page places it with
// place() after every resize.
class EmExpandableFab : public QWidget {
    Q_OBJECT
public:
    static constexpr int kItemDistance = 70;
    static constexpr int kDurationMs = 250;
    static constexpr int kButtonSize = 56;
    static constexpr int kMargin = 16;

    explicit EmExpandableFab(QWidget* page);

    // The item closes the button, then runs the action.
    EmFabItem* addItem(const QString& label, EmGlyph glyph, std::function<void()> action);
    // `area`: the part of the page it may cover, in the page's coordinates.
    void place(const QRect& area);

    bool isOpen() const { return open_; }
    void setOpen(bool open);
    void toggle() { setOpen(!open_); }
    QToolButton* button() const { return button_; }
    const QList<EmFabItem*>& items() const { return items_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void arrange();

    QToolButton* button_;
    QList<EmFabItem*> items_;
    QVariantAnimation progress_;
    QRect area_;
    bool open_ = false;
};

} // namespace qv
