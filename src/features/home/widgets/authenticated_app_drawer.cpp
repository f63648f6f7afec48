/*
 * Paints the navigation panel and rebuilds its rows from the current page, the main menu list and
 * the cached access rights. The header and the "Sign Out" row are made once in the constructor;
 * the rows between them are thrown away and made again when either watch fires. A tap changes the
 * shared navigation state instead of touching the rows, and the watch on that state then brings
 * the new highlight. The title of the module in use is kept in a provider, so the mark lasts
 * across rebuilds.
 */
#include "features/home/widgets/authenticated_app_drawer.h"

#include "core/async/spawn.h"
#include "core/logging/console_log.h"
#include "core/session/hive_user_menu_access.h"
#include "core/settings/box_names.h"
#include "core/storage/box_store.h"
#include "core/utils/ccommon.h"
#include "features/auth/data/sign_out.h"
#include "features/home/pages/page_kinds.h"
#include "features/home/pages/pages_utility.h"
#include "features/home/presentation/user_profile_page.h"
#include "features/home/widgets/drawer_list_tile.h"
#include "widgets/elements/elided_label.h"
#include "widgets/idle/idle_countdown_widget.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/route_names.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

namespace {

// A row for the page shown already leaves it as it is, with what it loaded.
void showFromMenu(const PageDescriptor& page) {
    if (!selectedAppDrawerMenu().isShown(page)) {
        spawn(selectedAppDrawerMenu().moveToWidget(page));
    }
}

const QStringList& homeKinds() {
    static const QStringList kinds{PageKinds::HomePage, PageKinds::BarCodeScanPage,
                                   PageKinds::MyActivityList};
    return kinds;
}

// An index outside the list gives an empty kind here; there is no fallback to the first page.
QString currentPageKind() {
    const QList<PageDescriptor>& pages = pageListMainMenu();
    const int index = selectedAppDrawerMenu().state();
    return index >= 0 && index < pages.size() ? pages[index].kind() : QString();
}

QColor drawerInk(qreal opacity) {
    QColor color = DrawerListTile::foreground();
    color.setAlphaF(opacity);
    return color;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    followThemeColor(line, QPalette::Window, [](const AppTheme&) { return drawerInk(0.25); });
    return line;
}

// One line, cut with an ellipsis when the drawer is too narrow for it.
ElidedLabel* textLabel(const QString& text, int pixelSize, bool bold, qreal opacity, QWidget* parent) {
    auto* label = new ElidedLabel(text, parent);
    QFont f = label->font();
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    label->setFont(f);
    followThemeColor(label, QPalette::WindowText, [opacity](const AppTheme&) { return drawerInk(opacity); });
    return label;
}

// The avatar: a round label that opens the profile.
class Avatar : public QLabel {
public:
    explicit Avatar(const QString& initials, QWidget* parent)
        : QLabel(initials, parent) {
        setObjectName(QStringLiteral("drawerAvatar"));
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        // The 24 pixel radius in the style sheet is half of this side, which makes the circle;
        // change both together.
        setFixedSize(48, 48);
        setCursor(Qt::PointingHandCursor);
        followThemeStyleSheet(this, [](const AppTheme&) {
            // HexArgb keeps the alpha in the colour text: a white foreground at 0.2 becomes
            // #33ffffff.
            return QStringLiteral("QLabel { border-radius: 24px; background: %1; color: %2; font-weight: bold; "
                                  "font-size: 17px; }")
                .arg(drawerInk(0.2).name(QColor::HexArgb), drawerInk(1.0).name(QColor::HexArgb));
        });
    }

protected:
    // Accepting the press makes this label the receiver of the release; otherwise the press would
    // go on to the parent.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Letting go outside the avatar cancels the tap. Unlike a row tap, this asks for the move
        // without checking first whether the page is shown.
        if (rect().contains(event->position().toPoint())) {
            spawn(selectedAppDrawerMenu().moveToWidget(UserProfilePage::descriptor()));
        }
    }
};

} // namespace

