#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace qv {

// Holds one widget made for an identity text. Showing the same identity again keeps the widget (and
// whatever the user has typed or is choosing in it); another identity replaces it with a new one. The
// old widget goes on the next event-loop turn, so it may be the one whose signal led here.
class KeyedSlot : public QWidget {
    Q_OBJECT
public:
    explicit KeyedSlot(QWidget* parent = nullptr);

    // True when a new widget was made.
    bool show(const QString& identity, const std::function<QWidget*()>& make);
    // Forgets the widget, so the next show makes one whatever its identity.
    void clear();

    QWidget* current() const { return current_; }
    const QString& identity() const { return identity_; }

private:
    QString identity_;
    QPointer<QWidget> current_;
};

} // namespace qv
