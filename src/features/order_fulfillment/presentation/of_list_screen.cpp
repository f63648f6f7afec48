/*
 * Draws one of the three order tabs as a single scrolling page and keeps it in step with that
 * tab's provider. Filters, search, dates and the info line live in the state object, which can be
 * handed from one layout to the next; the widgets here are only a picture of it. A change in the
 * provider calls render(), which rebuilds chips, rows and footer. User actions change the state or
 * start a load, whose progress comes back the same way. The constructor builds the widgets before
 * the first render, and loading begins with the first show.
 */
#include "features/order_fulfillment/presentation/of_list_screen.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/order_fulfillment/presentation/of_filter_sheet.h"
#include "features/order_fulfillment/presentation/of_screens.h"
#include "features/order_fulfillment/presentation/order_fulfillment.h"
#include "features/order_fulfillment/presentation/order_fulfillment_order_view.h"
#include "features/order_fulfillment/providers/of_my_tasks.h"
#include "features/order_fulfillment/providers/of_order_list.h"
#include "features/order_fulfillment/providers/widget_p_week_summary_list.h"
#include "features/order_fulfillment/widgets/of_active_chip.h"
#include "features/order_fulfillment/widgets/of_desktop_order_row.h"
#include "features/order_fulfillment/widgets/of_header_cell.h"
#include "features/order_fulfillment/widgets/of_mobile_order_row.h"
#include "features/order_fulfillment/widgets/of_pagination_footer.h"
#include "features/order_fulfillment/widgets/of_row_style.h"
#include "features/order_fulfillment/widgets/of_sliver_header_delegate.h"
#include "features/order_fulfillment/widgets/of_tab_bar.h"
#include "features/order_fulfillment/widgets/widget_week_summary_calendar.h"
#include "features/orders/model/r_u_k_order_enum.h"
#include "features/orders/providers/ruk_order_view.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/plain_label.h"
#include "widgets/filter/active_filter_chips_bar.h"
#include "widgets/filter/filter_toolbar.h"
#include "widgets/lists/list_error_view.h"
#include "widgets/navigation/convex_tab_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/theme/current_theme.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace qv {

namespace {

// The sixth column is the one heading that differs: an assigned date in My Tasks, where the other
// tabs name the assignee.
struct TabTexts {
    QString title, hint, empty, sixthHeading;
};

TabTexts textsOf(OFTab tab) {
    switch (tab) {
    case OFTab::home:
        return {QStringLiteral("Order Fulfillment"), QStringLiteral("Search orders…"),
                QStringLiteral("No Orders Found"), QStringLiteral("Assigned To")};
    case OFTab::myTasks:
        return {QStringLiteral("My Tasks"), QStringLiteral("Search by reference #…"),
                QStringLiteral("No Tasks Assigned"), QStringLiteral("Assigned Date")};
    case OFTab::list:
        // Leaves the switch for the return below it, which gives the function a result on each
        // path. The other tab switches in this file are built the same way.
        break;
    }
    return {QStringLiteral("All Orders"), QStringLiteral("Search by reference #…"), QStringLiteral("No Orders Found"),
            QStringLiteral("Assigned To")};
}

// The constructor subscribes to this provider, while render() reads the list from
// state_->notifier(). Both have to stand for the same list, or a finished load would not redraw
// the screen.
const ProviderBase& providerOf(OFTab tab) {
    switch (tab) {
    case OFTab::home:
        return widgetPWeekSummaryListProvider;
    case OFTab::myTasks:
        return ofMyTasksProvider;
    case OFTab::list:
        break;
    }
    return ofOrderListProvider;
}

// The column headings on the surface-container colour, with a line below.
class HeadingRow : public QWidget {
public:
    HeadingRow(const QString& sixth, QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("ofHeadingRow"));
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 0, 16, 0);
        row->setSpacing(8);
        const QStringList labels{QStringLiteral("Reference #"), QStringLiteral("Name"), QStringLiteral("Date Created"),
                                 QStringLiteral("# Items"),     QStringLiteral("Ship Date"), sixth,
                                 QStringLiteral("Priority"),    QStringLiteral("Status")};
        for (qsizetype i = 0; i < labels.size(); ++i) {
            // The widths come from the desktop row, so headings and cells share one set of
            // proportions. columnFlex() must have an entry for each of the eight labels, in the
            // same order.
            const int flex = OFDesktopOrderRow::columnFlex()[i];
            row->addWidget(new OFHeaderCell(labels[i], flex, this), flex);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const AppTheme& theme = CurrentTheme::instance().theme();
        p.fillRect(rect(), theme.colors.surfaceContainerHighest);
        p.setPen(QPen(theme.divider.color, 1));
        // The last pixel row inside the widget: with a height of 40 the line is at y 39, as y 40
        // would be outside.
        p.drawLine(0, height() - 1, width(), height() - 1);
    }
};

