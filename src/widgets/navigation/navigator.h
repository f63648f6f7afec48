#pragma once

#include "widgets/navigation/page_transition.h"
#include "widgets/navigation/route.h"

#include <QCoroTask>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QVariantAnimation;

namespace qv {

class RouteObserver;
class RouteRegistry;

// The stack of full-window pages, with the popups (dialogs, sheets) above them recorded for the
// route observer. Pages are the navigator's children; a page that leaves is deleted once its
// replacement has finished coming in.
class Navigator : public QWidget {
    Q_OBJECT
public:
    Navigator(const RouteRegistry& registry, RouteObserver& observer, QWidget* parent = nullptr);

    // The navigator above the widget, else the application's (navigatorKey()).
    static Navigator* of(const QWidget* context);

    Route push(QWidget* page, const QString& name, PageTransition transition = PageTransition::standard());
    Route pushNamed(const QString& name, PageTransition transition = PageTransition::standard());
    // The new page takes the top page's place.
    Route pushReplacement(QWidget* page, const QString& name,
                          PageTransition transition = PageTransition::standard());
    Route pushReplacementNamed(const QString& name, PageTransition transition = PageTransition::standard());
    // The new page becomes the only one.
    Route pushAndRemoveAll(QWidget* page, const QString& name,
                           PageTransition transition = PageTransition::standard());
    Route pushNamedAndRemoveAll(const QString& name, PageTransition transition = PageTransition::standard());

    // Pushes a page that answers a value: the task ends with the value given to popWithResult, or
    // with nothing once the page leaves any other way (the back action, pop, a replacement).
    QCoro::Task<std::optional<QVariant>> pushForResult(QWidget* page, const QString& name,
                                                       PageTransition transition = PageTransition::standard());
    // Closes the page with its answer when it is the current page; returns whether it was.
    bool popWithResult(QWidget* page, const QVariant& value);

    // Removes the top page; the last one stays. Returns whether a page was removed.
    bool pop();
    bool canPop() const { return pages_.size() > 1; }
    // The back action (Escape): ignored while the blocker says so or a popup is on screen; a popup
    // that stepped aside for a page it opened (hidden, still open) leaves the page its back action.
    bool maybePop();
    void setBackBlocker(std::function<bool()> blocker) { backBlocker_ = std::move(blocker); }

    // Dialogs and sheets register here while they are open, so observers see them as routes.
    Route pushPopup(const QString& name, QWidget* popup);
    void removePopup(const Route& popup);

    Route currentRoute() const;
    QWidget* currentPage() const;
    QStringList pageNames() const;
    bool isTransitioning() const;

signals:
    void currentChanged();
    void transitionFinished();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    Route makeRoute(const QString& name, Route::Kind kind, QWidget* widget);
    Route topRoute() const;
    Route adopt(QWidget* page, const QString& name, PageTransition transition, std::vector<Route> leaving);
    void startTransition(QWidget* page, PageTransition transition);
    void finishTransition();
    void showOnlyTop();

    const RouteRegistry& registry_;
    RouteObserver& observer_;
    std::vector<Route> pages_;
    std::vector<Route> popups_;
    std::vector<QPointer<QWidget>> leaving_;
    QPointer<QVariantAnimation> transition_;
    std::function<bool()> backBlocker_;
};

} // namespace qv