AuthenticatedAppDrawer::AuthenticatedAppDrawer(QWidget* parent)
    : QWidget(parent)
    , selected_(ProviderContainer::instance(), selectedAppDrawerMenuProvider, this, [this] { rebuildRows(); })
    , menuList_(ProviderContainer::instance(), menuListProvider, this, [this] { rebuildRows(); }) {
    setObjectName(QStringLiteral("authenticatedAppDrawer"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("drawerScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the row width the same whether or not the list overflows.
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    followThemeStyleSheet(scroll_, [](const AppTheme&) {
        return QStringLiteral(
                   "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"
                   "QScrollBar:vertical { background: transparent; width: 6px; margin: 2px 0; }"
                   "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 24px; }"
                   "QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }"
                   "QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: transparent; }")
            .arg(drawerInk(0.35).name(QColor::HexArgb));
    });
    column->addWidget(scroll_, 1);

    column->addWidget(divider(this));
    signOut_ =
        new DrawerListTile(MenuIcon{MenuGlyph::power, QColor(0xE5, 0x39, 0x35)}, QStringLiteral("Sign Out"),
                           {.bold = true, .onTap = [this] { spawn(signOut()); }}, this);
    signOut_->setObjectName(QStringLiteral("drawerSignOut"));
    column->addWidget(signOut_);
    column->addSpacing(8);
    rebuildRows();
}

// The signed-in user is read once here; a later change of CCommon::currentUser doesn't reach the
// header of an existing drawer.
QWidget* AuthenticatedAppDrawer::buildHeader() {
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("drawerHeader"));
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(16, 12, 16, 0);
    column->setSpacing(10);
    idle_ = new IdleCountdownWidget(header);
    column->addWidget(idle_);

    const UserInfoModel user = CCommon::currentUser.value_or(UserInfoModel{});
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    avatar_ = new Avatar(CCommon::currentUser ? initials(user.FirstName, user.LastName) : QString(), header);
    row->addWidget(avatar_);
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    const QString name = (user.FirstName + QLatin1Char(' ') + user.LastName).trimmed();
    fullName_ = textLabel(CCommon::currentUser ? name : QString(), 16, true, 1.0, header);
    fullName_->setObjectName(QStringLiteral("drawerFullName"));
    names->addWidget(fullName_);
    auto* tag = textLabel(QStringLiteral("QUARVEL"), 11, true, 0.7, header);
    tag->setObjectName(QStringLiteral("drawerTag"));
    names->addWidget(tag);
    row->addLayout(names, 1);
    column->addLayout(row);
    column->addSpacing(4);
    column->addWidget(divider(header));
    return header;
}

// An empty name adds no letter: "ana" and "diaz" give "AD", "ana" with an empty last name gives
// "A".
QString AuthenticatedAppDrawer::initials(const QString& firstName, const QString& lastName) {
    return firstName.left(1).toUpper() + lastName.left(1).toUpper();
}

QString AuthenticatedAppDrawer::initialsText() const {
    return avatar_->text();
}
QString AuthenticatedAppDrawer::fullNameText() const {
    return fullName_->text();
}

// Walks the cached rights and joins each one to its main-list entry by menu code, so the cache
// sets the order while icon, title, page and sub-menus come from the main list. With granted rows
// A, C, A and a main list holding just A and B, the result is A alone: C has no entry, the second
// A is a duplicate and B has no right.
QList<UserAppDrawerMenuModel>
AuthenticatedAppDrawer::menuEntries(const QList<UserAppDrawerMenuModel>& mainList) {
    // The map points into mainList, which must stay unchanged until the loop over the rights ends.
    // Of two entries with the same code, the later one wins.
    QHash<QString, const UserAppDrawerMenuModel*> byCode;
    for (const UserAppDrawerMenuModel& entry : mainList) {
        byCode.insert(entry.menuCode, &entry);
    }
    QList<UserAppDrawerMenuModel> entries;
    const BoxStore& store = BoxStore::instance();
    if (!store.isBoxOpen(kBoxUserAccessCache) || !CCommon::currentUser) {
        return entries;
    }
    // The rights were asked for the signed-in profile; a reply may still carry rows of others.
    const QString profileCode = CCommon::currentUser->ProfileCode;
    QSet<QString> shown;
    for (const BoxValue& value : store.box(kBoxUserAccessCache).values()) {
        if (!value.isRecord<HiveUserMenuAccess>()) {
            continue;
        }
        const auto& row = value.toRecord<HiveUserMenuAccess>();
        const UserAppDrawerMenuModel* mapped = byCode.value(row.menuCode);
        if (row.profileCode != profileCode || !HiveUserMenuAccess::grants(row.view) || mapped == nullptr ||
            shown.contains(row.menuCode)) {
            continue;
        }
        // Recorded after the other checks have passed, so a denied row doesn't hide a later row
        // that grants the same code.
        shown.insert(row.menuCode);
        entries << UserAppDrawerMenuModel(row.menuCode, mapped->icon, mapped->title, mapped->page,
                                          mapped->pages, mapped->subMenus);
    }
    return entries;
}

void AuthenticatedAppDrawer::rebuildRows() {
    if (!scroll_) {
        return;
    }
    // The old rows go later: the tap that led here may be running in one of them.
    if (QWidget* old = scroll_->takeWidget()) {
        old->hide();
        // takeWidget gives up the scroll area's ownership, so the old host has to be deleted here.
        old->deleteLater();
    }
    rowsHost_ = new QWidget;
    rowsHost_->setObjectName(QStringLiteral("drawerRows"));
    auto* list = new QVBoxLayout(rowsHost_);
    list->setContentsMargins(0, 8, 0, 0);
    list->setSpacing(0);
    auto* label = textLabel(QStringLiteral("NAVIGATION"), 11, true, 0.7, rowsHost_);
    label->setObjectName(QStringLiteral("drawerSectionLabel"));
    label->setPadding({20, 4, 0, 8});
    list->addWidget(label);

    const QString currentKind = currentPageKind();
    list->addWidget(new DrawerListTile(MenuIcon{MenuGlyph::home}, QStringLiteral("Home"),
                                       {.selected = homeKinds().contains(currentKind),
                                        .bold = true,
                                        .onTap = [] { selectedAppDrawerMenu().update(); }},
                                       rowsHost_));
    addModuleRows(list, currentKind);
    list->addSpacing(12);
    list->addStretch(1);
    // The host goes in once its layout is filled; from here on the scroll area owns it.
    scroll_->setWidget(rowsHost_);
}

// Finds the module in use in three passes, each tried only when the one before found nothing, and
// the first match in a pass wins: the module that owns the page, then one with a sub-row for it,
// then the one remembered by title. Say the remembered title belongs to entry 1 and the form shown
// is named by no module or sub-row: the first two passes leave -1 and the third gives 1.
void AuthenticatedAppDrawer::addModuleRows(QVBoxLayout* list, const QString& currentKind) {
    const QList<UserAppDrawerMenuModel> entries = menuEntries(menuList_->entries);
    // The module in use owns the page shown; a page that no module lists, but that a module's
    // sub-row opens, belongs to that module.
    qsizetype inUseAt = -1;
    for (qsizetype i = 0; i < entries.size() && inUseAt < 0; ++i) {
        inUseAt = entries[i].ownsPageOfKind(currentKind) ? i : -1;
    }
    for (qsizetype i = 0; i < entries.size() && inUseAt < 0; ++i) {
        const QList<UserAppDrawerMenuModel>& subs = entries[i].subMenus;
        inUseAt = std::any_of(subs.begin(), subs.end(),
                              [&](const UserAppDrawerMenuModel& sub) { return sub.page.kind() == currentKind; })
                      ? i
                      : -1;
    }
    // A page that neither names (a record's view or form opened from a module's list) stays with the
    // module marked before it.
    Notifier<QString>& marked = ProviderContainer::instance().read(drawerModuleInUseProvider);
    const QString lastModule = homeKinds().contains(currentKind) ? QString() : marked.state();
    for (qsizetype i = 0; i < entries.size() && inUseAt < 0 && !lastModule.isEmpty(); ++i) {
        inUseAt = entries[i].title == lastModule ? i : -1;
    }
    // Storing the result also clears the memory when nothing matched, which includes an empty
    // menu. The drawer doesn't watch this provider, so writing it during a rebuild doesn't call
    // for another one.
    marked.setState(inUseAt >= 0 ? entries[inUseAt].title : QString());
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const UserAppDrawerMenuModel& entry = entries[i];
        const bool inUse = i == inUseAt;
        // A module without sub-rows has nothing to unfold: no chevron.
        const bool unfolds = !entry.subMenus.isEmpty();
        std::optional<MenuGlyph> trailing;
        if (unfolds) {
            trailing = inUse ? MenuGlyph::chevronUp : MenuGlyph::chevronRight;
        }
        // The tap keeps its own copy of the entry, since the list it came from ends with this
        // method.
        list->addWidget(new DrawerListTile(entry.icon, entry.title,
                                           {.selected = inUse,
                                            .showTrailing = unfolds,
                                            .trailing = trailing,
                                            .onTap = [this, entry] { openModule(entry); }},
                                           rowsHost_));
        // Just the module in use shows its sub-rows. When it was found by the remembered title,
        // none of them is lit, because the second pass would have matched a sub-row of this kind.
        if (!inUse) {
            continue;
        }
        for (const UserAppDrawerMenuModel& sub : entry.subMenus) {
            list->addWidget(new DrawerListTile(sub.icon, sub.title,
                                               {.selected = sub.page.kind() == currentKind,
                                                .subRow = true,
                                                .onTap = [page = sub.page] { showFromMenu(page); }},
                                               rowsHost_));
        }
    }
}

// Chooses the store-order tab before asking for the page, so a page built by the move finds it
// set. A module outside the store orders resets the tab to 0. The tab is set even when the page is
// already shown, where showFromMenu does nothing.
void AuthenticatedAppDrawer::openModule(const UserAppDrawerMenuModel& entry) {
    const int tab = PagesUtility::indexOfKind(PagesUtility::pagesListStoreOrders(), entry.page.kind());
    if (tab >= 0) {
        selectedStoreOrderPage().setState(tab);
        invalidateStoreOrderLists();
    } else {
        selectedStoreOrderPage().setState(0);
    }
    showFromMenu(entry.page);
}

QList<DrawerListTile*> AuthenticatedAppDrawer::rows() const {
    // The search runs below the rows' host, so "Sign Out", a child of the drawer itself, is not
    // among the results.
    return rowsHost_ ? rowsHost_->findChildren<DrawerListTile*>() : QList<DrawerListTile*>{};
}

// The result is only logged: the login page replaces the current one even when the logout failed.
QCoro::Task<> AuthenticatedAppDrawer::signOut() {
    // The drawer may be destroyed during the await, so nothing of it is touched afterwards until
    // this pointer has been checked.
    QPointer<AuthenticatedAppDrawer> self = this;
    // The qualified name reaches the free function; a bare signOut() would call this method again.
    const BaseResult result = co_await qv::signOut();
    qCDebug(qv::consoleLog).noquote() << QStringLiteral("Logout status: %1").arg(result.status);
    if (!self) {
        co_return;
    }
    if (Navigator* navigator = Navigator::of(self)) {
        navigator->pushReplacementNamed(routes::login);
    }
}

void AuthenticatedAppDrawer::paintEvent(QPaintEvent*) {
    const AppTheme& theme = AppTheme::current();
    QPainter painter(this);
    // These two backgrounds pair with onSurface and onPrimary in DrawerListTile::foreground();
    // change them together to keep the text readable.
    painter.fillRect(rect(), theme.colors.isDark ? theme.drawer.background : theme.colors.primary);
}

} // namespace qv
