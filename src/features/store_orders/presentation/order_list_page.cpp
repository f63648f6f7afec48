/*
 * Shows a paged order list in two forms over one shared record model and opens a tapped order
 * after fetching it. The constructor builds the fixed widgets; from then on render() picks the
 * content page from listState(), while applyLayout() sets widths and visibility from the page's
 * width and mode_. A tap runs through tapped() and openOrder() and ends in showPanel() or
 * openFull(). selectedOrder_ is set just before the panel opens and reset when it closes. The
 * constructor must not render, because listState() is still pure virtual there: the subclass does
 * so once its list exists.
 */
#include "features/store_orders/presentation/order_list_page.h"

#include "core/async/spawn.h"
#include "core/json/json.h"
#include "core/state/provider_container.h"
#include "features/orders/providers/ruk_order_view.h"
#include "features/orders/widgets/order_glyphs.h"
#include "features/store_orders/presentation/create_order_bar.h"
#include "features/store_orders/presentation/store_order_page_frame.h"
#include "features/store_orders/presentation/store_order_view.h"
#include "features/store_orders/widgets/bottom_nav_bar_store_orders.h"
#include "features/store_orders/widgets/order_detail_panel.h"
#include "features/store_orders/widgets/order_list_tile.h"
#include "widgets/elements/plain_label.h"
#include "widgets/elements/skeleton.h"
#include "widgets/lists/detail_pane.h"
#include "widgets/lists/list_error_view.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/lists/table_row.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/color_hsl.h"
#include "widgets/theme/own_look.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qv {

namespace {

// Centres an icon over a line of text by equal stretches above and below. The text's object name
// derives from the view's: "orderListEmpty" gives "orderListEmptyText". Colours are read from the
// theme once, when the view is built.
QWidget* emptyState(OrderGlyph glyph, const QString& text, const QString& name, Typeface face) {
    const AppColorScheme& c = AppTheme::current().colors;
    auto* view = new QWidget;
    view->setObjectName(name);
    auto* column = new QVBoxLayout(view);
    column->addStretch(1);
    auto* icon = new QLabel;
    icon->setPixmap(orderGlyphPixmap(glyph, 56, c.outline, view->devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    auto* line = new PlainLabel(text);
    line->setObjectName(name + QStringLiteral("Text"));
    line->setFont(AppFonts::font(face, 18, face == Typeface::barlowCondensed ? 700 : 600));
    line->setAlignment(Qt::AlignCenter);
    QPalette palette = line->palette();
    palette.setColor(QPalette::WindowText, c.onSurfaceVariant);
    line->setPalette(palette);
    column->addWidget(line);
    column->addStretch(1);
    return view;
}

// Both buttons are checkable but stand in no button group, so a click on the checked one unchecks
// it. applyLayout() sets both again from mode_ after each click, which keeps exactly one checked.
QPushButton* toggleButton(OrderGlyph glyph, const QString& label, const QString& name) {
    const AppColorScheme& c = AppTheme::current().colors;
    auto* button = new QPushButton(orderGlyphIcon(glyph, 18, c.primary), label);
    button->setObjectName(name);
    button->setCheckable(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: 1px solid %1; border-radius: 8px; min-height: 0; padding: 4px 12px;"
                       " color: %2; background: transparent; }"
                       "QPushButton:checked { border-color: %3; color: %3; background: %4; font-weight: 700; }")
            .arg(c.outlineVariant.name(), c.onSurfaceVariant.name(), c.primary.name(),
                 withAlpha(c.primary, 0.10).name(QColor::HexArgb)));
    return button;
}

QWidget* progressRow() {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("orderListProgress"));
    box->setFixedHeight(56);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(new Spinner(AppTheme::current().colors.primary, 28, box), 0, Qt::AlignCenter);
    return box;
}

// Each view gets a progress row of its own, since a widget can have only one parent. render()
// shows or hides it while a further page loads.
RecycleListView* orderView(const QString& name, QWidget* parent) {
    auto* view = new RecycleListView(parent);
    view->setObjectName(name);
    view->setFrameShape(QFrame::NoFrame);
    view->setLoaderView(progressRow());
    return view;
}

} // namespace