// An inbox or checklist drawn large above the empty list's text.
class EmptyIcon : public QWidget {
public:
    EmptyIcon(bool checklist, QWidget* parent) : QWidget(parent), checklist_(checklist) { setFixedSize(48, 48); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(of_row_style::mutedText(), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        if (checklist_) {
            for (int i = 0; i < 3; ++i) {
                // Gives the lines at 12, 24 and 36, evenly spread in the 48 pixel square; each
                // gets a tick on the left and a stroke on the right.
                const double y = 12 + 12 * i;
                p.drawPolyline(QPolygonF({QPointF(6, y), QPointF(10, y + 4), QPointF(16, y - 4)}));
                p.drawLine(QPointF(22, y), QPointF(42, y));
            }
            return;
        }
        p.drawRoundedRect(QRectF(6, 8, 36, 32), 4, 4);
        p.drawPolyline(QPolygonF({QPointF(6, 26), QPointF(17, 26), QPointF(20, 31), QPointF(28, 31), QPointF(31, 26),
                                  QPointF(42, 26)}));
    }

private:
    bool checklist_;
};

// Names the sort field for the "Sort:" chip. A key without a name here is shown as it is, and so
// is "assignedToName" in My Tasks.
QString sortName(const QString& field, OFTab tab) {
    if (field == QLatin1String("createdDate")) {
        return QStringLiteral("Date Created");
    }
    if (field == QLatin1String("shipDate")) {
        return QStringLiteral("Ship Date");
    }
    if (field == QLatin1String("referenceNumber")) {
        return QStringLiteral("Reference #");
    }
    if (field == QLatin1String("assignedToName") && tab != OFTab::myTasks) {
        return QStringLiteral("Assigned To");
    }
    if (field == QLatin1String("orderStatus")) {
        return QStringLiteral("Status");
    }
    if (field == QLatin1String("priority")) {
        return QStringLiteral("Priority");
    }
    return field;
}

// What the skeleton rows are drawn from.
RukOrderModel placeholderOrder() {
    // Filled with plausible values so that a skeleton row takes up about the room of a real one;
    // the rows made from it are disabled and have no click handling.
    RukOrderModel order = RukOrderModel::empty();
    order.referenceNumber = QStringLiteral("R-0000000");
    order.orderStatus = 2;
    order.shipDate = DateTime::now();
    order.createdDate = DateTime::now();
    return order;
}

} // namespace

// Static, so the tab bar's callback can find its target page without holding on to this screen.
PageDescriptor OFListScreen::descriptorOf(OFTab tab) {
    switch (tab) {
    case OFTab::home:
        return OrderFulfillment::descriptor();
    case OFTab::myTasks:
        return OFMyTasksScreen::descriptor();
    case OFTab::list:
        break;
    }
    return OFOrderListScreen::descriptor();
}

