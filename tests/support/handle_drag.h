#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

namespace qv::test {

// What a drag handle gets while it holds the implicit mouse grab: press, moves anywhere, release.
inline void sendMouse(QWidget* target, QEvent::Type type, const QPoint& global) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(target->mapFromGlobal(global)), QPointF(global), Qt::LeftButton, held,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Drags the handle to the point, past the drag distance first.
inline void dragHandle(QWidget* handle, const QPoint& toGlobal) {
    const QPoint start = handle->mapToGlobal(handle->rect().center());
    sendMouse(handle, QEvent::MouseButtonPress, start);
    sendMouse(handle, QEvent::MouseMove, start + QPoint(0, (toGlobal.y() > start.y() ? 1 : -1) * 20));
    sendMouse(handle, QEvent::MouseMove, toGlobal);
    sendMouse(handle, QEvent::MouseButtonRelease, toGlobal);
    QCoreApplication::processEvents(); // the move is posted behind the release
}

} // namespace qv::test
