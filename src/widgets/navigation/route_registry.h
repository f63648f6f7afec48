#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <map>

namespace qv {

// The pages the navigator can open by name. Features fill it at start-up, so the navigator never
// depends on them. A factory builds a new page without a parent; the navigator adopts it.
class RouteRegistry {
public:
    using Factory = std::function<QWidget*()>;

    // Replaces an earlier factory of the same name.
    void add(const QString& name, Factory factory);
    bool contains(const QString& name) const;
    QStringList names() const;
    // Throws std::invalid_argument for a name nobody registered.
    QWidget* build(const QString& name) const;

    // A page that shows only its name: the stand-in for a screen that is not there yet.
    static Factory placeholder(const QString& name);

private:
    std::map<QString, Factory> factories_;
};

} // namespace qv
