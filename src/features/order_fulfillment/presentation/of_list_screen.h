#pragma once

#include "core/state/provider_subscription.h"
#include "features/home/pages/page_descriptor.h"
#include "features/order_fulfillment/presentation/of_tab_screen_state.h"
#include "features/orders/model/ruk_order_model.h"
#include "widgets/layout/screen_size.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace qv {

class ActiveFilterChipsBar;
class FilterToolbar;
class ListErrorView;
class OFSliverHeaderDelegate;
class ConvexTabBar;
class WidgetWeekSummaryCalendar;

// One fulfillment tab: the search row with its filter chips, one page of orders (a heading row from
// 900 wide), the page footer and the module's tab bar. The home tab adds the week strip and the label
// of the week or day it lists.
class OFListScreen : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 900;
    static constexpr int kSkeletonRows = 5;
    static constexpr int kScrollMs = 300;

    OFTab tab() const { return state_->tab(); }
    OFTabScreenState& state() const { return *state_; }
    std::optional<int> hoveredIndex() const { return hoveredIndex_; }
    int activeFilterCount() const;
    const QStringList& chipLabels() const { return chipLabels_; }
    QString listLabel() const { return state_->infoLine; }
    // After a failed read: its reason and "Try again" in place of the rows, never the empty state.
    ListErrorView* errorView() const { return error_; }
    bool isErrorShown() const;

    // The tab's page descriptor.
    static PageDescriptor descriptorOf(OFTab tab);

protected:
    // A screen that is one layout of a page gets the page's state, so a layout switch keeps the
    // search, the filters and the week; otherwise the screen keeps its own.
    OFListScreen(OFTab tab, ScreenSize screenSize, QWidget* parent, OFTabScreenState* sharedState = nullptr);
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Home: the strip's week and day become the list's dates and label.
    void onCalendarChanged(std::optional<DateTime> weekStart, std::optional<DateTime> day);

private:
    void render();
    void renderRows();
    void placeHeader();
    void clearFilters();
    void goToPage(qint64 page);
    void setHovered(std::optional<int> index);
    QList<QWidget*> buildActiveChips();
    QCoro::Task<> showFilterSheet();
    QCoro::Task<> loadAssignableUsers();
    QCoro::Task<> openOrder(RukOrderModel order);
    bool isWide() const;
    // Cards or the table, chosen again from the list's width now.
    void followWidth();

    OFTabScreenState* state_ = nullptr;
    ProviderSubscription list_;
    WidgetWeekSummaryCalendar* calendar_ = nullptr;
    FilterToolbar* toolbar_ = nullptr;
    ActiveFilterChipsBar* chips_ = nullptr;
    QWidget* labelRow_ = nullptr;
    QLabel* label_ = nullptr;
    OFSliverHeaderDelegate* header_ = nullptr;
    QWidget* headerSlot_ = nullptr; // where the heading row sits until it is pinned
    QScrollArea* scroll_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
    QList<QWidget*> rowWidgets_;
    QWidget* empty_ = nullptr;
    ListErrorView* error_ = nullptr;
    QVBoxLayout* footerSlot_ = nullptr;
    QPointer<QWidget> footer_;
    ConvexTabBar* tabBar_ = nullptr;
    std::optional<int> hoveredIndex_;
    QStringList chipLabels_;
    bool shownWide_ = false;
    bool sheetOpen_ = false;
};

} // namespace qv
