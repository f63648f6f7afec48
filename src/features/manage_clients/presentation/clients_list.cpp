/*
 * Shows the client register as a page with a search field, kind chips and a scrolling list of
 * tiles. User actions end in reload() or in a call on the ClientList provider; the provider's
 * state comes back through the watch, and render() picks the loading, error or list view from it.
 * The tiles hold no client themselves: the row binder connects their signals to handlers that
 * carry one. Rights are read once at construction and decide which entries, clicks and buttons
 * work. Deletes go through a guard, and code that resumes after a wait checks that the page still
 * exists.
 */
#include "features/manage_clients/presentation/clients_list.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "features/manage_clients/presentation/client_add_edit.h"
#include "features/manage_clients/presentation/client_icons.h"
#include "features/manage_clients/providers/client_form.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/plain_label.h"
#include "widgets/elements/popup_placement.h"
#include "widgets/lists/list_error_view.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/theme_kind.h"

#include <QAction>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int kTileHeight = 80;
constexpr int kPullDistance = 80;
// How far the floating "Add Client" button keeps from the page's right and bottom edges.
constexpr int kAddButtonMargin = 24;

// Gives "1 address" and "2 addresses". A count of 0 would read as singular, but clientSubtitle
// leaves out empty lists before it gets here.
QString counted(qsizetype count, const QString& noun, const QString& plural) {
    return QString::number(count) + QStringLiteral(" ") + noun + (count >= 2 ? plural : QString());
}

QWidget* emptyState(QWidget* parent) {
    const AppColorScheme& colors = AppTheme::current().colors;
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("clientsEmptyState"));
    auto* column = new QVBoxLayout(view);
    // Equal stretches above and below keep the icon and text in the vertical middle.
    column->addStretch(1);
    auto* icon = new QLabel(view);
    icon->setPixmap(clientPixmap(ClientGlyph::people, 64, colors.outline, view->devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* line = new PlainLabel(QStringLiteral("No clients found"), view);
    line->setObjectName(QStringLiteral("clientsEmptyTitle"));
    line->setFont(AppFonts::font(Typeface::nunitoSans, 16, 600));
    line->setAlignment(Qt::AlignCenter);
    column->addWidget(line);
    column->addStretch(1);
    return view;
}

QWidget* centredSpinner(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("clientsLoading"));
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new Spinner(AppTheme::current().colors.primary, 36, box), 0, Qt::AlignCenter);
    return box;
}

} // namespace

// Any type id other than company reads as "Personal", the same split that ClientTile::bind uses
// for the avatar.
QString clientSubtitle(const ClientModel& client) {
    QStringList parts{client.clientTypeId == ClientType::company ? QStringLiteral("Company")
                                                                 : QStringLiteral("Personal")};
    if (!client.addresses.isEmpty()) {
        parts << counted(client.addresses.size(), QStringLiteral("address"), QStringLiteral("es"));
    }
    if (!client.contacts.isEmpty()) {
        parts << counted(client.contacts.size(), QStringLiteral("contact"), QStringLiteral("s"));
    }
    return parts.join(QStringLiteral(" · "));
}

