/*
 * Builds the home page frame: the app bar on top and a builder below it that asks buildLayout for
 * a new layout per screen size. The layout held by the builder is the only record of what is
 * shown, so currentLayout reads it from there and may give null. On a size change the live page
 * moves from the old layout to the new one, while setBody replaces the page. Both paths end in
 * putBarExtrasAfterPage, because the Tab order has to be joined again to the page's last widget.
 */
#include "features/home/widgets/scaffold_responsive.h"

#include "features/home/widgets/scaffold_desktop.h"
#include "widgets/layout/responsive_builder.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QTimer>
#include <QVBoxLayout>

namespace qv {

ScaffoldResponsive::ScaffoldResponsive(QWidget* appBar, WidgetFactory body, WidgetFactory drawer,
                                       QWidget* parent)
    : QWidget(parent)
    , appBar_(appBar)
    , body_(std::move(body))
    , drawer_(std::move(drawer)) {
    setObjectName(QStringLiteral("scaffoldResponsive"));
    // A child widget does not paint its Window colour by itself, so without this the theme colour
    // set below would not show.
    setAutoFillBackground(true);
    followThemeColor(this, QPalette::Window, [](const AppTheme& t) { return t.colors.surface; });
    const auto build = [this](ScreenSize size) {
        return [this, size](ResponsiveBuilder&, QSize) { return buildLayout(size); };
    };
    builder_ = new ResponsiveBuilder({build(ScreenSize::mobile), build(ScreenSize::tabletPortrait),
                                      build(ScreenSize::tabletLandscape), build(ScreenSize::desktop)},
                                     this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A null app bar is allowed: the builder then fills the whole frame, and the Tab order is left
    // alone.
    if (appBar_) {
        appBar_->setParent(this);
        column->addWidget(appBar_);
    }
    column->addWidget(builder_, 1);
}

std::unique_ptr<QWidget> ScaffoldResponsive::buildLayout(ScreenSize size) {
    std::unique_ptr<ScaffoldLayout> layout;
    switch (size) {
    case ScreenSize::mobile:
        layout = std::make_unique<ScaffoldMobile>(drawer_, nullptr);
        break;
    case ScreenSize::tabletPortrait:
        layout = std::make_unique<ScaffoldTabletPortrait>(drawer_, nullptr);
        break;
    case ScreenSize::tabletLandscape:
        layout = std::make_unique<ScaffoldTabletLandscape>(drawer_, nullptr);
        break;
    case ScreenSize::desktop:
        layout = std::make_unique<ScaffoldDesktop>(drawer_, nullptr);
        break;
    }
    // The builder still holds the outgoing layout at this point, so its page can be taken before
    // that layout goes. On the first build there is no layout, and the page comes from body_.
    QWidget* shown = currentLayout() ? currentLayout()->takePage() : nullptr;
    if (shown) {
        layout->adoptPage(shown);
    } else {
        layout->setPage(body_);
    }
    // Once the builder has put the layout in place.
    QTimer::singleShot(0, this, &ScaffoldResponsive::putBarExtrasAfterPage);
    return layout;
}

// Without a layout the factory is only stored, and buildLayout uses it later.
void ScaffoldResponsive::setBody(WidgetFactory body) {
    body_ = std::move(body);
    if (ScaffoldLayout* layout = currentLayout()) {
        layout->setPage(body_);
        // The layout is already in place here, so the order is set at once and not through a timer
        // as in buildLayout.
        putBarExtrasAfterPage();
    }
}

void ScaffoldResponsive::putBarExtrasAfterPage() {
    ScaffoldLayout* layout = currentLayout();
    QWidget* page = layout ? layout->page() : nullptr;
    if (!appBar_ || !page) {
        return;
    }
    QList<QWidget*> extras;
    for (QWidget* w : appBar_->findChildren<QWidget*>()) {
        // TabFocus is a single bit that StrongFocus also contains, so this picks widgets reachable
        // by Tab and skips those that take focus by click only.
        if (w->focusPolicy() & Qt::TabFocus) {
            extras << w;
        }
    }
    if (extras.size() < 2) {
        return;
    }
    // The first widget keeps its place ahead of the page. With A, B and C in the bar and P last in
    // the page, the loop at the end links P to B, then B to C.
    extras.removeFirst();
    QWidget* last = nullptr;
    QWidget* w = page;
    // The window's focus chain is a ring: once round is enough.
    for (int steps = 0; steps < 100000; ++steps) {
        w = w->nextInFocusChain();
        if (!w || w == page) {
            break;
        }
        // Later hits overwrite earlier ones, so last ends as the page's final Tab stop in chain
        // order. A page without one leaves the order unchanged.
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus)) {
            last = w;
        }
    }
    if (!last) {
        return;
    }
    for (QWidget* extra : extras) {
        QWidget::setTabOrder(last, extra);
        last = extra;
    }
}

void ScaffoldResponsive::toggleModalDrawer() {
    ScaffoldLayout* layout = currentLayout();
    if (!layout) {
        return;
    }
    if (layout->isDrawerOpen()) {
        // A layout that keeps the base class's isDrawerOpen and openDrawer goes to the other
        // branch, where nothing happens.
        layout->closeDrawer();
    } else {
        layout->openDrawer();
    }
}

ScaffoldLayout* ScaffoldResponsive::currentLayout() const {
    return qobject_cast<ScaffoldLayout*>(builder_->content());
}

std::optional<ScreenSize> ScaffoldResponsive::screenSize() const {
    return builder_->screenSize();
}

} // namespace qv
