#pragma once

#include <QPointF>
#include <optional>

class QEvent;

namespace qv {

// Where the pointer is over a widget, for its hover look. Rows and cards are made anew after every
// move between pages, so a new one can come up under a pointer at rest where the one just clicked
// was; lit there, it would read as marked. So the pointer counts as over the widget only once it
// has moved since it came over it.
//
//     bool Card::event(QEvent* event) {
//         if (hover_.track(event)) {
//             update(); // paint lit while hover_.position() holds a point
//         }
//         return QWidget::event(event);
//     }
class PointerHover {
public:
    // Follows the widget's enter and leave events and its pointer moves (mouse moves under mouse
    // tracking, hover moves under Qt::WA_Hover); true when position() changed.
    bool track(const QEvent* event);
    // Where the moving pointer is over the widget, in its coordinates; none while it is elsewhere or
    // still rests where it came over the widget.
    const std::optional<QPointF>& position() const { return position_; }

private:
    std::optional<QPointF> enteredAt_; // in global coordinates, while the pointer is over the widget
    std::optional<QPointF> position_;
};

} // namespace qv
