#pragma once

#include <QObject>
#include <QPointer>

class QApplication;
class QWidget;

namespace qv {

// App-wide, the one focus look: a control that takes the keyboard focus by Tab, Backtab or a
// shortcut, or while the keyboard is in use (the program moves focus after a key), gets a ring in
// the theme's brand colour with a thin surface-coloured halo, so it shows on light pages, dark pages
// and the app bar alike. The ring is a mouse-transparent sibling drawn over the control, so tiles,
// buttons and custom-painted controls need nothing of their own. A mouse press hides it. Text
// fields, drop-downs and spin boxes show focus by their border and get no ring. Installed once on
// the application by applyTheme.
class FocusRing : public QObject {
    Q_OBJECT
public:
    static void install(QApplication& app);
    // The control the ring is shown around now, or null.
    static QWidget* ringedWidget();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
    void showFor(QWidget* target);
    void hide();
    void place();

    QPointer<QWidget> target_;
    QPointer<QWidget> ring_;
    bool keyboard_ = false;
};

} // namespace qv