// With a shared state the screen works on filters, search and dates that are already there.
// Without one it creates its own as its child, which is then destroyed with the screen.
OFListScreen::OFListScreen(OFTab tab, ScreenSize screenSize, QWidget* parent, OFTabScreenState* sharedState)
    : QWidget(parent)
    , state_(sharedState ? sharedState : new OFTabScreenState(tab, this)) {
    const TabTexts texts = textsOf(tab);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The home tab's "Today" stands at the end of its title bar, not in a bar of its own above the
    // week, so the strip leaves the rows more of the window.
    QHBoxLayout* todaySlot = nullptr;
    // The slot has to be in the parts before the title bar is built from them. It stays empty
    // until the week strip, created last, moves its button into it.
    AppBarSubPage::Parts barParts;
    if (tab == OFTab::home) {
        auto* slot = new QWidget;
        todaySlot = new QHBoxLayout(slot);
        todaySlot->setContentsMargins(0, 0, 0, 0);
        barParts.actions << slot;
    }
    column->addWidget(new AppBarSubPage(QString(), texts.title, barParts, this));

    // One scrolling page: the week strip and the controls scroll away with the rows, the heading row
    // stays pinned at the top once it reaches it, the pagination footer and its blank come after the
    // last row, and the rows get the window's height.
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("ofOrderList"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the viewport, which the switched-off horizontal bar
    // relies on, and fill its height when there are few rows.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll_);
    auto* contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 8);
    contentColumn->setSpacing(0);

    auto* controls = new QVBoxLayout();
    controls->setContentsMargins(16, 8, 16, 4);
    controls->setSpacing(6);
    toolbar_ = new FilterToolbar({texts.hint, [this](const QString&) { state_->onSearchChanged(); }, 0,
                                  [this] { spawn(showFilterSheet()); }, [this] { clearFilters(); }},
                                 content);
    controls->addWidget(toolbar_);
    chips_ = new ActiveFilterChipsBar({}, content);
    chips_->setObjectName(QStringLiteral("ofActiveChips"));
    controls->addWidget(chips_);
    if (tab == OFTab::home) {
        labelRow_ = new QWidget(content);
        auto* labelLine = new QHBoxLayout(labelRow_);
        labelLine->setContentsMargins(0, 0, 0, 0);
        labelLine->setSpacing(6);
        auto* icon = new QLabel(QStringLiteral("☰"), labelRow_);
        QFont small = icon->font();
        small.setPixelSize(16);
        icon->setFont(small);
        labelLine->addWidget(icon);
        label_ = new QLabel(labelRow_);
        label_->setObjectName(QStringLiteral("ofListLabel"));
        label_->setTextFormat(Qt::PlainText);
        labelLine->addWidget(label_, 1);
        controls->addWidget(labelRow_);
    }
    contentColumn->addLayout(controls);

    // An empty strip that keeps the heading's room among the scrolled content. The heading itself
    // is a child of the viewport, so it does not scroll along, and placeHeader() lays it over this
    // slot or pins it to the top.
    headerSlot_ = new QWidget(content);
    headerSlot_->setFixedHeight(OFSliverHeaderDelegate::extent());
    contentColumn->addWidget(headerSlot_);
    header_ = new OFSliverHeaderDelegate(new HeadingRow(texts.sixthHeading, nullptr), scroll_->viewport());
    rows_ = new QVBoxLayout();
    rows_->setSpacing(0);
    contentColumn->addLayout(rows_);
    empty_ = new QWidget(content);
    empty_->setObjectName(QStringLiteral("ofEmptyState"));
    auto* emptyColumn = new QVBoxLayout(empty_);
    emptyColumn->setSpacing(12);
    emptyColumn->addStretch();
    emptyColumn->addWidget(new EmptyIcon(tab == OFTab::myTasks, empty_), 0, Qt::AlignHCenter);
    auto* emptyText = new QLabel(texts.empty, empty_);
    emptyText->setObjectName(QStringLiteral("ofEmptyText"));
    of_row_style::setMuted(emptyText);
    emptyColumn->addWidget(emptyText, 0, Qt::AlignHCenter);
    emptyColumn->addStretch();
    // Shares the spare height of the page, and its inner stretches above and below centre the icon
    // and text in it.
    contentColumn->addWidget(empty_, 1);
    error_ =
        new ListErrorView(QStringLiteral("ofListError"), QStringLiteral("Failed to load orders"), content);
    error_->hide();
    // The page that failed, again (a failure keeps the page number of the rows before it).
    connect(error_, &ListErrorView::retryRequested, this,
            [this] { spawn(state_->notifier().loadPage(state_->notifier().list().page)); });
    contentColumn->addWidget(error_, 1);
    // The footer and the blank under it follow the last row, so at the page's top the rows get the
    // height they would take.
    footerSlot_ = new QVBoxLayout();
    contentColumn->addLayout(footerSlot_);
    contentColumn->addSpacing(28);
    contentColumn->addStretch();
    scroll_->setWidget(content);
    column->addWidget(scroll_, 1);
    // The heading has to move with each scroll step. The two event filters catch what scrolling
    // does not report: rows that change the content's layout and a new size of the scroll area.
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this, &OFListScreen::placeHeader);
    content->installEventFilter(this);
    scroll_->installEventFilter(this);

    // The callback captures nothing, so it does not depend on this screen while the move to the
    // other tab replaces it.
    tabBar_ = makeOFTabBar(
        tab, [](OFTab target) { spawn(selectedAppDrawerMenu().moveToWidget(descriptorOf(target))); }, this);
    column->addWidget(tabBar_);

    // The layout before this one may still hold the search as typed, its pause still running.
    toolbar_->searchField()->setText(state_->searchText());
    state_->setHandles(toolbar_->searchField(), scroll_);
    // Needs the toolbar, chips, heading, rows, empty and error views and the footer slot, since
    // render() uses them without checking. Only label row, footer and heading are asked for first.
    list_ = ProviderSubscription(ProviderContainer::instance(), providerOf(tab), this, [this] { render(); });
    render();
    // Last: the strip reports its week from its constructor, and that report renders the whole screen.
    if (tab == OFTab::home) {
        // The callback can run before calendar_ is assigned. Neither onCalendarChanged() nor
        // render() may use calendar_ for that reason.
        calendar_ = new WidgetWeekSummaryCalendar(
            [this](std::optional<DateTime> start, std::optional<DateTime> day) { onCalendarChanged(start, day); },
            screenSize, content);
        calendar_->moveTodayInto(todaySlot, Qt::white);
        // Built last but placed first: index 0 puts the strip above the controls.
        contentColumn->insertWidget(0, calendar_);
    }
}

void OFListScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Asked of the state, not of the screen: a new layout that takes over a running state does not
    // start it again, and neither does hiding and showing the same screen.
    if (!state_->isStarted()) {
        state_->start();
        render();
    }
    followWidth();
}

void OFListScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The heading is placed by hand, outside a layout, so its width has to be set again with each
    // new size.
    placeHeader();
    followWidth();
}

void OFListScreen::followWidth() {
    // Rows are rebuilt only when the width crosses kWideFrom. renderRows() stores the new choice
    // in shownWide_, so further resizes on the same side of the limit cost nothing and cannot
    // start a chain of rebuilds.
    if (isWide() != shownWide_) {
        renderRows();
    }
}

bool OFListScreen::isWide() const {
    // The list's room as if no scroll bar were shown: the bar comes and goes with the rows, and the
    // choice must not depend on what the last choice put there.
    return scroll_->maximumViewportSize().width() >= kWideFrom;
}

// Adds one for each true condition. The conditions are those of buildActiveChips() and have to
// stay the same, so that the number on the toolbar matches the chips below it. Two statuses and a
// ship method with the default sort give 2.
int OFListScreen::activeFilterCount() const {
    const OFFilterDraft& f = state_->filters;
    int count = 0;
    count += f.orderStatusFilter.size() < 9;
    count += f.shipMethodFilter.has_value();
    // A stored assignee counts only on a tab that has this filter.
    count += state_->hasAssigneeFilter() && f.assignedToFilter && !f.assignedToFilter->isEmpty();
    count += f.priorityFilter.has_value();
    // Field and direction count as one filter, as they share one chip that resets both.
    count += f.sortField != FulfillmentListNotifier::kDefaultSortField ||
             f.sortDirection != FulfillmentListNotifier::kDefaultSortDirection;
    return count;
}

