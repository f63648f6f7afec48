/*
 * Builds the landing page: an app bar with the welcome text above a body that holds either a
 * scrolling grid of module cards or a "No modules available" notice. The choice is made once, in
 * the constructor, from the list AppDrawerMenus returns, so a page that already exists does not
 * pick up later changes in rights. descriptor() wraps the construction in a factory, which reads
 * the list anew for each page it makes.
 */
#include "features/home/presentation/home_page.h"

#include "core/utils/ccommon.h"
#include "features/home/menu/app_drawer_menus.h"
#include "features/home/menu/menu_icon.h"
#include "features/home/pages/page_kinds.h"
#include "features/home/presentation/module_card_grid.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/plain_label.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

namespace {

QWidget* noModulesView(QWidget* parent) {
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("noModulesView"));
    auto* column = new QVBoxLayout(view);
    // This stretch and the equal one after the text centre the lock and its caption vertically.
    column->addStretch(1);
    auto* lock = new QLabel(view);
    lock->setObjectName(QStringLiteral("noModulesLock"));
    // The glyph's colour is baked into its pixmap, so the callback has to draw the pixmap again;
    // the caption below only needs a palette colour.
    followTheme(lock, [lock] {
        lock->setPixmap(glyphPixmap(MenuGlyph::lock, 48, AppTheme::current().colors.onSurfaceVariant,
                                    lock->devicePixelRatioF()));
    });
    lock->setAlignment(Qt::AlignCenter);
    column->addWidget(lock);
    auto* text = new PlainLabel(QStringLiteral("No modules available"), view);
    text->setObjectName(QStringLiteral("noModulesText"));
    text->setAlignment(Qt::AlignCenter);
    followThemeColor(text, QPalette::WindowText, [](const AppTheme& t) { return t.colors.onSurface; });
    column->addWidget(text);
    column->addStretch(1);
    return view;
}

} // namespace

HomePage::HomePage(QWidget* parent)
    : QWidget(parent)
    , appBar_(new AppBarSubPage(QStringLiteral("Quarvel Operations"), welcomeText(), {}, this)) {
    setObjectName(QStringLiteral("homePage"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(appBar_);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("homePageBody"));
    body->setAutoFillBackground(true);
    followThemeColor(body, QPalette::Window, [](const AppTheme& t) { return t.colors.surface; });
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    const QList<UserAppDrawerMenuModel> entries = AppDrawerMenus::mainAppDrawerList();
    // With no entries grid_ stays null, which callers of grid() have to allow for.
    if (entries.isEmpty()) {
        bodyColumn->addWidget(noModulesView(body));
    } else {
        auto* scroll = new QScrollArea(body);
        scroll->setObjectName(QStringLiteral("homePageScroll"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        // The scroll area resizes the grid to its own width and the grid fits its columns to that,
        // so only vertical scrolling is needed.
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        grid_ = new ModuleCardGrid(entries);
        scroll->setWidget(grid_);
        scroll->viewport()->setAutoFillBackground(false);
        // QScrollArea::setWidget switches the widget's background filling on, so this must come
        // after it. With viewport and grid both unfilled, the body's themed surface shows through.
        grid_->setAutoFillBackground(false);
        bodyColumn->addWidget(scroll);
    }
    // The stretch factor gives the body the height that the app bar leaves over.
    column->addWidget(body, 1);
}

PageDescriptor HomePage::descriptor() {
    return PageDescriptor(PageKinds::HomePage, {},
                          [](const PageDescriptor&) { return std::make_unique<HomePage>(); });
}

QString HomePage::welcomeText() {
    const QString name = CCommon::currentUserFullName();
    return name.isEmpty() ? QStringLiteral("Welcome") : QStringLiteral("Welcome, ") + name;
}

} // namespace qv