ClientTile::ClientTile(QWidget* parent)
    : QFrame(parent)
    , avatar_(new QLabel(this))
    , title_(new PlainLabel(this))
    , subtitle_(new PlainLabel(this))
    , menu_(new QToolButton(this)) {
    setObjectName(QStringLiteral("clientTile"));
    const AppColorScheme& colors = AppTheme::current().colors;
    setStyleSheet(QStringLiteral("#clientTile { background: %1; border: 1px solid %2; border-radius: 12px; }")
                      .arg(colors.surface.name(), colors.outlineVariant.name()));
    setCursor(Qt::PointingHandCursor);
    avatar_->setObjectName(QStringLiteral("clientAvatar"));
    avatar_->setFixedSize(44, 44);
    avatar_->setAlignment(Qt::AlignCenter);
    // The radius is half of the fixed 44 pixel side, which makes the square label a circle. Change
    // both together.
    avatar_->setStyleSheet(QStringLiteral("background: %1; border-radius: 22px;").arg(colors.primaryContainer.name()));
    title_->setObjectName(QStringLiteral("clientTitle"));
    title_->setFont(AppFonts::font(Typeface::nunitoSans, 16, 700));
    subtitle_->setObjectName(QStringLiteral("clientSubtitle"));
    subtitle_->setFont(AppFonts::font(Typeface::nunitoSans, 13));
    QPalette faint = subtitle_->palette();
    faint.setColor(QPalette::WindowText, colors.onSurfaceVariant);
    subtitle_->setPalette(faint);
    menu_->setObjectName(QStringLiteral("clientMenuButton"));
    menu_->setIcon(QIcon(clientPixmap(ClientGlyph::more, 20, colors.onSurface, devicePixelRatioF())));
    menu_->setAutoRaise(true);
    // Opened by hand: a tool button's own menu may hang out of the window at its right or bottom edge.
    menuPopup_ = new QMenu(menu_);
    menuPopup_->setObjectName(QStringLiteral("clientMenu"));
    edit_ = menuPopup_->addAction(QStringLiteral("Edit"));
    edit_->setData(QStringLiteral("edit"));
    delete_ = menuPopup_->addAction(QStringLiteral("Delete"));
    delete_->setData(QStringLiteral("delete"));
    connect(menu_, &QToolButton::clicked, this, [this] { popupInsideWindow(*menuPopup_, *menu_); });
    // The tile passes these on without saying which client is meant; the page's row binder
    // supplies the client.
    connect(edit_, &QAction::triggered, this, &ClientTile::editRequested);
    connect(delete_, &QAction::triggered, this, &ClientTile::deleteRequested);

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(title_);
    text->addWidget(subtitle_);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 8, 8, 8);
    row->setSpacing(12);
    row->addWidget(avatar_);
    row->addLayout(text, 1);
    row->addWidget(menu_);
}

// May run many times on one tile, so whatever depends on the client or the rights is set on each
// call, visible or hidden alike. A part set under a condition would keep the value of the previous
// client.
void ClientTile::bind(const ClientModel& client, bool canEdit, bool canDelete) {
    company_ = client.clientTypeId == ClientType::company;
    avatar_->setPixmap(clientPixmap(company_ ? ClientGlyph::business : ClientGlyph::person, 24,
                                    AppTheme::current().colors.onPrimaryContainer, devicePixelRatioF()));
    title_->setText(client.displayName());
    subtitle_->setText(clientSubtitle(client));
    edit_->setVisible(canEdit);
    delete_->setVisible(canDelete);
    menu_->setVisible(canEdit || canDelete);
}

QString ClientTile::title() const { return title_->text(); }
QString ClientTile::subtitle() const { return subtitle_->text(); }