// The initialisers run in the order of the members in the class, so leftColumn_ and content_ must
// be declared before list_ and table_, which take them as parents.
OrderListPage::OrderListPage(OrderListPageParts parts, QWidget* parent)
    : QWidget(parent)
    , skeleton_(std::move(parts.skeletonOrders))
    , model_(new RecordListModel<RukOrderModel>({}, this))
    , toggle_(new QWidget)
    , listButton_(toggleButton(OrderGlyph::list, QStringLiteral("List"), QStringLiteral("orderViewList")))
    , tableButton_(toggleButton(OrderGlyph::table, QStringLiteral("Table"), QStringLiteral("orderViewTable")))
    , content_(new QStackedWidget)
    , empty_(emptyState(OrderGlyph::receipt, QStringLiteral("No orders found"),
                        QStringLiteral("orderListEmpty"), Typeface::barlowCondensed))
    , error_(new ListErrorView(QStringLiteral("orderListError"), QStringLiteral("Failed to load orders")))
    , masterDetail_(new QWidget)
    , leftColumn_(new QWidget)
    , divider_(new QFrame)
    , right_(new DetailPane(emptyState(OrderGlyph::touch, QStringLiteral("Select an order to view details"),
                                       QStringLiteral("orderPanelEmpty"), Typeface::nunitoSans)))
    , list_(orderView(QStringLiteral("orderListView"), leftColumn_))
    , table_(orderView(QStringLiteral("orderTableView"), content_))
    , bar_(new BottomNavBarStoreOrders) {
    setObjectName(QStringLiteral("orderListPage"));
    const AppColorScheme& c = AppTheme::current().colors;

    toggle_->setObjectName(QStringLiteral("orderViewToggle"));
    auto* toggleLine = new QHBoxLayout(toggle_);
    toggleLine->setContentsMargins(16, 6, 16, 6);
    toggleLine->setSpacing(8);
    toggleLine->addWidget(listButton_);
    toggleLine->addWidget(tableButton_);
    toggleLine->addStretch(1);
    // The clicked signal comes from the user only; setChecked() in applyLayout() does not emit it,
    // so setting the buttons from mode_ cannot call setViewMode() again.
    connect(listButton_, &QPushButton::clicked, this, [this] { setViewMode(OrderViewMode::list); });
    connect(tableButton_, &QPushButton::clicked, this, [this] { setViewMode(OrderViewMode::table); });

    list_->setSpacing(kRowSpacing);
    list_->setPadding(QMargins(12, 8, 12, 12));
    RowKind tile = rowKindFor<OrderListTile>(*model_, 100, [this](OrderListTile& t, const RukOrderModel& order, bool) {
        t.bind(order, tileSelected(order));
    });
    // A tile's height depends on its order, so it is worked out from the record at that row. The
    // table's rows all share OrderTableRow::kHeight.
    tile.heightFor = [this](const QModelIndex& index, int) { return OrderListTile::heightFor(model_->at(index.row())); };
    list_->setRowKind(0, tile);
    list_->setModel(model_);

    table_->setMode(RecycleListView::Mode::table);
    table_->setSpacing(0);
    table_->setTableColumns(orderTableColumns());
    // The header is looked up by object name; when none is found, its styling is skipped and the
    // table still works.
    if (auto* header = table_->findChild<TableRow*>(QStringLiteral("listTableHeader"))) {
        setOwnLook(header, [](const AppTheme& t) { return OwnLook{.background = t.colors.surfaceContainerHighest}; });
        header->setCellIndent(OrderTableRow::kCellIndent);
        for (QLabel* title : header->findChildren<QLabel*>()) {
            title->setFont(AppFonts::font(Typeface::barlowCondensed, 13, 700, 1.2));
        }
    }
    table_->setRowKind(0, rowKindFor<OrderTableRow>(*model_, OrderTableRow::kHeight,
                                                    [](OrderTableRow& r, const RukOrderModel& order, bool) {
                                                        r.bind(order);
                                                    }));
    table_->setModel(model_);

    // Both views share the model, the paging and the tap handling; only the origin of the tap
    // differs, because a table row never opens in the panel.
    for (RecycleListView* view : {list_, table_}) {
        view->setLoadMore([this] {
            // Skeleton rows can also be scrolled to their end, and no next page may be asked for
            // before the first has arrived.
            if (!listState().isLoading) {
                loadMore(kLoadMoreFilter);
            }
        });
        connect(view, &RecycleListView::activated, this, [this, view](int row) { tapped(row, view == table_); });
    }

    auto* leftLayout = new QVBoxLayout(leftColumn_);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(list_);
    divider_->setObjectName(QStringLiteral("orderListDivider"));
    divider_->setFrameShape(QFrame::VLine);
    divider_->setFixedWidth(1);
    divider_->setStyleSheet(QStringLiteral("background: %1;").arg(c.outlineVariant.name()));
    auto* row = new QHBoxLayout(masterDetail_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(leftColumn_);
    row->addWidget(divider_);
    row->addWidget(right_, 1);

    content_->addWidget(empty_);
    content_->addWidget(error_);
    content_->addWidget(masterDetail_);
    connect(error_, &ListErrorView::retryRequested, this, [this] { reload(); });
    // Having content_ as parent does not make table_ a page of the stack; only addWidget() does,
    // and setCurrentWidget() needs that.
    content_->addWidget(table_);

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // With a create-order bar the view switch stands at its right end: one low strip above the rows.
    if (auto* createBar = qobject_cast<CreateOrderBar*>(parts.createBar)) {
        // Inside the create-order bar the switch gives up the 16 and 6 pixel margins it needs when
        // it stands in a row of its own.
        toggle_->layout()->setContentsMargins(0, 0, 0, 0);
        createBar->addTrailing(toggle_);
        column->addWidget(createBar);
    } else {
        // A bar of another type has no place for the switch, so the two are stacked. Without a bar
        // the switch stands alone.
        if (parts.createBar) {
            column->addWidget(parts.createBar);
        }
        column->addWidget(toggle_);
    }
    column->addWidget(content_, 1);
    buildStoreOrderPage(this, StoreOrderPageParts{parts.subtitle, parts.cart, body, bar_, 4});
    applyLayout();
}

// The model and the views are deleted as children in the QWidget destructor, which runs after this
// body. The model was the first child added, so it could go before views that still point to it.
OrderListPage::~OrderListPage() {
    // The views let go of the model before it goes.
    list_->setModel(nullptr);
    table_->setModel(nullptr);
}

bool OrderListPage::isNarrow() const { return width() < kNarrowBelow; }

// The table has no side panel, so switching to it drops the selection; going back to the list
// starts with nothing selected.
void OrderListPage::setViewMode(OrderViewMode mode) {
    mode_ = mode;
    if (mode == OrderViewMode::table) {
        closePanel();
    }
    applyLayout();
    render();
}

bool OrderListPage::isEmptyShown() const { return content_->currentWidget() == empty_; }
bool OrderListPage::isErrorShown() const {
    return content_->currentWidget() == error_;
}
bool OrderListPage::isTableShown() const { return content_->currentWidget() == table_; }
// isVisible() also needs every ancestor to be shown, so this is false for a page that is not on
// screen yet, however wide it is.
bool OrderListPage::isPanelEmptyShown() const {
    return content_->currentWidget() == masterDetail_ && right_->isVisible() && right_->isEmptyShown();
}
bool OrderListPage::isSkeletonShown() const {
    return Skeleton::isShown(isTableShown() ? table_ : list_);
}

QList<OrderListTile*> OrderListPage::tiles() const { return list_->boundWidgets<OrderListTile>(); }
QList<OrderTableRow*> OrderListPage::tableRows() const { return table_->boundWidgets<OrderTableRow>(); }

// render() has to follow applyLayout() here, since crossing kNarrowBelow can swap the table for
// the list. mode_ is kept, so a table narrowed to 650 shows as a list and comes back as a table at
// 700.
void OrderListPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyLayout();
    render();
}

