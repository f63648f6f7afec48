/*
 * Builds the maintenance list screens and keeps them in step with the page width, the view mode
 * and the state a subclass reports. build() creates either the no-access page or the full one;
 * start() then lays out, renders and begins reading the stored mode. From there, resizes, mode
 * changes and list updates end in render(), which turns shown() into one page of content_ and then
 * brings the selected row and side panel in line. content_ stays null on the no-access page, and
 * hasList() tests that before list widgets are touched. The free functions make the toolbar, list
 * and overlay parts.
 */
#include "features/equipment_maintenance/presentation/em_list_screen.h"

#include "core/storage/preferences_store.h"
#include "core/utils/ccommon.h"
#include "features/equipment_maintenance/widgets/em_bottom_navbar.h"
#include "features/equipment_maintenance/widgets/em_form_parts.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/no_access_view.h"
#include "widgets/elements/plain_label.h"
#include "widgets/elements/skeleton.h"
#include "widgets/layout/em_list_layout.h"
#include "widgets/lists/detail_pane.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// Works on a copy of the widget's palette, so only the text role changes and the other colours
// stay.
void emListTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

EmGlyph emModeGlyph(EmViewMode mode) {
    switch (mode) {
    case EmViewMode::grid:
        return EmGlyph::grid;
    case EmViewMode::list:
        return EmGlyph::list;
    case EmViewMode::table:
        break;
    }
    return EmGlyph::table;
}

} // namespace

// These names are what the preferences store holds, so renaming one makes values already stored
// unreadable to emViewModeFromName(). buildToggle() also derives tooltips and object names from
// them.
QString emViewModeName(EmViewMode mode) {
    switch (mode) {
    case EmViewMode::grid:
        return QStringLiteral("grid");
    case EmViewMode::list:
        return QStringLiteral("list");
    case EmViewMode::table:
        return QStringLiteral("table");
    }
    return {};
}

// Searches by emViewModeName(), so the two directions cannot disagree. The match is
// case-sensitive: "grid" gives a mode, "Grid" gives none. A new mode must be added to this list as
// well.
std::optional<EmViewMode> emViewModeFromName(const QString& name) {
    for (const EmViewMode mode : {EmViewMode::grid, EmViewMode::list, EmViewMode::table}) {
        if (emViewModeName(mode) == name) {
            return mode;
        }
    }
    return std::nullopt;
}

void emStoreViewMode(const QString& key, EmViewMode mode) {
    // The lambda captures nothing and takes its values as parameters, because a coroutine's
    // parameters are kept in its frame. Captures would live in the temporary lambda, which is gone
    // once this statement ends, while the write may still be suspended.
    spawn([](QString key, QString name) -> QCoro::Task<> {
        PreferencesStore* store = co_await PreferencesStore::getInstance();
        store->setText(key, name);
    }(key, emViewModeName(mode)));
}

QCoro::Task<std::optional<QString>> emStoredViewModeName(QString key) {
    // This await stands outside the try, so a failure to get the store reaches the caller; only an
    // exception from getText() becomes the empty text. loadViewMode() treats the two results
    // differently: none keeps the current mode, the empty text selects the fallback.
    PreferencesStore* store = co_await PreferencesStore::getInstance();
    try {
        co_return store->getText(key);
    } catch (const std::exception&) {
        // A value of another kind names no mode.
        co_return QString();
    }
}

