#pragma once

#include "core/models/base_result.h"
#include "core/state/watch.h"
#include "widgets/theme/theme_notifier.h"
#include "widgets/navigation/root_window.h"

#include <QCoroTask>
#include <functional>

namespace qv {

class SplashScreen;

// The root component: the window with its navigator and services, the route table, and the
// splash as the first page, handed the endpoint check that starts with it.
class MyApp : public RootWindow {
    Q_OBJECT
public:
    using EndpointCheck = std::function<QCoro::Task<BaseResult>()>;

    explicit MyApp(EndpointCheck check = &MyApp::fetchData, QWidget* parent = nullptr);

    // "OK" when an endpoint address is set (any text, white space included), else "NO_ENDPOINT".
    // Reads only the settings box; nothing goes to the server.
    static QCoro::Task<BaseResult> fetchData();
    static BaseResult endpointCheckResult(const QString& endpointAddress);

    // The pages features supply; until they exist, empty pages with the routes' names.
    static void registerRoutes(RouteRegistry& routes);

    SplashScreen* splash() const { return splash_; }

private:
    void applyCurrentTheme();

    Watch<ThemeNotifier> theme_;
    SplashScreen* splash_;
};

} // namespace qv