QList<QWidget*> OFListScreen::buildActiveChips() {
    OFFilterDraft& f = state_->filters;
    QList<QWidget*> chips;
    chipLabels_.clear();
    const auto chip = [&](const QString& label, std::function<void(OFFilterDraft&)> reset) {
        chipLabels_ << label;
        // The reset changes the filters first, applyFilters() then acts on them, and render()
        // draws the chips without this one. The reset gets the draft as an argument, so it holds
        // no reference to this function's locals.
        chips << new OFActiveChip(label, [this, reset = std::move(reset)] {
            reset(state_->filters);
            state_->applyFilters();
            render();
        });
    };
    if (f.shipMethodFilter) {
        chip(QStringLiteral("Truck: ") + RukOrderShipMethodType::fromID(*f.shipMethodFilter).label(),
             [](OFFilterDraft& d) { d.shipMethodFilter.reset(); });
    }
    if (f.orderStatusFilter.size() < 9) {
        QStringList names;
        for (qint64 id : f.orderStatusFilter) {
            names << RukOrderStatusType::fromId(id).label();
        }
        chip(QStringLiteral("Status: ") + names.join(QStringLiteral(", ")),
             [](OFFilterDraft& d) { d.orderStatusFilter = FulfillmentListNotifier::allStatuses(); });
    }
    if (f.priorityFilter) {
        chip(QStringLiteral("Priority: ") + RukOrderPriorityType::fromId(*f.priorityFilter).label(),
             [](OFFilterDraft& d) { d.priorityFilter.reset(); });
    }
    if (state_->hasAssigneeFilter() && f.assignedToFilter && !f.assignedToFilter->isEmpty()) {
        // The id itself is shown until a user with that id is found, which covers a list of users
        // that is not loaded yet.
        QString name = *f.assignedToFilter;
        for (const MobileUserModel& user : state_->assignableUsers) {
            if (QString::number(user.ID) == *f.assignedToFilter) {
                name = user.FirstName + QLatin1Char(' ') + user.LastName;
                break;
            }
        }
        chip(QStringLiteral("Assigned: ") + name, [](OFFilterDraft& d) { d.assignedToFilter.reset(); });
    }
    if (f.sortField != FulfillmentListNotifier::kDefaultSortField ||
        f.sortDirection != FulfillmentListNotifier::kDefaultSortDirection) {
        // Only "ASC" gives the upward arrow; any other direction is shown as descending.
        chip(QStringLiteral("Sort: ") + sortName(f.sortField, tab()) + QLatin1Char(' ') +
                 (f.sortDirection == QLatin1String("ASC") ? QStringLiteral("↑") : QStringLiteral("↓")),
             [](OFFilterDraft& d) {
                 d.sortField = FulfillmentListNotifier::kDefaultSortField;
                 d.sortDirection = FulfillmentListNotifier::kDefaultSortDirection;
             });
    }
    return chips;
}