// The equal stretches above and below keep the icon and text centred vertically at any height. The
// widget is returned without a parent, so the caller has to place it.
QWidget* emListEmptyState(EmGlyph glyph, const QString& text, const QString& name) {
    const AppColorScheme& c = AppTheme::current().colors;
    auto* view = new QWidget;
    view->setObjectName(name);
    auto* column = new QVBoxLayout(view);
    column->addStretch(1);
    auto* icon = new QLabel;
    icon->setPixmap(emGlyphPixmap(glyph, 56, c.outline, view->devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* line = new PlainLabel(text);
    line->setObjectName(name + QStringLiteral("Text"));
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    line->setFont(AppFonts::font(Typeface::nunitoSans, 16, 600));
    emListTextColor(line, c.onSurfaceVariant);
    column->addWidget(line);
    column->addStretch(1);
    return view;
}

QToolButton* emListToggleButton(EmGlyph glyph, const QString& tip, const QString& name) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setToolTip(tip);
    button->setAccessibleName(tip);
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(emGlyphIcon(glyph, 20, Qt::white));
    button->setIconSize(QSize(20, 20));
    button->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 6px; padding: 5px; }"
                                         "QToolButton:checked { background: rgba(255, 255, 255, 0.28); }"
                                         "QToolButton:focus { border: 1px solid white; }"));
    return button;
}

namespace {

const QMargins kListPadding(12, 10, 12, 12);
const QMargins kGridPadding(12, 12, 12, 12);

} // namespace

RecycleListView* emListRecycleView(const QString& name, QWidget* parent) {
    auto* view = new RecycleListView(parent);
    view->setObjectName(name);
    view->setFrameShape(QFrame::NoFrame);
    auto* loader = new QWidget;
    loader->setObjectName(QStringLiteral("emListProgressRow"));
    loader->setFixedHeight(56);
    auto* layout = new QVBoxLayout(loader);
    layout->addWidget(new Spinner(AppTheme::current().colors.primary, 28, loader), 0, Qt::AlignCenter);
    // The loader row is only handed over here; render() shows or hides it while a further page
    // loads.
    view->setLoaderView(loader);
    return view;
}

bool emListCanCreate(const QString& menuCode) {
    return CCommon::getUserProfileMenuAccessByMenuCode(menuCode, QStringLiteral("EQM")).canCreate();
}

QPushButton* emListCreateButton(const QString& text, const QString& name, QWidget* parent) {
    const AppColorScheme& c = AppTheme::current().colors;
    auto* button = new QPushButton(emGlyphIcon(EmGlyph::add, 18, c.onPrimary), text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(AppFonts::font(Typeface::nunitoSans, 13, 700));
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px;"
                       " padding: 8px 14px; }"
                       "QPushButton:focus { border: 2px solid %3; }")
            .arg(c.primary.name(), c.onPrimary.name(), c.onSurface.name()));
    return button;
}

