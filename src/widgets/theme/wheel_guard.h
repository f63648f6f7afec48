#pragma once

#include <QObject>

class QApplication;

namespace qv {

// App-wide: a closed drop-down or spin box without the keyboard focus never takes the mouse wheel.
// The wheel scrolls what lies under it instead (the page), and no longer focuses such a control; a
// focused one still changes its value with the wheel. Installed once on the application.
class WheelGuard : public QObject {
    Q_OBJECT
public:
    static void install(QApplication& app);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace qv
