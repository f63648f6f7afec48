/*
 * Keeps the store-order tab bar in step with three sources: the pages the user may view, the
 * selected page index and the two watched lists. The tabs are built from the page list, and a
 * tab's index is also used as the index of its page, both for badges and for taps. Selection
 * changes and list changes each update just their part, while showing the widget builds everything
 * again. A tap restarts the lists, starts the move to the page and then records the new index.
 */
#include "features/store_orders/widgets/bottom_nav_bar_store_orders.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "features/home/pages/pages_utility.h"
#include "features/orders/widgets/order_glyphs.h"
#include "features/store_orders/providers/store_order_lists.h"
#include "widgets/notices/snack_bar_view.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QPointer>
#include <QVBoxLayout>

namespace qv {

namespace {

// The bar appears from the fourth page on: three pages give no bar, four give one.
constexpr int kMaxPagesWithoutBar = 3;

// The kind ties a row to a page; the label and glyph are what its tab shows.
struct TabRow {
    QString kind;
    QString label;
    OrderGlyph glyph;
};

// The pages with a tab, in the order of the store-order page list.
const QList<TabRow>& tabRows() {
    static const QList<TabRow> rows{
        {PageKinds::StoreOrderMain, QStringLiteral("Home"), OrderGlyph::home},
        {PageKinds::StoreOrderManage, QStringLiteral("Manage Orders"), OrderGlyph::historyGear},
        {PageKinds::StoreOrderPending, QStringLiteral("Pending"), OrderGlyph::clipboard},
        {PageKinds::StoreOrderShipped, QStringLiteral("Shipped"), OrderGlyph::van},
        {PageKinds::StoreOrderProcessed, QStringLiteral("Completed"), OrderGlyph::checkBox},
    };
    return rows;
}

// The number is the total that the first record carries, not the count of loaded items: twenty
// loaded orders whose first says 57 give " 57 ". An empty list gives an empty text, not a zero.
QString countBadge(const QList<RukOrderModel>& items) {
    return items.isEmpty() ? QString() : QStringLiteral(" %1 ").arg(items.first().totalRecordCount);
}

} // namespace

ConvexTabBarStyle styleBotNavBarSmall() {
    ConvexTabBarStyle style;
    style.barHeight = 42;
    style.bulgeWidth = 48;
    style.tabRowRaise = 15;
    style.activeIconSize = 24;
    style.activeIconMargin = 3;
    style.iconSize = 18;
    style.labelSize = 10;
    return style;
}

ConvexTabBarStyle styleBotNavBarWide() {
    return ConvexTabBarStyle{};
}

BottomNavBarStoreOrders::BottomNavBarStoreOrders(std::function<void(int)> callback, QWidget* parent)
    : QWidget(parent)
    , callback_(std::move(callback))
    , pages_(PagesUtility::pagesListStoreOrders())
    , bar_(new ConvexTabBar(this)) {
    setObjectName(QStringLiteral("bottomNavBarStoreOrders"));
    SnackBarView::markBottomBar(this);
    ProviderContainer& container = ProviderContainer::instance();
    // The badge lists are watched whether or not the bar shows.
    if (PagesUtility::indexOfKind(pages_, PageKinds::StoreOrderPending) >= 0) {
        // A list is watched only if its page is among the user's pages at construction, so the
        // watch may stay inactive and must be tested before use.
        pending_ = Watch<RukOrderPendingList>(container, rukOrderPendingListProvider, this, [this] { renderBadges(); });
    }
    if (PagesUtility::indexOfKind(pages_, PageKinds::StoreOrderShipped) >= 0) {
        shipped_ = Watch<RukOrderShippedList>(container, rukOrderShippedListProvider, this, [this] { renderBadges(); });
    }
    selected_ = Watch<Notifier<int>>(container, selectedStoreOrderPageProvider, this, [this] {
        bar_->setActiveIndex(selected_->state());
    });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bar_);
    followTheme(bar_, [this] { bar_->setColor(AppTheme::current().colors.primary); });
    connect(bar_, &ConvexTabBar::tapped, this, &BottomNavBarStoreOrders::tap);
    rebuild();
}

// Reads the page list anew and derives everything else from it. The tabs are set first because the
// active index and the badges refer to them.
void BottomNavBarStoreOrders::rebuild() {
    pages_ = PagesUtility::pagesListStoreOrders();
    shown_ = pages_.size() > kMaxPagesWithoutBar;
    QList<ConvexTab> tabs;
    for (const PageDescriptor& page : pages_) {
        // Tabs follow the order of the pages, not of the rows, and a page without a row gets no
        // tab. Since tab i is later taken to be pages_[i], such a page must come after those that
        // have one.
        for (const TabRow& row : tabRows()) {
            if (row.kind == page.kind()) {
                const OrderGlyph glyph = row.glyph;
                tabs << ConvexTab{row.label, [glyph](int size, const QColor& color, qreal dpr) {
                                      return orderGlyphPixmap(glyph, size, color, dpr);
                                  }};
            }
        }
    }
    bar_->setTabs(tabs);
    bar_->setActiveIndex(selected_->state());
    bar_->setVisible(shown_);
    // Hiding the inner bar does not take away this widget's own room, so its height goes to 0 as
    // well. The widget itself stays and keeps its watches.
    setFixedHeight(shown_ ? bar_->height() : 0);
    renderBadges();
}

void BottomNavBarStoreOrders::renderBadges() {
    for (int i = 0; i < bar_->count(); ++i) {
        const QString kind = pages_.value(i).kind();
        QString text;
        if (kind == PageKinds::StoreOrderPending && pending_.isActive()) {
            text = countBadge(pending_->list().items);
        } else if (kind == PageKinds::StoreOrderShipped && shipped_.isActive()) {
            text = countBadge(shipped_->list().items);
        }
        // An empty text is passed on too, so that a count from an earlier state does not stay on
        // the tab.
        bar_->setBadge(i, text);
    }
}

// The style can change the bar's height, so the fixed height is taken from it again afterwards. A
// width of 699 gets the small style, 700 the wide one. While the bar is not shown the height must
// stay 0.
void BottomNavBarStoreOrders::applyStyle() {
    bar_->setBarStyle(width() < kWideFrom ? styleBotNavBarSmall() : styleBotNavBarWide());
    if (shown_) {
        setFixedHeight(bar_->height());
    }
}

void BottomNavBarStoreOrders::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    applyStyle();
}

void BottomNavBarStoreOrders::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Rights may have changed since the bar was made.
    rebuild();
    applyStyle();
}

void BottomNavBarStoreOrders::tap(int index) {
    if (index < 0 || index >= pages_.size()) {
        return;
    }
    // The page and the callback are copied while this object surely exists; the steps after the
    // move use only these copies and the index.
    const PageDescriptor page = pages_[index];
    const std::function<void(int)> callback = callback_;
    invalidateInProcessAndShippedLists(ProviderContainer::instance());
    // The move replaces the page that holds this bar, so nothing below touches the bar.
    spawn(selectedAppDrawerMenu().moveToWidget(page));
    if (callback) {
        callback(index);
    }
    // The index counts the pages the user may view, not the full set: without Manage Orders among
    // them, 1 stands for Pending.
    selectedStoreOrderPage().setState(index);
}

} // namespace qv