EmListSearch emListSearch(const QString& name, const QString& hint, QWidget* parent) {
    const AppColorScheme& c = AppTheme::current().colors;
    EmListSearch search{new QWidget(parent), new QLineEdit, new QToolButton};
    search.field->setObjectName(name);
    search.field->setPlaceholderText(hint);
    search.field->setAccessibleName(hint);
    search.field->addAction(emGlyphIcon(EmGlyph::search, 18, c.onSurfaceVariant), QLineEdit::LeadingPosition);
    search.clear->setObjectName(name + QStringLiteral("Clear"));
    search.clear->setToolTip(QStringLiteral("Clear"));
    search.clear->setAutoRaise(true);
    search.clear->setCursor(Qt::PointingHandCursor);
    search.clear->setIcon(emGlyphIcon(EmGlyph::clear, 18, c.onSurfaceVariant));
    emKeepPlaceWhenHidden(search.clear);
    // textChanged does not fire for the initial empty text, so the first state has to be set by
    // hand.
    search.clear->hide();
    auto* row = new QHBoxLayout(search.box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(search.field, 1);
    row->addWidget(search.clear);
    QObject::connect(search.field, &QLineEdit::textChanged, search.clear,
                     [clear = search.clear](const QString& text) { clear->setVisible(!text.isEmpty()); });
    // clear() emits textChanged, which hides the cross and, through the connection made in
    // buildToolbar(), reloads the list. Focus goes back to the field because the button just
    // pressed disappears.
    QObject::connect(search.clear, &QToolButton::clicked, search.field, [field = search.field] {
        field->clear();
        field->setFocus();
    });
    return search;
}

// Places the parts by hand, since the bar has no layout. Take a bar 700 wide and parts 36 high
// that want 140, 280 and 300: the row is 676 wide, the first two start at x 12 and 164, and the
// third would end at 756, past 688, so it moves to y 60. The bar becomes 60 + 36 + 12 + 1 = 109
// high.
void emLayoutToolbar(QWidget* toolbar, const QList<std::pair<QWidget*, int>>& parts, bool narrow) {
    const int margin = 12;
    const int gap = narrow ? 8 : 12;
    // The floor of 100 keeps widths positive while the bar is still tiny: at 20 wide the
    // subtraction alone would give -4.
    const int available = std::max(toolbar->width() - 2 * margin, 100);
    int x = margin;
    int y = margin;
    int lineHeight = 0;
    for (const auto& [widget, wanted] : parts) {
        const int h = std::max(widget->sizeHint().height(), 36);
        const int w = narrow ? available : std::min(wanted, available);
        // A part at the left margin never wraps, however wide it is, so no empty line arises. When
        // narrow, every part after the first starts a new line.
        if (x > margin && (narrow || x + w > margin + available)) {
            y += lineHeight + gap;
            x = margin;
            lineHeight = 0;
        }
        widget->setGeometry(x, y, w, h);
        x += w + gap;
        lineHeight = std::max(lineHeight, h);
    }
    // The extra 1 leaves room for the bottom border that buildToolbar() gives the bar.
    toolbar->setFixedHeight(y + lineHeight + margin + 1);
}

// A page outside any root window gives a null root_, and the guard then does nothing.
EmOverlayGuard::EmOverlayGuard(QWidget* page, const QString& text)
    : root_(RootWindow::of(page)) {
    if (root_) {
        root_->loading().show(text);
    }
}

// root_ is a QPointer, so it reads as null if the window was destroyed while the guard lived, and
// dismiss() is skipped.
EmOverlayGuard::~EmOverlayGuard() {
    if (root_) {
        root_->loading().dismiss();
    }
}

QCoro::Task<> emMoveBehindOverlay(QWidget* page, QString text, PageDescriptor target) {
    // The guard lives in the coroutine's frame, so the overlay stays up across the await and goes
    // away when the move ends or throws. `page` is read only here, before the await, so it may be
    // deleted during the move; `text` and `target` are held by value for the same reason.
    const EmOverlayGuard overlay(page, text);
    co_await selectedAppDrawerMenu().moveToWidget(std::move(target));
}

// Creates no child widgets, because the model they need belongs to the subclass and does not exist
// yet. mode_ reads look_.fallback, which relies on look_ being declared before mode_.
EmListScreen::EmListScreen(EmListScreenLook look, QWidget* parent)
    : QWidget(parent)
    , look_(std::move(look))
    , mode_(look_.fallback) {
    setObjectName(look_.pageName.isEmpty() ? look_.name + QStringLiteral("Manage") : look_.pageName);
}

EmListScreen::~EmListScreen() {
    // EmRecordListScreen makes its model a child of the screen, so views and model are deleted
    // together by Qt. Detaching first means no view still refers to the model during that. The
    // pointers are null on the no-access page.
    for (RecycleListView* view : {list_, grid_, table_}) {
        if (view) {
            view->setModel(nullptr);
        }
    }
}

void EmListScreen::build(QAbstractItemModel* model) {
    // Returning here leaves content_ null, so hasList() is false and start(), render(),
    // setViewMode() and the layout part of resizeEvent() do nothing from then on.
    if (look_.checksView &&
        !CCommon::getUserProfileMenuAccessByMenuCode(look_.menuCode, QStringLiteral("EQM")).canView()) {
        buildNoAccess();
        return;
    }
    auto* appBar = new AppBarSubPage(QStringLiteral("Equipment Maintenance"), look_.subtitle,
                                     AppBarSubPage::Parts{nullptr, {buildToggle()}, nullptr});
    bar_ = new EMBottomNavbar(std::function<void(int)>());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(appBar);
    column->addWidget(buildToolbar());
    column->addWidget(buildContent(model), 1);
    column->addWidget(bar_);
}

void EmListScreen::buildNoAccess() {
    auto* denied = new NoAccessView(NoAccessView::kDefaultMessage, this);
    denied->setObjectName(look_.name + QStringLiteral("NoAccess"));
    // Set on this page too, so bottomBar() is not null after build() whichever page was made.
    bar_ = new EMBottomNavbar(std::function<void(int)>());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBarSubPage(QStringLiteral("Equipment Maintenance"), look_.subtitle));
    column->addWidget(denied, 1);
    column->addWidget(bar_);
}