// Members are built in the order the class declares them, so body_ has to stay declared before
// loading_, error_ and view_, which take it as their parent. The search field starts without a
// parent and gets one when its layout takes it in.
ClientsList::ClientsList(QWidget* parent)
    : QWidget(parent)
    , list_(ProviderContainer::instance(), clientListProvider, this, [this] { render(); })
    , rights_(rights())
    , search_(new QLineEdit)
    , body_(new QStackedWidget(this))
    , loading_(centredSpinner(body_))
    , error_(
          new ListErrorView(QStringLiteral("clientsError"), QStringLiteral("Failed to load clients"), body_))
    , view_(new RecycleListView(body_))
    , model_(new RecordListModel<ClientModel>({}, this)) {
    setObjectName(QStringLiteral("clientsList"));
    const AppColorScheme& colors = AppTheme::current().colors;

    auto* strip = new QWidget;
    strip->setObjectName(QStringLiteral("clientsSearchStrip"));
    strip->setFixedHeight(96);
    auto* stripColumn = new QVBoxLayout(strip);
    stripColumn->setContentsMargins(16, 4, 16, 8);
    stripColumn->setSpacing(8);
    search_->setObjectName(QStringLiteral("clientSearchField"));
    search_->setPlaceholderText(QStringLiteral("Search clients..."));
    search_->addAction(QIcon(clientPixmap(ClientGlyph::search, 18, colors.onSurfaceVariant, devicePixelRatioF())),
                       QLineEdit::LeadingPosition);
    clear_ = search_->addAction(QIcon(clientPixmap(ClientGlyph::clear, 18, colors.onSurfaceVariant, devicePixelRatioF())),
                                QLineEdit::TrailingPosition);
    clear_->setObjectName(QStringLiteral("clientSearchClear"));
    clear_->setToolTip(QStringLiteral("Clear"));
    clear_->setVisible(false);
    // Clearing the field in code does not emit returnPressed, so the reload has to be asked for
    // here.
    connect(clear_, &QAction::triggered, this, [this] {
        search_->clear();
        reload();
    });
    connect(search_, &QLineEdit::returnPressed, this, &ClientsList::reload);
    stripColumn->addWidget(search_);
    auto* chipRow = new QHBoxLayout;
    chipRow->setSpacing(8);
    // A button group is exclusive by default, so checking one chip unchecks the others.
    auto* group = new QButtonGroup(this);
    // The numbers are passed on unchanged as the provider's client type filter; 0 is also what
    // filter_ starts with, so "All" is checked at first.
    const QList<std::pair<QString, qint64>> chips{
        {QStringLiteral("All"), 0}, {QStringLiteral("Company"), 1}, {QStringLiteral("Personal"), 2}};
    for (const auto& [text, value] : chips) {
        auto* chip = new QPushButton(text);
        chip->setObjectName(QStringLiteral("clientChip") + text);
        chip->setCheckable(true);
        setThemeKind(chip, ThemeKind::chip);
        chip->setChecked(value == filter_);
        chip->setCursor(Qt::PointingHandCursor);
        group->addButton(chip);
        // The value is copied into the handler because the loop variable is gone by the time of a
        // click. filter_ must be set before reload(), which reads it.
        connect(chip, &QPushButton::clicked, this, [this, chip, value = value] {
            filter_ = value;
            chip->setChecked(true);
            reload();
        });
        chips_ << chip;
        chipRow->addWidget(chip);
    }
    chipRow->addStretch(1);
    stripColumn->addLayout(chipRow);

    view_->setObjectName(QStringLiteral("clientsListView"));
    view_->setSpacing(8);
    // Room at the sides, and below the last row for the floating "Add Client" button (made to fit it
    // where the button is placed).
    view_->setPadding(QMargins(16, 8, 16, 88));
    // Runs when a tile is given a row. The handlers copy the client, so an open menu or dialog
    // keeps acting on the client that was bound, even if the model's records are replaced
    // meanwhile.
    view_->setRowKind(0, rowKindFor<ClientTile>(*model_, kTileHeight,
                                                [this](ClientTile& tile, const ClientModel& client, bool) {
                                                    tile.bind(client, rights_.canEdit(), rights_.canDelete());
                                                    // Drops the connections from an earlier bind to this
                                                    // page. Without it, a tile bound to client A and
                                                    // then to client B would open or delete both. The
                                                    // tile's own connections from menu to signals stay,
                                                    // as their receiver is the tile.
                                                    tile.disconnect(this);
                                                    connect(&tile, &ClientTile::editRequested, this,
                                                            [this, client] { openAddEdit(client); });
                                                    connect(&tile, &ClientTile::deleteRequested, this,
                                                            [this, client] { confirmDelete(client); });
                                                }));
    view_->setModel(model_);
    view_->setLoadMore([this] { spawn(list_->loadMore()); });
    view_->setEmptyView(emptyState(view_));
    // Without the edit right, activating a row does nothing. The range check protects at() from a
    // row that the model does not hold.
    connect(view_, &RecycleListView::activated, this, [this](int row) {
        if (rights_.canEdit() && row >= 0 && row < model_->size()) {
            openAddEdit(model_->at(row));
        }
    });
    // Lets eventFilter() see the mouse events that the pull-down gesture is made of.
    view_->viewport()->installEventFilter(this);
    body_->addWidget(loading_);
    body_->addWidget(error_);
    body_->addWidget(view_);
    connect(error_, &ListErrorView::retryRequested, this, &ClientsList::reload);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBarSubPage(QStringLiteral("Manage Clients"), QStringLiteral("Client List"),
                                        AppBarSubPage::Parts{nullptr, {}, strip}, this));
    column->addWidget(body_, 1);

    // The button is in no layout, because it floats over the list; placeAddButton() sets its size
    // and position. Without the create right add_ stays null, which placeAddButton() checks for.
    if (rights_.canCreate()) {
        add_ = new QPushButton(QIcon(clientPixmap(ClientGlyph::add, 20, colors.onPrimary, devicePixelRatioF())),
                               QStringLiteral("Add Client"), this);
        add_->setObjectName(QStringLiteral("clientAddButton"));
        add_->setCursor(Qt::PointingHandCursor);
        add_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border-radius: 16px;"
                                           " padding: 12px 18px; font-weight: 600; }")
                                .arg(colors.primary.name(), colors.onPrimary.name()));
        connect(add_, &QPushButton::clicked, this, [this] { openAddEdit(std::nullopt); });
    }
    // Shows the state the provider already holds. It comes last because it uses the model, the
    // views and the stack set up above.
    render();
}

