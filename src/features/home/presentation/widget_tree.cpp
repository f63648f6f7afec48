/*
 * Builds the home shell: an app bar above a scaffold that shows the page picked in the navigation
 * state. When the watch on that state fires, the scaffold is handed the page factory again, and
 * the factory reads the index at the moment it runs. The menu button drives both the modal drawer
 * and the shared sidebar flag. For as long as the shell lives, a handler registered with
 * WindowCloseGuard turns a window close into the sign-out question, and the destructor withdraws
 * it.
 */
#include "features/home/presentation/widget_tree.h"

#include "features/auth/data/sign_out.h"
#include "features/home/menu/menu_icon.h"
#include "features/home/pages/pages_utility.h"
#include "features/home/presentation/home_routes.h"
#include "features/home/widgets/authenticated_app_drawer.h"
#include "features/home/widgets/scaffold_responsive.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"
#include "widgets/window/window_close_guard.h"
#include "widgets/ws_user_hub/ws_user_hub.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace qv {

namespace {

QToolButton* barButton(MenuGlyph glyph, const QString& tip, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setAutoRaise(true);
    button->setIconSize(QSize(24, 24));
    // The glyph is rendered as a pixmap in a theme colour, so a theme change needs a fresh icon
    // and not just a repaint.
    followTheme(button, [button, glyph] {
        button->setIcon(
            QIcon(glyphPixmap(glyph, 24, AppTheme::current().appBar.foreground, button->devicePixelRatioF())));
    });
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// An index outside the list falls back to the first page: with 5 pages, index 7 or -1 builds
// pages[0]. The list must hold at least one page, since front() needs one.
std::unique_ptr<QWidget> selectedPage() {
    const QList<PageDescriptor>& pages = pageListMainMenu();
    const int index = selectedAppDrawerMenu().state();
    const PageDescriptor page = index >= 0 && index < pages.size() ? pages[index] : pages.front();
    return page.build();
}

// The shell's bar in the app bar's colour.
class ShellAppBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), AppTheme::current().appBar.background);
    }
};

} // namespace

WidgetTree::WidgetTree(QWidget* parent)
    : QWidget(parent)
    , selected_(ProviderContainer::instance(), selectedAppDrawerMenuProvider, this,
                [this] { scaffold_->setBody(selectedPage); }) {
    setObjectName(QStringLiteral("widgetTree"));
    scaffold_ = new ScaffoldResponsive(
        buildAppBar(), selectedPage, [] { return std::make_unique<AuthenticatedAppDrawer>(); }, this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scaffold_);
    // The handler holds a weak pointer to the root window and nothing of this widget, which is why
    // askToSignOut can be static.
    WindowCloseGuard::registerHandler(
        [root = QPointer<RootWindow>(RootWindow::instance())] { return askToSignOut(root); });
}

WidgetTree::~WidgetTree() {
    WindowCloseGuard::unregister();
}

QWidget* WidgetTree::buildAppBar() {
    auto* bar = new ShellAppBar(this);
    bar->setObjectName(QStringLiteral("shellAppBar"));
    bar->setFixedHeight(56);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(8);
    menuButton_ =
        barButton(MenuGlyph::menu, QStringLiteral("Toggle menu"), QStringLiteral("toggleMenuButton"), bar);
    connect(menuButton_, &QToolButton::clicked, this, &WidgetTree::toggleMenu);
    row->addWidget(menuButton_);
    row->addWidget(new WsUserHub(bar));
    row->addSpacing(8);
    auto* title = new QLabel(QStringLiteral("QUARVEL"), bar);
    title->setObjectName(QStringLiteral("shellTitle"));
    title->setTextFormat(Qt::PlainText);
    followTheme(title, [title] {
        QFont f = AppTheme::current().appBar.titleFont;
        f.setBold(true);
        title->setFont(f);
    });
    followThemeColor(title, QPalette::WindowText, [](const AppTheme& t) { return t.appBar.foreground; });
    row->addWidget(title);
    row->addStretch(1);
    settingsButton_ =
        barButton(MenuGlyph::settings, QStringLiteral("Settings"), QStringLiteral("settingsButton"), bar);
    connect(settingsButton_, &QToolButton::clicked, this, &WidgetTree::openSettings);
    row->addWidget(settingsButton_);
    return bar;
}

void WidgetTree::toggleMenu() {
    scaffold_->toggleModalDrawer();
    // The flag is flipped whichever layout is in use, so toggling the modal drawer also changes
    // whether the side panel shows once the desktop layout reads it.
    ProviderContainer::instance().read(isSidebarVisibleProvider).toggle();
}

void WidgetTree::openSettings() {
    if (Navigator* navigator = Navigator::of(this)) {
        navigator->pushNamed(kSystemsConfigurationRoute);
    }
}

// The root window is held weakly because it may be destroyed while the dialog or the logout is
// pending. With no root from the start, the close is allowed without a question.
QCoro::Task<bool> WidgetTree::askToSignOut(QPointer<RootWindow> root) {
    if (!root) {
        co_return true;
    }
    DialogOptions spec;
    spec.title = kSignOutQuestion;
    // "Yes" keeps the question on screen, under the overlay, until the logout has ended.
    const auto logOut = [root]() -> QCoro::Task<std::optional<QVariant>> {
        if (root) {
            root->loading().show(QStringLiteral("loading"));
        }
        // A failed logout still lets the window close.
        const BaseResult result = co_await signOut();
        Q_UNUSED(result);
        co_return true;
    };
    spec.actions = {{QStringLiteral("Yes"), {}, logOut},
                    {QStringLiteral("No"), [] { return std::optional<QVariant>(false); }}};
    const std::optional<QVariant> answer = co_await root->dialogs().showDialog(std::move(spec));
    // "Yes" yields true, "No" yields false and a dialog without an answer yields nothing; just the
    // first counts. The overlay is shown on that path alone, so it is dismissed on that path
    // alone.
    const bool signedOut = answer && answer->toBool();
    if (signedOut && root) {
        root->loading().dismiss();
    }
    co_return signedOut;
}

} // namespace qv