QWidget* EmListScreen::buildToggle() {
    auto* toggle = new QWidget;
    toggle->setObjectName(look_.name + QStringLiteral("ViewToggle"));
    auto* row = new QHBoxLayout(toggle);
    row->setContentsMargins(0, 0, 8, 0);
    row->setSpacing(2);
    for (const EmViewMode mode : look_.modes) {
        QString tip = emViewModeName(mode);
        // "grid" becomes "Grid" for the tooltip and "emViewGrid" for the object name. Indexing the
        // first character needs a non-empty name, which each mode has.
        tip[0] = tip[0].toUpper();
        QToolButton* button = emListToggleButton(emModeGlyph(mode), tip, QStringLiteral("emView") + tip);
        row->addWidget(button);
        modeButtons_ << std::pair{mode, button};
        connect(button, &QToolButton::clicked, this, [this, mode] { setViewMode(mode); });
    }
    return toggle;
}

QWidget* EmListScreen::buildToolbar() {
    toolbar_ = new QWidget;
    toolbar_->setObjectName(look_.name + QStringLiteral("Toolbar"));
    toolbar_->setAttribute(Qt::WA_StyledBackground);
    // The #name selector keeps the border off the child widgets, and WA_StyledBackground above
    // lets a plain QWidget paint it.
    toolbar_->setStyleSheet(
        QStringLiteral("QWidget#%1 { border-bottom: 1px solid %2; }")
            .arg(toolbar_->objectName(), AppTheme::current().colors.outlineVariant.name()));
    // Button and search box are parented straight to the toolbar, with no layout; layoutToolbar()
    // gives them their geometry.
    create_ = emListCreateButton(
        look_.createText,
        look_.createName.isEmpty() ? look_.name + QStringLiteral("Create") : look_.createName, toolbar_);
    connect(create_, &QPushButton::clicked, this, [this] { openCreate(); });
    search_ = emListSearch(look_.name + QStringLiteral("Search"), look_.searchHint, toolbar_);
    connect(search_.field, &QLineEdit::textChanged, this, [this] { reload(); });
    return toolbar_;
}

