/*
 * Keeps the subscribed screens by route id and turns the navigator's reports into callbacks and
 * signals. A push or pop calls the screens on the route beneath first and emits its signal
 * afterwards. A route that leaves loses its subscriber list before anything is announced.
 */
#include "widgets/navigation/route_observer.h"

#include <algorithm>

namespace qv {

void RouteObserver::subscribe(RouteAware* aware, const Route& route) {
    auto& list = subscribers_[route.id];
    // Subscribing twice to one route still gives one callback.
    if (std::find(list.begin(), list.end(), aware) == list.end()) {
        list.push_back(aware);
    }
}

void RouteObserver::unsubscribe(RouteAware* aware) {
    for (auto it = subscribers_.begin(); it != subscribers_.end();) {
        std::erase(it->second, aware);
        // Erasing returns the next entry, so the walk stays valid while emptied routes are
        // dropped.
        it = it->second.empty() ? subscribers_.erase(it) : std::next(it);
    }
}

std::vector<RouteAware*> RouteObserver::subscribersOf(const Route& route) const {
    const auto it = subscribers_.find(route.id);
    return it == subscribers_.end() ? std::vector<RouteAware*>{} : it->second;
}

void RouteObserver::forget(const Route& route) {
    subscribers_.erase(route.id);
}

void RouteObserver::didPush(const Route& route, const Route& previous) {
    // A copy: a callback may unsubscribe.
    for (RouteAware* aware : subscribersOf(previous)) {
        aware->didPushNext();
    }
    emit pushed(route, previous);
}

void RouteObserver::didPop(const Route& route, const Route& previous) {
    forget(route);
    for (RouteAware* aware : subscribersOf(previous)) {
        aware->didPopNext();
    }
    emit popped(route, previous);
}

void RouteObserver::didReplace(const Route& newRoute, const Route& oldRoute) {
    // The old route's screens hear no callback here; only the signal tells of the replacement.
    forget(oldRoute);
    emit replaced(newRoute, oldRoute);
}

void RouteObserver::didRemove(const Route& route) {
    forget(route);
    emit removed(route);
}

} // namespace qv
