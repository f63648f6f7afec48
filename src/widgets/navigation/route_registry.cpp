/*
 * Maps route names to page factories and runs the matching one on request, so each build calls the
 * factory anew.
 */
#include "widgets/navigation/route_registry.h"

#include "widgets/navigation/placeholder_page.h"

#include <stdexcept>

namespace qv {

void RouteRegistry::add(const QString& name, Factory factory) {
    factories_[name] = std::move(factory);
}

bool RouteRegistry::contains(const QString& name) const {
    return factories_.count(name) > 0;
}

QStringList RouteRegistry::names() const {
    QStringList out;
    // The map is ordered by key, so the names come out sorted, not in registration order.
    for (const auto& [name, factory] : factories_) {
        out << name;
    }
    return out;
}

QWidget* RouteRegistry::build(const QString& name) const {
    const auto it = factories_.find(name);
    if (it == factories_.end()) {
        throw std::invalid_argument("no page is registered under the route " + name.toStdString());
    }
    return it->second();
}

RouteRegistry::Factory RouteRegistry::placeholder(const QString& name) {
    // The name is captured by value because the factory outlives this call.
    return [name] { return new PlaceholderPage(name); };
}

} // namespace qv