QWidget* EmListScreen::buildContent(QAbstractItemModel* model) {
    content_ = new QStackedWidget;
    content_->setObjectName(look_.name + QStringLiteral("Content"));
    empty_ = emListEmptyState(look_.emptyGlyph, look_.emptyText, look_.name + QStringLiteral("Empty"));
    error_ = new ListErrorView(look_.name + QStringLiteral("Error"), look_.failureText);
    connect(error_, &ListErrorView::retryRequested, this, [this] { reload(); });
    masterDetail_ = new QWidget;
    leftColumn_ = new QWidget;
    list_ = emListRecycleView(look_.name + QStringLiteral("List"), leftColumn_);
    list_->setSpacing(6);
    list_->setPadding(kListPadding);
    auto* leftLayout = new QVBoxLayout(leftColumn_);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(list_);
    divider_ = new QFrame;
    divider_->setObjectName(look_.name + QStringLiteral("Divider"));
    divider_->setFixedWidth(1);
    divider_->setStyleSheet(
        QStringLiteral("background: %1;").arg(AppTheme::current().colors.outlineVariant.name()));
    right_ = new DetailPane(emListEmptyState(
        EmGlyph::touch, look_.emptyPanelText,
        look_.emptyPanelName.isEmpty() ? look_.name + QStringLiteral("EmptyPanel") : look_.emptyPanelName));
    auto* row = new QHBoxLayout(masterDetail_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(leftColumn_);
    row->addWidget(divider_);
    row->addWidget(right_, 1);

    grid_ = emListRecycleView(look_.name + QStringLiteral("Grid"), content_);
    grid_->setMode(RecycleListView::Mode::grid);
    grid_->setSpacing(10);
    grid_->setPadding(kGridPadding);
    // Columns follow the width of the whole screen, not the width the view passes in.
    grid_->setColumnCount([this](int) { return emCrossAxisCount(width()); });

    table_ = emListRecycleView(look_.name + QStringLiteral("Table"), content_);
    table_->setMode(RecycleListView::Mode::table);
    table_->setSpacing(0);

    if (look_.listPages) {
        list_->setLoadMore([this] {
            // While page 1 loads the rows are placeholders, and reaching their end must not ask
            // for a further page.
            if (!shown().loading) {
                loadMore();
            }
        });
    }
    for (RecycleListView* view : {list_, grid_, table_}) {
        view->setModel(model);
        connect(view, &RecycleListView::activated, this, [this, view](int index) {
            // The second argument tells the subclass whether the record can open beside the list.
            // It is true only for list_ at 700 or wider; at 650 the same list_ is on screen but
            // passes false, as grid and table do.
            tapped(index, view == list_ && isMasterDetailShown() && !isNarrow());
            // A press marks the row; the selection changes only once the tap has opened it.
            syncSelectedRow();
        });
    }
    // A stacked widget makes the first widget added current, so the empty state is the page until
    // render() chooses. list_ sits inside masterDetail_ and has no page of its own.
    content_->addWidget(empty_);
    content_->addWidget(error_);
    content_->addWidget(masterDetail_);
    content_->addWidget(grid_);
    content_->addWidget(table_);
    return content_;
}

// Starts from the base paddings each time, so a second call replaces the first instead of adding
// to it. With a height of 80 the list's bottom padding is 92 and the table's 80. The three views
// must exist, so call it only when hasList() is true.
void EmListScreen::keepRoomBelowRows(int height) {
    const QMargins below(0, 0, 0, height);
    list_->setPadding(kListPadding + below);
    grid_->setPadding(kGridPadding + below);
    table_->setPadding(below);
}

// Reaches virtual methods through layoutToolbar() and render(), so it must run from the subclass's
// constructor, not from this class's.
void EmListScreen::start() {
    if (!hasList()) {
        return;
    }
    if (auto* header = table_->findChild<QWidget*>(QStringLiteral("listTableHeader"))) {
        header->setAutoFillBackground(true);
        QPalette shade = header->palette();
        shade.setColor(QPalette::Window, AppTheme::current().colors.surfaceContainerHighest);
        header->setPalette(shade);
        for (QLabel* title : header->findChildren<QLabel*>()) {
            title->setFont(AppFonts::font(Typeface::nunitoSans, 12, 700, 0.6));
            // The cells' texts start at their column's edge: so do the headings.
            title->setContentsMargins(0, 6, 0, 6);
        }
    }
    // The screen first appears complete in the fallback mode; loadViewMode() lays out and renders
    // again once the stored mode has arrived.
    layoutToolbar();
    applyLayout();
    render();
    spawn(loadViewMode());
}

// The text goes through the JSON writer, so quotes and backslashes in it are escaped. An empty
// field still gives a SearchKey with empty text. Needs the search field, which the no-access page
// does not have.
QString EmListScreen::searchFilter() const {
    ordered_json filter = ordered_json::object();
    filter["SearchKey"] = search_.field->text().toStdString();
    return json::writeCompactText(filter);
}

// Null for a mode the screen does not offer, and for every mode on the no-access page.
QToolButton* EmListScreen::modeButton(EmViewMode mode) const {
    for (const auto& [m, button] : modeButtons_) {
        if (m == mode) {
            return button;
        }
    }
    return nullptr;
}

QWidget* EmListScreen::panel() const {
    return right_ ? right_->panel() : nullptr;
}

bool EmListScreen::isNarrow() const { return width() < kNarrowBelow; }
bool EmListScreen::isEmptyShown() const { return hasList() && content_->currentWidget() == empty_; }
bool EmListScreen::isErrorShown() const {
    return hasList() && content_->currentWidget() == error_;
}
bool EmListScreen::isMasterDetailShown() const { return hasList() && content_->currentWidget() == masterDetail_; }
bool EmListScreen::isGridShown() const { return hasList() && content_->currentWidget() == grid_; }
bool EmListScreen::isTableShown() const { return hasList() && content_->currentWidget() == table_; }
bool EmListScreen::isEmptyPanelShown() const {
    // isHidden() reports what applyLayout() asked for, so the answer also holds while the window
    // itself is not on screen, where isVisible() would be false.
    return isMasterDetailShown() && !right_->isHidden() && right_->isEmptyShown();
}
bool EmListScreen::isSkeletonShown() const {
    if (!hasList()) {
        return false;
    }
    const QWidget* view = isGridShown() ? grid_ : isTableShown() ? static_cast<QWidget*>(table_) : list_;
    // For the empty and error pages render() returns before it updates the skeletons, so a view
    // may still carry those of the last load. That is why both pages are ruled out first.
    return !isEmptyShown() && !isErrorShown() && Skeleton::isShown(view);
}

EmViewMode EmListScreen::offered(EmViewMode mode) const {
    return look_.modes.contains(mode) ? mode : look_.fallback;
}

void EmListScreen::setViewMode(EmViewMode mode) {
    if (!hasList()) {
        return;
    }
    // Narrowed before it is stored, so a mode the screen does not offer is never written from
    // here.
    mode = offered(mode);
    // The write is not awaited: the page switches at once.
    emStoreViewMode(look_.viewModeKey, mode);
    mode_ = mode;
    // mode_ is already the new mode here, because closePanel() syncs the list's row by it. The
    // selection is dropped in a narrow page too, though the list stays on screen there.
    if (mode != EmViewMode::list) {
        closePanel();
    }
    applyLayout();
    render();
}

QCoro::Task<> EmListScreen::loadViewMode() {
    // The screen may be deleted while the read is suspended, so `self` is tested before any member
    // is touched again. A stored "table" on a screen that offers only list and grid ends as the
    // fallback, as does an unknown name; with nothing stored the mode stays as it is.
    QPointer<EmListScreen> self(this);
    const std::optional<QString> stored = co_await emStoredViewModeName(look_.viewModeKey);
    if (self && stored) {
        mode_ = offered(emViewModeFromName(*stored).value_or(look_.fallback));
        applyLayout();
        render();
    }
}

void EmListScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (!hasList()) {
        return;
    }
    // A resize can cross 700 or 900, which changes the toolbar's arrangement, the list column and
    // the page. Going from 720 to 680 in grid mode shows the list instead; mode_ is untouched, so
    // widening brings the grid back.
    layoutToolbar();
    applyLayout();
    render();
    placeOverlays();
}

void EmListScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // exchange() returns the old flag, so the modal is handled at the first show only.
    // placeOverlays() below runs at every show, also on the no-access page, so an override must
    // cope with having no list.
    if (!std::exchange(shownOnce_, true)) {
        autoHideLoadingModal(this);
    }
    placeOverlays();
}

// The create right is looked up at every layout: it shows or hides the button.
void EmListScreen::layoutToolbar() {
    create_->setVisible(emListCanCreate(look_.menuCode));
    QList<std::pair<QWidget*, int>> parts;
    // Tests isHidden() and not isVisible(), which is false for every child until the window is
    // shown and would leave the button out of the first layout. Without the button the search box
    // moves to the left margin.
    if (!create_->isHidden()) {
        parts << std::pair{static_cast<QWidget*>(create_), create_->sizeHint().width()};
    }
    parts << std::pair{search_.box, 280};
    parts << moreToolbarParts();
    emLayoutToolbar(toolbar_, parts, isNarrow());
}

void EmListScreen::applyLayout() {
    const bool narrow = isNarrow();
    for (const auto& [mode, button] : modeButtons_) {
        // A click on a checkable button flips its check by itself, so pressing the active mode
        // would uncheck it; this sets it back.
        button->setChecked(mode == mode_);
    }
    // setFixedWidth() pins both minimum and maximum, so both must be released for the list to fill
    // a narrow page. In a wide grid or table the old width may stay, since the column is not on
    // screen and switching to list mode sets it anew.
    if (narrow) {
        leftColumn_->setMinimumWidth(0);
        leftColumn_->setMaximumWidth(QWIDGETSIZE_MAX);
    } else if (mode_ == EmViewMode::list) {
        leftColumn_->setFixedWidth(width() >= kWideListFrom ? look_.wideListWidth : look_.listWidth);
    }
    divider_->setVisible(!narrow);
    right_->setVisible(!narrow);
}

