/*
 * Keeps a stack of full-size pages and a separate list of popup routes, and tells a RouteObserver
 * about changes to them. Every way of pushing a page goes through adopt(), which ends a running
 * transition, puts the new page on top and starts its fade; finishTransition() then deletes the
 * pages being replaced and hides those underneath. pop() removes the top page at once, without a
 * fade. pushForResult() and popWithResult() add an answer that travels through a PageResult child
 * of the page.
 */
#include "widgets/navigation/navigator.h"

#include "widgets/navigation/root_window.h"
#include "widgets/navigation/route_observer.h"
#include "widgets/navigation/route_registry.h"
#include "widgets/notices/pending_result.h"

#include <QCoreApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QVariantAnimation>
#include <algorithm>

namespace qv {

namespace {
quint64 nextRouteId() {
    static quint64 id = 0;
    return ++id;
}

// The answer of a page pushed for a result, a child of the page. A page deleted without an answer
// answers nothing, from the event loop: its awaiter must not run inside the deletion.
class PageResult : public QObject {
public:
    using Result = PendingResult<QVariant>;
    explicit PageResult(QWidget* page)
        : QObject(page) {
        setObjectName(QStringLiteral("pageResult"));
    }
    ~PageResult() override {
        // The lambda holds the shared result, which outlives this object. After popWithResult()
        // this call comes second, behind the value already delivered.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [r = result] { r->complete(std::nullopt); },
                                  Qt::QueuedConnection);
    }
    const std::shared_ptr<Result> result = std::make_shared<Result>();
};

// The shared pointer is taken by value, so the coroutine keeps the result alive after the page is
// gone.
QCoro::Task<std::optional<QVariant>> awaitPageResult(std::shared_ptr<PageResult::Result> result) {
    auto answer = co_await result->wait();
    co_return answer;
}
} // namespace

Navigator::Navigator(const RouteRegistry& registry, RouteObserver& observer, QWidget* parent)
    : QWidget(parent)
    , registry_(registry)
    , observer_(observer) {
    setObjectName(QStringLiteral("navigator"));
    setFocusPolicy(Qt::StrongFocus);
}

Navigator* Navigator::of(const QWidget* context) {
    for (const QWidget* w = context; w; w = w->parentWidget()) {
        if (auto* nav = qobject_cast<Navigator*>(const_cast<QWidget*>(w))) {
            return nav;
        }
    }
    return navigatorKey();
}

Route Navigator::makeRoute(const QString& name, Route::Kind kind, QWidget* widget) {
    return Route{nextRouteId(), name, kind, widget};
}

Route Navigator::topRoute() const {
    if (!popups_.empty()) {
        return popups_.back();
    }
    return currentRoute();
}

Route Navigator::currentRoute() const {
    return pages_.empty() ? Route{} : pages_.back();
}

QWidget* Navigator::currentPage() const {
    return pages_.empty() ? nullptr : pages_.back().widget.data();
}

QStringList Navigator::pageNames() const {
    QStringList names;
    for (const Route& r : pages_) {
        names << r.name;
    }
    return names;
}

bool Navigator::isTransitioning() const {
    return !transition_.isNull();
}

Route Navigator::push(QWidget* page, const QString& name, PageTransition transition) {
    const Route previous = topRoute();
    const Route route = adopt(page, name, transition, {});
    observer_.didPush(route, previous);
    return route;
}

Route Navigator::pushNamed(const QString& name, PageTransition transition) {
    return push(registry_.build(name), name, transition);
}

Route Navigator::pushReplacement(QWidget* page, const QString& name, PageTransition transition) {
    std::vector<Route> leaving;
    if (!pages_.empty()) {
        leaving.push_back(pages_.back());
        // Taken off before adopt(), so pages_ holds only the pages that stay; the widget itself
        // lives on until the transition ends.
        pages_.pop_back();
    }
    const Route route = adopt(page, name, transition, leaving);
    if (!leaving.empty()) {
        observer_.didReplace(route, leaving.front());
    } else {
        observer_.didPush(route, Route{});
    }
    return route;
}

Route Navigator::pushReplacementNamed(const QString& name, PageTransition transition) {
    return pushReplacement(registry_.build(name), name, transition);
}

