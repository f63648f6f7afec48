#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace qv {

// One entry of the navigator's history: a page, or a dialog or sheet shown above the pages.
struct Route {
    enum class Kind { page, popup };
    quint64 id = 0;
    QString name;
    Kind kind = Kind::page;
    QPointer<QWidget> widget;

    bool isValid() const { return id != 0; }
    friend bool operator==(const Route& a, const Route& b) { return a.id == b.id; }
};

} // namespace qv