PageDescriptor ClientsList::descriptor() { return PageDescriptor(PageKinds::ClientsList); }

UserProfileAccessModel ClientsList::rights() {
    return CCommon::getUserProfileMenuAccessByMenuCode(QStringLiteral("CLM_CLIENT_LIST_PAGE"), QStringLiteral("CLM"));
}

// The loader check keeps a list that is still waiting for rows from counting as empty.
bool ClientsList::isEmptyStateShown() const {
    return body_->currentWidget() == view_ && model_->size() == 0 && !view_->isLoaderVisible();
}

bool ClientsList::isLoadingShown() const { return body_->currentWidget() == loading_; }

bool ClientsList::isErrorShown() const {
    return body_->currentWidget() == error_;
}

QList<ClientTile*> ClientsList::tiles() const {
    return view_->boundWidgets<ClientTile>();
}

// The clear icon follows the text here, on a reload, and not while the user types. It looks at the
// raw text while the search uses the trimmed one: " abc " searches for "abc", and a field of
// spaces searches for nothing but still offers the clear icon.
void ClientsList::reload() {
    clear_->setVisible(!search_->text().isEmpty());
    spawn(list_->loadInitial(search_->text().trimmed(), filter_));
}

void ClientsList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    placeAddButton();
    // Later shows keep the list as it is. The timer is tied to this page, so nothing runs if the
    // page is destroyed first. ClientList may have started the same unfiltered load itself by
    // then, and in that case it does not send a second request.
    if (!firstShown_) {
        firstShown_ = true;
        // After the first frame.
        QTimer::singleShot(0, this, [this] { reload(); });
    }
}

// F5 reloads from anywhere on the page; its children leave the key unhandled.
void ClientsList::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F5) {
        reload();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ClientsList::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeAddButton();
}

void ClientsList::placeAddButton() {
    if (!add_) {
        return;
    }
    // The size must be settled first, since the position is worked out back from the right and
    // bottom edges. This runs on the first show and on later ones too, when the style may have
    // changed the size.
    add_->adjustSize();
    add_->move(width() - add_->width() - kAddButtonMargin, height() - add_->height() - kAddButtonMargin);
    add_->raise();
    // Below the last row, room for the button as the style sized it, so at the end no row is under it.
    const int room = add_->height() + 2 * kAddButtonMargin;
    // A resize seldom changes the button's height, so the padding is set again just when the room
    // differs. A button 44 high needs 44 + 2 * 24 = 92; the 88 from the constructor fits one 40
    // high.
    if (room != roomForAdd_) {
        roomForAdd_ = room;
        view_->setPadding(QMargins(16, 8, 16, room));
    }
}

