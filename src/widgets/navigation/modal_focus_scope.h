#pragma once

#include <QPointer>
#include <QWidget>

namespace qv {

// Keeps the keyboard inside a modal layer (a dialog, a sheet, the loading overlay) while it lives:
// Tab and Backtab cycle through the layer's own controls, and no widget outside the layer takes the
// focus, a key or a shortcut. The newest scope is the one in force. When it ends, the focus goes
// back to where it was when the scope began (a scope that began inside a layer that has ended
// since inherits that layer's starting point).
class ModalFocusScope {
public:
    // Takes the focus into the layer at once (its focus widget, else the layer itself).
    explicit ModalFocusScope(QWidget* layer);
    ~ModalFocusScope();
    ModalFocusScope(const ModalFocusScope&) = delete;
    ModalFocusScope& operator=(const ModalFocusScope&) = delete;

    // Ends the scope before its destruction; a second call does nothing.
    void release();

    // The layer that holds the keyboard now, or null when no scope is in force.
    static QWidget* activeLayer();

private:
    friend class ModalFocusFilter;
    QPointer<QWidget> layer_;
    QPointer<QWidget> previousFocus_;
    bool released_ = false;
};

} // namespace qv