void EmListScreen::render() {
    if (!hasList()) {
        return;
    }
    const Shown state = shown();
    // Tested before `empty`, because a failed first page without rows can set both, and the
    // failure has to win. Neither early return touches the selection or its panel, so both are
    // still there when rows come back.
    if (state.failure) {
        error_->setBackEndMessage(*state.failure);
        content_->setCurrentWidget(error_);
        return;
    }
    if (state.empty) {
        content_->setCurrentWidget(empty_);
        return;
    }
    showRows();
    // The default covers list mode and every narrow width, where applyLayout() has hidden the
    // divider and pane and only the list remains.
    QWidget* view = masterDetail_;
    if (!isNarrow() && mode_ == EmViewMode::grid) {
        view = grid_;
    } else if (!isNarrow() && mode_ == EmViewMode::table) {
        view = table_;
    }
    content_->setCurrentWidget(view);
    // The views share one model, so all three get the flags, not just the one on screen; a later
    // switch then shows the right state.
    for (RecycleListView* each : {list_, grid_, table_}) {
        each->setLoaderVisible(state.loadingMore);
        Skeleton::setShown(each, state.loading);
    }
    // Must follow showRows(), because the selected record is looked up by id in the new rows:
    // after a reload it may have moved from row 2 to row 5.
    syncSelectedRow();
    syncPanel();
}

void EmListScreen::selectionChanged(bool fresh) {
    if (!hasList()) {
        return;
    }
    syncSelectedRow();
    syncPanel(fresh);
}

void EmListScreen::closePanel() {
    // The selection has to go first, since selectionChanged() reads it back through selectedId()
    // to decide what the pane shows.
    clearSelection();
    selectionChanged();
}

// The panel is made for one record: another record builds a new one with fresh state.
void EmListScreen::syncPanel(bool fresh) {
    const std::optional<qint64> id = selectedId();
    if (!id) {
        panelFor_.reset();
        if (!right_->isEmptyShown()) {
            right_->clear();
        }
        return;
    }
    // render() comes here on every resize and list update; keeping the panel of the same record
    // preserves what the user has open in it. `fresh` skips this and rebuilds.
    if (!fresh && panelFor_ == id && right_->panel()) {
        return;
    }
    panelFor_ = id;
    // The callback holds a QPointer, so a close that arrives after the screen is gone does
    // nothing.
    right_->showPanel(makePanel([self = QPointer<EmListScreen>(this)] {
        if (self) {
            self->closePanel();
        }
    }));
}

// The list shows the selection only beside the panel.
void EmListScreen::syncSelectedRow() {
    // -1 takes the mark off when narrow or in grid and table mode, while the selection itself
    // stays with the subclass.
    const int row = !isNarrow() && mode_ == EmViewMode::list ? selectedRow() : -1;
    if (list_->selectedRow() != row) {
        // Signals of list_ are blocked during the call, so setting the row from code cannot be
        // taken for a tap.
        const QSignalBlocker quiet(list_);
        list_->setSelectedRow(row);
    }
}

} // namespace qv
