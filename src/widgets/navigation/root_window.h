#pragma once

#include "widgets/navigation/navigator.h"
#include "widgets/navigation/route_observer.h"
#include "widgets/navigation/route_registry.h"

#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <memory>

namespace qv {

class DialogHost;
class DialogService;
class LoaderLayer;
class LoadingOverlay;
class LoadingOverlayService;
class SnackBarHost;
class SnackBarService;

// The client's one window, "Quarvel": the navigator with its pages and, above them in this order,
// snack bars, dialogs and sheets, the loading overlay and the full-screen loader layer. Screens
// reach these services through RootWindow::of(widget); code without a widget through
// navigatorKey() and snackbarKey().
class RootWindow : public QWidget {
    Q_OBJECT
public:
    explicit RootWindow(QWidget* parent = nullptr);
    ~RootWindow() override;

    // The root window that holds the widget; the application's when the widget is null or loose.
    static RootWindow* of(const QWidget* context);
    static RootWindow* instance();

    RouteRegistry& routes() { return routes_; }
    RouteObserver& routeObserver() { return *observer_; }
    Navigator& navigator() { return *navigator_; }

    SnackBarService& snackBars();
    DialogService& dialogs();
    LoadingOverlayService& loading();
    // The implementations, for what tests read back.
    SnackBarHost& snackBarHost() { return *snackBars_; }
    DialogHost& dialogHost() { return *dialogs_; }
    LoadingOverlay& loadingOverlay() { return *loading_; }
    LoaderLayer& loaderLayer() { return *loader_; }

    // Asked when the user closes the window; the window closes only on true. None by default.
    using CloseHandler = std::function<QCoro::Task<bool>()>;
    void setCloseHandler(CloseHandler handler) { closeHandler_ = std::move(handler); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QCoro::Task<> askToClose();
    void keepOverlaysOnTop();

    RouteRegistry routes_;
    RouteObserver* observer_;
    Navigator* navigator_;
    SnackBarHost* snackBars_;
    DialogHost* dialogs_;
    LoadingOverlay* loading_;
    LoaderLayer* loader_;
    CloseHandler closeHandler_;
    bool closeApproved_ = false;
    bool askingToClose_ = false;
};

// The application's navigator and snack-bar host, for code that has no widget of its own.
Navigator* navigatorKey();
SnackBarService* snackbarKey();

} // namespace qv