// Uses only the width and mode_, never listState(), which is why the constructor may call it.
void OrderListPage::applyLayout() {
    const bool narrow = isNarrow();
    toggle_->setVisible(!narrow);
    listButton_->setChecked(mode_ == OrderViewMode::list);
    tableButton_->setChecked(mode_ == OrderViewMode::table);
    if (narrow) {
        // setFixedWidth() set both limits, so both must be lifted or the column would keep its old
        // width. For example, 650 leaves it free, 800 gives 320 and 900 gives 380.
        leftColumn_->setMinimumWidth(0);
        leftColumn_->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        leftColumn_->setFixedWidth(width() >= kWideListFrom ? kWideListWidth : kListWidth);
    }
    divider_->setVisible(!narrow);
    right_->setVisible(!narrow);
}

// Checks the states in order: a failed first page, then an empty first page, then rows. The first
// two return early and leave the model and the loaders as they were.
void OrderListPage::render() {
    const PaginatedState<RukOrderModel>& state = listState();
    const QList<RukOrderModel>& rows = state.isLoading ? skeleton_ : state.items;
    if (isFailedRead(state)) {
        error_->setBackEndMessage(*state.error);
        content_->setCurrentWidget(error_);
        return;
    }
    // No rows means "No orders found" only when nothing is loading and the list stands at page 1;
    // an empty list at a later page still shows the row views.
    if (!state.isLoading && rows.isEmpty() && state.page == 1) {
        content_->setCurrentWidget(empty_);
        return;
    }
    if (state.isLoading) {
        // Skeleton orders go in without a revision, because rowsRevision() describes the loaded
        // items and not these placeholders.
        model_->setRecords(skeleton_);
    } else {
        model_->setRecords(rows, rowsRevision());
    }
    const bool table = !isNarrow() && mode_ == OrderViewMode::table;
    content_->setCurrentWidget(table ? static_cast<QWidget*>(table_) : masterDetail_);
    // Both views are updated, also the hidden one, so that switching between them never brings up
    // an outdated loader or skeleton.
    for (RecycleListView* view : {list_, table_}) {
        view->setLoaderVisible(state.isLoadingMore);
        Skeleton::setShown(view, state.isLoading);
    }
}