// Brings the whole screen in line with the state and the list. Runs on each change the provider
// reports and after changes that touch the state alone, so it must start no load itself.
void OFListScreen::render() {
    const auto& list = state_->notifier().list();
    toolbar_->setActiveCount(activeFilterCount());
    chips_->setChips(buildActiveChips());
    if (labelRow_) {
        label_->setText(state_->infoLine);
        // Hidden during a load, when the skeleton rows stand for no particular day or week yet.
        labelRow_->setVisible(!list.isLoading && !state_->infoLine.isEmpty());
    }
    renderRows();
    if (footer_) {
        // render() can be running inside a click on this very footer, by way of goToPage() and the
        // provider's report. Hiding takes it out of the layout at once, while deleteLater() keeps
        // the object until that click has been handled.
        footer_->hide();
        footer_->deleteLater();
    }
    // A list that shows its failure shows no count or pages of the rows before it.
    const bool failed = !list.isLoading && list.error.has_value();
    // During a load the footer stays if a count is known from before, marked as loading; a first
    // load with a count of 0 shows none.
    if (!failed && (!list.isLoading || list.totalCount > 0)) {
        // Rounds up to whole pages of 30: 60 orders give 89 / 30 = 2, 61 give 90 / 30 = 3. No
        // orders still make one page.
        const qint64 pages = list.totalCount == 0 ? 1 : (list.totalCount + 29) / 30;
        auto* footer = new OFPaginationFooter(
            {list.page, pages, list.totalCount, 30, list.isLoading, [this](qint64 page) { goToPage(page); }}, this);
        footerSlot_->addWidget(footer);
        // At once, unless it hid itself (nothing found): the page is not shorter for a turn, which would
        // move its scroll.
        if (!footer->testAttribute(Qt::WA_WState_ExplicitShowHide)) {
            footer->show();
        }
        footer_ = footer;
    }
}

void OFListScreen::renderRows() {
    // The member is emptied before the rows are hidden, so an event that reaches an old row is no
    // longer taken by eventFilter() for one of the current list. The rows are deleted later
    // because one of them may be handling an event right now.
    for (QWidget* row : std::exchange(rowWidgets_, {})) {
        row->hide();
        row->deleteLater();
    }
    const auto& list = state_->notifier().list();
    const bool loading = list.isLoading;
    // A failed page keeps the rows before it; they are not what was asked for.
    const bool failed = !loading && list.error.has_value();
    // Stored before the rows are made: heading, row type and the next followWidth() all go by this
    // one value.
    shownWide_ = isWide();
    // Headings belong to the wide columns only, and only above real rows; skeleton, error, empty
    // list and narrow rows go without.
    const bool headed = !loading && !failed && !list.items.isEmpty() && shownWide_;
    headerSlot_->setVisible(headed);
    header_->setVisible(headed);
    // Uses the slot's position as it is now. The layout may still shift it after the rows are
    // added, and the content's event filter then places the heading again.
    placeHeader();
    empty_->setVisible(!loading && !failed && list.items.isEmpty());
    if (failed) {
        error_->setBackEndMessage(*list.error);
    }
    error_->setVisible(failed);
    // Exactly one picture is shown: skeleton rows during a load, no rows next to the error,
    // otherwise the list's own. Rows from before a load are not left standing.
    const QList<RukOrderModel> orders = loading  ? QList<RukOrderModel>(kSkeletonRows, placeholderOrder())
                                        : failed ? QList<RukOrderModel>()
                                                 : list.items;
    for (qsizetype i = 0; i < orders.size(); ++i) {
        const int index = static_cast<int>(i);
        // The hovered index outlives the rebuild, so the row that now stands at that place is
        // highlighted from the start without waiting for a mouse move.
        const bool hovered = !loading && hoveredIndex_ == index;
        QWidget* row = nullptr;
        if (!shownWide_) {
            // The narrow row gets its place in the whole result, not on the page: row 4 of page 3
            // is (3 - 1) * 30 + 4 = 64, counted from 0.
            row = new OFMobileOrderRow(orders[i], static_cast<int>((list.page - 1) * 30 + i), hovered);
        } else if (tab() == OFTab::myTasks) {
            row = new OFMyTaskDesktopRow(orders[i], hovered);
        } else {
            row = new OFDesktopOrderRow(orders[i], hovered);
        }
        // The way back from a widget to its order: eventFilter() and setHovered() read this index,
        // which is the position in the list's items.
        row->setProperty("rowIndex", index);
        if (loading) {
            // Skeleton: the sample order faded, not clickable.
            row->setObjectName(QStringLiteral("ofSkeletonRow"));
            auto* fade = new QGraphicsOpacityEffect(row);
            fade->setOpacity(0.3);
            row->setGraphicsEffect(fade);
            row->setEnabled(false);
        } else {
            row->setCursor(Qt::PointingHandCursor);
            // Without tracking, Qt sends mouse moves only while a button is held, and the
            // highlight could not follow the pointer.
            row->setMouseTracking(true);
            row->installEventFilter(this);
        }
        rows_->addWidget(row);
        rowWidgets_ << row;
    }
}

