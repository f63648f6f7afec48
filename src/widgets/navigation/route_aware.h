#pragma once

namespace qv {

// A screen that wants to know when a page, dialog or sheet covers it and when it is uncovered
// again. It subscribes with the route observer and must unsubscribe before it goes.
class RouteAware {
public:
    virtual ~RouteAware() = default;
    virtual void didPushNext() {}
    virtual void didPopNext() {}
};

} // namespace qv
