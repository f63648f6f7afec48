#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

namespace qv {

// The line icons of the sign-in screens, drawn from our own vector shapes.
enum class SignInIcon {
    badge,
    person,
    atSign,
    lock,
    eye,
    eyeOff,
    server,
    link,
    wifi,
    wifiOff,
    gear,
    back,
    backspace
};

QPixmap signInPixmap(SignInIcon icon, int size, const QColor& color, qreal devicePixelRatio = 2.0);
QIcon signInIcon(SignInIcon icon, const QColor& color, int size = 20);

} // namespace qv