Route Navigator::pushAndRemoveAll(QWidget* page, const QString& name, PageTransition transition) {
    std::vector<Route> leaving = std::move(pages_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    pages_.clear();
    const Route route = adopt(page, name, transition, leaving);
    observer_.didPush(route, leaving.empty() ? Route{} : leaving.back());
    // Reported from the top down: replacing A, B, C with D gives didPush(D, C), then didRemove()
    // for C, B and A.
    for (auto it = leaving.rbegin(); it != leaving.rend(); ++it) {
        observer_.didRemove(*it);
    }
    return route;
}

Route Navigator::pushNamedAndRemoveAll(const QString& name, PageTransition transition) {
    return pushAndRemoveAll(registry_.build(name), name, transition);
}

Route Navigator::adopt(QWidget* page, const QString& name, PageTransition transition,
                       std::vector<Route> leaving) {
    // A transition still running ends at once, so at most one page is ever coming in.
    if (transition_) {
        // stop() does not emit finished() before the end is reached, so the cleanup is called by
        // hand. It has to run before the new page is added, because it works on the last page and
        // empties leaving_.
        transition_->stop();
        finishTransition();
    }
    page->setParent(this);
    page->setGeometry(rect());
    const Route route = makeRoute(name, Route::Kind::page, page);
    pages_.push_back(route);
    for (const Route& r : leaving) {
        leaving_.push_back(r.widget);
    }
    page->show();
    page->raise();
    startTransition(page, transition);
    emit currentChanged();
    return route;
}

void Navigator::startTransition(QWidget* page, PageTransition transition) {
    if (transition.kind == PageTransition::Kind::none || transition.durationMs <= 0) {
        // Here transitionFinished() is emitted before adopt() emits currentChanged(); with a fade
        // it comes later.
        finishTransition();
        return;
    }
    auto* effect = new QGraphicsOpacityEffect(page);
    effect->setOpacity(0.0);
    page->setGraphicsEffect(effect);
    auto* anim = new QVariantAnimation(this);
    anim->setStartValue(0.0);
    anim->setEndValue(1.0);
    anim->setDuration(transition.durationMs);
    // The effect is the connection's context, so no step reaches it once the page or
    // finishTransition() has deleted it.
    connect(anim, &QVariantAnimation::valueChanged, effect,
            [effect](const QVariant& v) { effect->setOpacity(v.toReal()); });
    connect(anim, &QVariantAnimation::finished, this, &Navigator::finishTransition);
    transition_ = anim;
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

void Navigator::finishTransition() {
    transition_ = nullptr;
    if (QWidget* top = currentPage()) {
        top->setGraphicsEffect(nullptr);
    }
    for (const QPointer<QWidget>& w : leaving_) {
        if (w) {
            w->hide();
            // Deferred, since the call may come from one of the page's own handlers.
            w->deleteLater();
        }
    }
    leaving_.clear();
    showOnlyTop();
    emit transitionFinished();
}

void Navigator::showOnlyTop() {
    for (const Route& r : pages_) {
        if (r.widget) {
            r.widget->setVisible(r == pages_.back());
        }
    }
}

bool Navigator::pop() {
    if (!canPop()) {
        return false;
    }
    if (transition_) {
        transition_->stop();
        finishTransition();
    }
    const Route leaving = pages_.back();
    pages_.pop_back();
    if (leaving.widget) {
        leaving.widget->hide();
        leaving.widget->deleteLater();
    }
    showOnlyTop();
    // The popped widget is only scheduled for deletion, so an observer can still read it here.
    observer_.didPop(leaving, currentRoute());
    emit currentChanged();
    return true;
}

QCoro::Task<std::optional<QVariant>> Navigator::pushForResult(QWidget* page, const QString& name,
                                                              PageTransition transition) {
    auto* answer = new PageResult(page);
    const std::shared_ptr<PageResult::Result> result = answer->result;
    // This is a plain function, so the page is pushed at the call itself, not when the task is
    // awaited.
    push(page, name, transition);
    return awaitPageResult(result);
}

bool Navigator::popWithResult(QWidget* page, const QVariant& value) {
    auto* answer = page ? page->findChild<PageResult*>(QStringLiteral("pageResult"), Qt::FindDirectChildrenOnly)
                        : nullptr;
    // A page that is not on top is refused before pop() changes anything, so a late answer cannot
    // remove another page.
    if (!page || page != currentPage() || !pop()) {
        return false;
    }
    // Completed after the pop, so whoever resumes finds the page already off the stack. A page
    // pushed without pushForResult() has no answer object and is simply popped.
    if (answer) {
        answer->result->complete(value);
    }
    return true;
}

bool Navigator::maybePop() {
    // A popup route counts only while its widget exists and is not hidden; otherwise a leftover
    // route would block going back.
    const bool popupShown = std::any_of(popups_.begin(), popups_.end(),
                                        [](const Route& r) { return r.widget && !r.widget->isHidden(); });
    if (popupShown || (backBlocker_ && backBlocker_())) {
        return false;
    }
    return pop();
}

Route Navigator::pushPopup(const QString& name, QWidget* popup) {
    const Route previous = topRoute();
    const Route route = makeRoute(name, Route::Kind::popup, popup);
    // Only the route is recorded: the popup is neither reparented nor shown here, and
    // currentChanged() is not emitted, as the page stays the same.
    popups_.push_back(route);
    observer_.didPush(route, previous);
    return route;
}

void Navigator::removePopup(const Route& popup) {
    const auto it = std::find(popups_.begin(), popups_.end(), popup);
    // Removing a route twice, or one never pushed, reports nothing to the observer.
    if (it == popups_.end()) {
        return;
    }
    popups_.erase(it);
    observer_.didPop(popup, topRoute());
}

void Navigator::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Covered pages are resized too, so they have the right size when a pop uncovers them.
    for (const Route& r : pages_) {
        if (r.widget) {
            r.widget->setGeometry(rect());
        }
    }
    for (const QPointer<QWidget>& w : leaving_) {
        if (w) {
            w->setGeometry(rect());
        }
    }
}

void Navigator::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Back) {
        maybePop();
        // Accepted even when maybePop() refuses, so the key does not go on to a parent widget.
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace qv