// Dragging the list down while it is at its top reloads, as a pull-down does.
bool ClientsList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_->viewport()) {
        // A drag counts only if it begins with the list at its top; otherwise pullFrom_ stays
        // unset and the moves are ordinary scrolling.
        if (event->type() == QEvent::MouseButtonPress && view_->verticalScrollBar()->value() == 0) {
            pullFrom_ = static_cast<QMouseEvent*>(event)->position().toPoint().y();
            pulled_ = false;
        } else if (event->type() == QEvent::MouseMove && pullFrom_) {
            // Worked out afresh on each move, so dragging back up cancels the pull. From a press
            // at y 30, a last move at 110 reloads and one at 109 does not.
            pulled_ = static_cast<QMouseEvent*>(event)->position().toPoint().y() - *pullFrom_ >= kPullDistance;
        } else if (event->type() == QEvent::MouseButtonRelease && pullFrom_) {
            // The gesture is reset before the reload, so its result has to be kept in a local
            // first.
            const bool pulled = pulled_;
            pullFrom_.reset();
            pulled_ = false;
            if (pulled) {
                reload();
                // Swallows the release that ended a pull, so the viewport does not handle it as
                // the end of a click. Other events go on as usual.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The order of the checks matters: loading wins over an error, and an error over rows. The first
// two return before the model is touched, so it keeps its old records out of sight until the next
// good state.
void ClientsList::render() {
    const ClientPaginatedState& state = list_->list();
    if (state.isLoading) {
        body_->setCurrentWidget(loading_);
        return;
    }
    if (isFailedRead(state)) {
        // Relies on isFailedRead() being true only for a state that has an error, as the optional
        // is read without a check.
        error_->setBackEndMessage(*state.error);
        body_->setCurrentWidget(error_);
        return;
    }
    model_->setRecords(state.items, list_->rowsRevision());
    // With no items the loader stays hidden even if hasMore is set, so that the empty view can
    // count as shown.
    view_->setLoaderVisible(!state.items.isEmpty() && state.hasMore);
    body_->setCurrentWidget(view_);
}

// The form provider is kept alive between visits, so it is loaded before the move; otherwise the
// page could open on edits left from the last client. No client means an empty one is loaded, and
// the descriptor is told the same.
void ClientsList::openAddEdit(std::optional<ClientModel> client) {
    ProviderContainer::instance().read(clientFormProvider).load(client.value_or(ClientModel::empty()));
    spawn(selectedAppDrawerMenu().moveToWidget(ClientAddEdit::descriptor(client)));
}

void ClientsList::confirmDelete(const ClientModel& client) {
    if (deleting_.isBusy()) {
        return;
    }
    confirm(
        this, QStringLiteral("Delete Client"),
        QStringLiteral("Delete \"") + client.displayName() + QStringLiteral("\"? This cannot be undone."),
        [self = QPointer<ClientsList>(this), client] {
            // The guard is asked again because another delete may have begun while the dialog was
            // open. The page may also have gone by then, hence the QPointer.
            if (self && self->deleting_.tryBegin()) {
                spawn(self->deleteClient(client));
            }
        },
        QStringLiteral("Delete"));
}

// The client is taken by value so that it lives in the coroutine across the wait; a reference
// could dangle.
QCoro::Task<> ClientsList::deleteClient(ClientModel client) {
    QPointer<ClientsList> self(this);
    ClientList* list = list_.get();
    const bool deleted = co_await list->deleteClient(client.id);
    // The page may have been closed during the request. From here on, its members are reached
    // through self after this check.
    if (!self) {
        co_return;
    }
    if (deleted) {
        // No reload is needed: ClientList has already taken the row out of its state, and the
        // watch redraws the list.
        self->deleting_.succeeded();
        CCNotifiers(self).showSuccessMessage(QStringLiteral("Client deleted."));
    } else {
        // The callback checks self again, in case it runs after the page has gone.
        self->deleting_.failed([self] {
            if (self) {
                CCNotifiers(self).showErrorMessage(QStringLiteral("Failed to delete client."));
            }
        });
    }
}

} // namespace qv
