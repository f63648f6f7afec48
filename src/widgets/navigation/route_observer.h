#pragma once

#include "widgets/navigation/route.h"
#include "widgets/navigation/route_aware.h"

#include <QObject>
#include <map>
#include <vector>

namespace qv {

// The app-wide observer of the navigator: hears of every page and popup that is pushed, popped,
// replaced or removed, and tells subscribed screens when their route is covered or uncovered.
class RouteObserver : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void subscribe(RouteAware* aware, const Route& route);
    void unsubscribe(RouteAware* aware);

    // Reported by the navigator; `previous` is the route below (or, for a pop, the one uncovered).
    void didPush(const Route& route, const Route& previous);
    void didPop(const Route& route, const Route& previous);
    void didReplace(const Route& newRoute, const Route& oldRoute);
    void didRemove(const Route& route);

signals:
    void pushed(const qv::Route& route, const qv::Route& previous);
    void popped(const qv::Route& route, const qv::Route& previous);
    void replaced(const qv::Route& newRoute, const qv::Route& oldRoute);
    void removed(const qv::Route& route);

private:
    std::vector<RouteAware*> subscribersOf(const Route& route) const;
    void forget(const Route& route);

    std::map<quint64, std::vector<RouteAware*>> subscribers_;
};

} // namespace qv