bool OFListScreen::isErrorShown() const {
    // Asks for the view's own hidden flag, not isVisible(), which would be false as long as the
    // screen around it is not shown.
    return error_ && !error_->isHidden();
}

void OFListScreen::placeHeader() {
    if (!header_ || !headerSlot_) {
        return;
    }
    const int value = scroll_->verticalScrollBar()->value();
    const int slotTop = headerSlot_->y();
    // With the slot at 200 and a scroll of 150 the heading stands at 50 and moves with the page.
    // At 260 the difference is -60, so it is held at 0, and from any scroll beyond 200 it is
    // marked as lying over rows.
    header_->setGeometry(0, std::max(0, slotTop - value), scroll_->viewport()->width(), headerSlot_->height());
    // It shares the viewport with the scrolled content and has to stay above it, or the rows would
    // cover it.
    header_->raise();
    header_->setOverlapsContent(value > slotTop);
}

bool OFListScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_ && event->type() == QEvent::Resize) {
        // The list is resized by the page's layout after this screen's own resize has been handled.
        followWidth();
        return QWidget::eventFilter(watched, event);
    }
    if (watched == scroll_->widget()) {
        // A change of the rows or controls above can move the slot without any scrolling, so the
        // heading is placed again after each of these.
        if (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest) {
            placeHeader();
        }
        return QWidget::eventFilter(watched, event);
    }
    auto* row = qobject_cast<QWidget*>(watched);
    // Rows of an earlier build may still deliver events until they are deleted; they are no longer
    // in rowWidgets_ and get the default handling.
    if (!row || !rowWidgets_.contains(row)) {
        return QWidget::eventFilter(watched, event);
    }
    const int index = row->property("rowIndex").toInt();
    switch (event->type()) {
    case QEvent::Enter:
    case QEvent::MouseMove:
        setHovered(index);
        break;
    case QEvent::Leave:
        setHovered(std::nullopt);
        break;
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
            const auto& items = state_->notifier().list().items;
            // The list is read now, not when the row was drawn, and may have become shorter in
            // between; a row past its end opens nothing.
            if (index < items.size()) {
                // openOrder() takes the order by value, so the coroutine has its own copy even if
                // the list is reloaded while it waits.
                spawn(openOrder(items[index]));
            }
            return true;
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void OFListScreen::setHovered(std::optional<int> index) {
    // Mouse moves come in large numbers over one row, so an unchanged index ends here.
    if (index == hoveredIndex_) {
        return;
    }
    hoveredIndex_ = index;
    const bool loading = state_->notifier().list().isLoading;
    // Switches the highlight on the existing rows instead of rebuilding them, which would replace
    // the row under the pointer in the middle of its own event.
    for (QWidget* row : rowWidgets_) {
        const bool on = !loading && hoveredIndex_ == row->property("rowIndex").toInt();
        if (auto* wide = qobject_cast<OFDesktopOrderRow*>(row)) {
            wide->setHighlighted(on);
        } else if (auto* narrow = qobject_cast<OFMobileOrderRow*>(row)) {
            narrow->setHighlighted(on);
        }
    }
}

void OFListScreen::clearFilters() {
    // The draft is reset before the search field is cleared, so whatever the change of text sets
    // off already finds the initial filters.
    state_->filters = OFFilterDraft::initial();
    toolbar_->searchField()->clear();
    spawn(state_->notifier().resetFilters());
    render();
}

void OFListScreen::goToPage(qint64 page) {
    // The load is started and not awaited, so the scroll to the top runs alongside it. With no
    // start value given, the animation sets out from the current position, and it deletes itself
    // at the end.
    spawn(state_->notifier().loadPage(page));
    auto* scroll = new QPropertyAnimation(scroll_->verticalScrollBar(), "value", this);
    scroll->setDuration(kScrollMs);
    scroll->setEasingCurve(QEasingCurve::OutCubic);
    scroll->setEndValue(0);
    scroll->start(QAbstractAnimation::DeleteWhenStopped);
}

void OFListScreen::onCalendarChanged(std::optional<DateTime> weekStart, std::optional<DateTime> day) {
    // The compact text of this object is both the request and the key for telling whether the
    // dates changed, so the order of the two entries must stay fixed. A date that was not given is
    // left out.
    ordered_json dates = ordered_json::object();
    if (weekStart) {
        dates["dateWeekStart"] = weekStart->toLocal().date().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    }
    if (day) {
        dates["selectedDate"] = day->toLocal().date().toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    }
    // Past this point a missing day means there is a week start, which the else branch below
    // dereferences without asking.
    if (!weekStart && !day) {
        return;
    }
    // A new layout's strip reports the week the list already holds: no second load.
    const QString datesText = json::writeCompactText(dates);
    if (datesText != state_->calendarDates) {
        // Stored before the load starts, so the same report arriving during the load does not
        // start a second one.
        state_->calendarDates = datesText;
        spawn(ProviderContainer::instance().read(widgetPWeekSummaryListProvider).loadInitial(datesText));
    }
    // A chosen day takes precedence over its week in the line above the list.
    if (day) {
        state_->infoLine =
            QStringLiteral("Showing list for ") + QLocale().toString(day->toLocal().date(), QStringLiteral("ddd, MMM d"));
    } else {
        // The year the ISO week belongs to, so the week of 28 December 2026 is week 53 of 2026.
        int year = 0;
        const int week = weekStart->toLocal().date().weekNumber(&year);
        state_->infoLine = QStringLiteral("Showing list for %1 (Week #%2)").arg(year).arg(week);
    }
    // Needed even when no load was started, because the info line may be new.
    render();
}

QCoro::Task<> OFListScreen::loadAssignableUsers() {
    co_await of_filter_sheet::loadAssignableUsers(*state_);
}

QCoro::Task<> OFListScreen::showFilterSheet() {
    QPointer<OFListScreen> self(this);
    // Named first: g++ 12 destroys a temporary argument inside co_await twice.
    // The choice applies even when a layout switch replaced this screen while the sheet was open.
    std::function<void()> onApply = [self, state = QPointer<OFTabScreenState>(state_)] {
        if (state) {
            state->applyFilters();
        }
        if (self) {
            self->render();
        }
    };
    co_await of_filter_sheet::show(this, *state_, std::move(onApply));
}

QCoro::Task<> OFListScreen::openOrder(RukOrderModel order) {
    // The window, not this screen, carries the overlay, the navigator and the messages. No member
    // is used after the wait, so the order still opens if the screen has been replaced by then.
    QPointer<RootWindow> root = RootWindow::of(this);
    if (!root) {
        co_return;
    }
    root->loading().show(QStringLiteral("Loading"));
    ordered_json params;
    // Only the id is sent; the page that opens gets the freshly loaded order, not the row from the
    // list.
    params["ID"] = order.id;
    const RukOrderModel loaded =
        co_await ProviderContainer::instance().read(rukOrderViewProvider).loadOrder(json::writeCompactText(params));
    if (!root) {
        co_return;
    }
    // Taken down before the outcome is looked at, so the overlay covers neither the new page nor
    // the error message.
    root->loading().dismiss();
    // A status of 1 is not enough, the reply must also be the order asked for. Asked for 7, a
    // reply with status 1 and id 0 ends in "Order not found."; any other status shows the back
    // end's own message.
    if (loaded.bresp.status == 1 && loaded.id == order.id) {
        root->navigator().push(new OrderFulfillmentOrderView(loaded), OrderFulfillmentOrderView::kRouteName);
        co_return;
    }
    CCNotifiers(root).showErrorMessage(loaded.bresp.status == 1 ? QStringLiteral("Order not found.")
                                                                : loaded.bresp.message);
}

} // namespace qv
