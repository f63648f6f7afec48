/*
 * Builds the root window: it fixes the locale, applies the theme, fills the route table and pushes
 * the splash as the first page. The theme watch calls back into applyCurrentTheme, so the
 * constructor and later theme changes share one path. The endpoint check looks at the stored
 * settings, which the start-up sequence has opened before this window is built.
 */
#include "my_app.h"

#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/auth/presentation/auth_routes.h"
#include "features/equipment_maintenance/presentation/equipment_maintenance_pages.h"
#include "features/holiday/presentation/holiday_pages.h"
#include "features/home/presentation/home_routes.h"
#include "features/manage_clients/presentation/client_pages.h"
#include "features/order_fulfillment/presentation/order_fulfillment_pages.h"
#include "features/order_fulfillment/presentation/tag_scanner_page.h"
#include "features/splash/splash_screen.h"
#include "features/store_orders/presentation/order_list_screens.h"
#include "features/store_orders/presentation/product_search_pages.h"
#include "features/store_orders/presentation/store_order_add_new.h"
#include "features/store_orders/providers/store_order_lists.h"
#include "features/system_settings/presentation/system_settings_routes.h"
#include "widgets/navigation/route_names.h"
#include "widgets/theme/apply_theme.h"

#include <QApplication>
#include <QLocale>

namespace qv {

// The check must hold a callable, because the body invokes it unconditionally and an empty
// std::function would throw.
MyApp::MyApp(EndpointCheck check, QWidget* parent)
    : RootWindow(parent)
    , theme_(ProviderContainer::instance(), themeProvider, this, [this] { applyCurrentTheme(); }) {
    // The client speaks English (United States) only, whatever the machine's locale: dates,
    // numbers and the controls' own texts follow it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // QLocale() copies the default set just above, so the order matters. The base window was
    // constructed before that default changed and therefore gets the locale explicitly; child
    // widgets inherit it.
    setLocale(QLocale());
    // The palette and dark mode recolour the running client at once.
    applyCurrentTheme();
    registerRoutes(routes());
    // Calling check() starts the task here, and the splash receives it already running or
    // finished.
    splash_ = new SplashScreen(check());
    navigator().push(splash_, QStringLiteral("/"), PageTransition::none());
}

void MyApp::applyCurrentTheme() {
    // Without a notifier the application keeps the look it has.
    if (const ThemeNotifier* notifier = theme_.get()) {
        applyTheme(*qApp, notifier->state());
    }
}

void MyApp::registerRoutes(RouteRegistry& routes) {
    // Features replace these with their screens: the sign-in page, the home shell, server setup,
    // the system settings.
    for (const QString& name : {routes::login, routes::home, routes::loginSettings, routes::systemSettings}) {
        // The placeholders go in before the feature registrations below, which would otherwise be
        // overwritten by them.
        routes.add(name, RouteRegistry::placeholder(name));
    }
    registerAuthRoutes(routes);
    registerSystemSettingsRoutes(routes);
    registerHomeRoutes(routes);
    registerEquipmentMaintenanceRoutes(routes);
    // From here on the calls take no registry, so what they register does not pass through the
    // routes argument.
    registerHolidayPages();
    registerEquipmentMaintenancePages();
    registerClientPages();
    registerStoreOrderLists();
    registerOrderFulfillmentPages();
    registerTagScannerPage();
    registerStoreOrderPages();
    registerStoreOrderAddNewPage();
    registerProductPages();
}

BaseResult MyApp::endpointCheckResult(const QString& endpointAddress) {
    // The text is not trimmed: "" and a null string give code 0, while a single space gives code
    // 1.
    if (!endpointAddress.isEmpty()) {
        return BaseResult{1, QStringLiteral("OK"), QString()};
    }
    return BaseResult{0, QStringLiteral("NO_ENDPOINT"), QStringLiteral("Endpoint address not configured.")};
}

QCoro::Task<BaseResult> MyApp::fetchData() {
    // Nothing is awaited, so the task is already complete when the caller gets it; it is a
    // coroutine to fit the EndpointCheck signature.
    co_return endpointCheckResult(CCommon::getGeneralSettings().endpointIpAddress);
}

} // namespace qv