// Tests the width and the selection before listState(), and never marks a tile while placeholders
// are shown. In a narrow page no panel stands beside the list, so no tile is marked either.
bool OrderListPage::tileSelected(const RukOrderModel& order) const {
    return !isNarrow() && selectedOrder_ && selectedOrder_->id == order.id && !listState().isLoading;
}

// Looks the order up by id, as its row can differ from the one tapped. With no selection, or an
// order not among the rows, the row stays -1: nothing is selected.
void OrderListPage::refreshSelection() {
    list_->setSelectedRow(-1);
    if (selectedOrder_) {
        const qint64 id = selectedOrder_->id;
        list_->setSelectedRow(model_->indexWhere([id](const RukOrderModel& o) { return o.id == id; }).value_or(-1));
    }
}

// Placeholder rows have made-up negative ids, so taps are ignored while the first page loads. A
// row index outside the model is dropped too.
void OrderListPage::tapped(int row, bool fromTable) {
    if (listState().isLoading || row < 0 || row >= model_->size()) {
        return;
    }
    const bool inPanel = !fromTable && !isNarrow();
    spawn(openOrder(model_->at(row), inPanel));
}

// Takes the row by value: the coroutine keeps its own copy across the wait, while the model's
// record may be replaced by then.
QCoro::Task<> OrderListPage::openOrder(RukOrderModel row, bool inPanel) {
    // The page or the window can be deleted during the wait, so both are held by QPointer, which
    // turns null when that happens.
    QPointer<OrderListPage> self(this);
    QPointer<RootWindow> root(RootWindow::of(this));
    if (root) {
        root->loading().show(QStringLiteral("Loading"));
    }
    ordered_json params;
    params["ID"] = row.id;
    RukOrderView& view = ProviderContainer::instance().read(rukOrderViewProvider);
    const RukOrderModel loaded = co_await view.loadOrder(json::writeCompactText(params));
    // The overlay belongs to the window, so it is dismissed before the check on the page;
    // otherwise leaving the page during the load would keep it on screen.
    if (root) {
        root->loading().dismiss();
    }
    if (!self) {
        co_return;
    }
    if (loaded.bresp.status != 1 || loaded.id != row.id) {
        // An empty reply reads as a blank order with status 1: never show it as the tapped one.
        const QString message = loaded.bresp.status != 1 ? loaded.bresp.message : kOrderNotFound;
        if (root) {
            root->loading().showError(message);
        }
        co_return;
    }
    // The layout is tested again, since it may have changed during the wait: an order tapped at
    // 800 wide opens in full if the page is now 600 wide or shows the table.
    if (inPanel && !isNarrow() && mode_ == OrderViewMode::list) {
        selectedOrder_ = loaded;
        showPanel();
    } else {
        openFull(loaded);
    }
}

// Without a navigator above the page nothing opens.
void OrderListPage::openFull(const RukOrderModel& order) {
    if (Navigator* navigator = Navigator::of(this)) {
        navigator->push(new StoreOrderView(order), StoreOrderView::kRouteName);
    }
}

// selectedOrder_ must hold an order on entry, as it is dereferenced unchecked. The second callback
// reads it again when used and does nothing once the selection is gone.
void OrderListPage::showPanel() {
    const RukOrderModel order = *selectedOrder_;
    right_->showPanel(new OrderDetailPanel(
        order, [this] { closePanel(); },
        [this] {
            if (selectedOrder_) {
                openFull(*selectedOrder_);
            }
        }));
    refreshSelection();
}

// The selection is reset before refreshSelection(), which would otherwise select the row again.
void OrderListPage::closePanel() {
    selectedOrder_.reset();
    right_->clear();
    refreshSelection();
}

// Null when no panel is open, since qobject_cast passes null through.
OrderDetailPanel* OrderListPage::detailPanel() const { return qobject_cast<OrderDetailPanel*>(right_->panel()); }

} // namespace qv
