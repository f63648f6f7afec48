#include "widgets/layout/scroll_into_view.h"

#include "widgets/forms/labeled_field.h"
#include "widgets/layout/foot_bar.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>

namespace qv {

namespace {

constexpr int kAir = 8;

// The value that shows [from, to) whole in a view `room` long starting at `now`, or its start when
// it is longer than the room.
int scrolledTo(int now, int from, int to, int room) {
    if (to - from > room || from < now) {
        return from;
    }
    if (to > now + room) {
        return to - room;
    }
    return now;
}

// What is scrolled into view for the widget: the labelled field it is the editor of (or lies in),
// when that field is inside the same scrolled content.
QWidget* shownPart(QWidget* widget, const QWidget* content) {
    for (QWidget* up = widget; up && up != content; up = up->parentWidget()) {
        if (qobject_cast<LabeledField*>(up)) {
            return up;
        }
    }
    return widget;
}

void scrollAreaTo(QScrollArea* area, QWidget* widget) {
    QWidget* content = area->widget();
    QWidget* part = shownPart(widget, content);
    const QRect place =
        QRect(part->mapTo(content, QPoint()), part->size()).adjusted(-kAir, -kAir, kAir, kAir);
    QWidget* viewport = area->viewport();
    QWidget* window = viewport->window();
    const QRect viewInWindow(viewport->mapTo(window, QPoint()), viewport->size());
    const QRect uncovered = aboveFootBars(viewInWindow, window, window, content);
    const int room = std::max(1, uncovered.height());
    const int width = viewport->width();
    QScrollBar* vertical = area->verticalScrollBar();
    QScrollBar* horizontal = area->horizontalScrollBar();
    vertical->setValue(scrolledTo(vertical->value(), place.top(), place.bottom() + 1, room));
    horizontal->setValue(scrolledTo(horizontal->value(), place.left(), place.right() + 1, width));
}

bool isTabKey(const QKeyEvent* key) {
    return (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
           !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
}

// Notes while a Tab key is being handled, so that a focus change it makes is told from the one Qt
// makes itself when the focused widget hides (that one must leave the view where it is).
class FocusInView : public QObject {
public:
    FocusInView()
        : QObject(qApp) {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && isTabKey(static_cast<QKeyEvent*>(event)) && !tabbing_) {
            tabbing_ = true;
            QTimer::singleShot(0, this, [this] { tabbing_ = false; });
        } else if (event->type() == QEvent::FocusIn && watched->isWidgetType()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool byTab = tabbing_ && (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason);
            if (byTab || reason == Qt::ShortcutFocusReason) {
                // After the move is done: a scroll area's own tab move scrolls too, and a field may grow.
                QTimer::singleShot(0, this, [focused = QPointer<QWidget>(static_cast<QWidget*>(watched))] {
                    if (focused && focused->hasFocus()) {
                        scrollWholeIntoView(focused);
                    }
                });
            }
        }
        return false;
    }

private:
    bool tabbing_ = false;
};

} // namespace

void scrollWholeIntoView(QWidget* widget) {
    if (!widget) {
        return;
    }
    // Where the widget lies once the layouts have taken in what just changed (a message shown).
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    for (QWidget* up = widget->parentWidget(); up; up = up->parentWidget()) {
        auto* area = qobject_cast<QScrollArea*>(up);
        if (area && area->widget() && area->widget()->isAncestorOf(widget)) {
            scrollAreaTo(area, widget);
        }
    }
}

void keepFocusInView() {
    // One watcher for the application, owned by it.
    static FocusInView* const watcher = new FocusInView;
    Q_UNUSED(watcher);
}

} // namespace qv
