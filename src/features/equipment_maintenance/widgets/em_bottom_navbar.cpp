/*
 * Shows the tab bar of the equipment maintenance pages and moves between them. A press reaches
 * tap, where leave_ may refuse it; otherwise tap starts the page move, calls the callback and
 * stores the new index in the selected-page provider. A Watch on that provider sets the active tab
 * when the stored index changes, so the bar also follows changes made elsewhere. applyStyle fits
 * the bar's style and height to the width.
 */
#include "features/equipment_maintenance/widgets/em_bottom_navbar.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "features/equipment_maintenance/providers/selected_equipment_maintenance_page.h"
#include "features/equipment_maintenance/widgets/em_nav_style.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/pages_utility.h"
#include "widgets/elements/tinted_svg.h"
#include "widgets/notices/snack_bar_view.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QVBoxLayout>

namespace qv {

namespace {

struct EmTabRow {
    QString label;
    QByteArray shapes; // on a 24-unit grid
    bool badge;
};

// A row's position is its tab index, and tap uses the same index for the maintenance page list.
// Rows and pages must therefore keep the same order, and there must be at least kTabCount of each.
const QList<EmTabRow>& emTabRows() {
    static const QList<EmTabRow> rows{
        {QStringLiteral("Home"), R"(<path d="M3 11l9-7.5 9 7.5M5.5 9v11h5v-6h3v6h5V9"/>)", false},
        {QStringLiteral("WorkOrders"),
         R"(<path d="M4 14v-2a8 8 0 0 1 16 0v2"/><rect x="3" y="13" width="4" height="6" rx="1.5"/>)"
         R"(<rect x="17" y="13" width="4" height="6" rx="1.5"/><path d="M19 19c0 1.5-2 2.5-5 2.5h-1"/>)",
         true},
        {QStringLiteral("Equipments"),
         R"(<rect x="3" y="7" width="18" height="13" rx="2"/><path d="M9 7V5h6v2M3 13h18M11 12v2h2v-2"/>)",
         false},
        {QStringLiteral("Maintenance"),
         R"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4M7.5 14h1M11.5 14h1M15.5 14h1M7.5 17.5h1M11.5 17.5h1"/>)",
         true},
    };
    return rows;
}

} // namespace

EMBottomNavbar::EMBottomNavbar(std::function<void(int)> callback, QWidget* parent)
    : QWidget(parent)
    , callback_(std::move(callback))
    , bar_(new ConvexTabBar(this)) {
    setObjectName(QStringLiteral("emBottomNavbar"));
    SnackBarView::markBottomBar(this);
    setCursor(Qt::PointingHandCursor);
    QList<ConvexTab> tabs;
    for (const EmTabRow& row : emTabRows()) {
        // The drawing function captures its own copy, so it does not depend on the loop's
        // reference.
        const QByteArray shapes = row.shapes;
        tabs << ConvexTab{row.label, [shapes](int size, const QColor& color, qreal dpr) {
                              return strokedGlyph(shapes, size, color, dpr);
                          }};
    }
    bar_->setTabs(tabs);
    for (int i = 0; i < kTabCount; ++i) {
        bar_->setBadge(i, emTabRows()[i].badge ? kBadge : QString());
    }
    // Uses the width the widget has before it is laid out; resizeEvent repeats the step with the
    // real one.
    applyStyle();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(bar_);
    followTheme(bar_, [this] { bar_->setColor(AppTheme::current().colors.primary); });
    connect(bar_, &ConvexTabBar::tapped, this, &EMBottomNavbar::tap);
    selected_ = Watch<Notifier<int>>(ProviderContainer::instance(), selectedEquipmentMaintenancePageProvider,
                                     this, [this] { bar_->setActiveIndex(selected_->state()); });
    // Shows the stored page at once, without waiting for the first change.
    bar_->setActiveIndex(selected_->state());
}

void EMBottomNavbar::tap(int index) {
    // Checked before the index picks a page with at(), which requires one within the list.
    if (index < 0 || index >= kTabCount) {
        return;
    }
    // Without a leave_ function leaving is allowed. After a refusal the active tab is set from the
    // stored index again, which still names the open page.
    if (leave_ && !leave_()) {
        bar_->setActiveIndex(selected_->state());
        return;
    }
    bar_->setActiveIndex(index);
    const PageDescriptor page = PagesUtility::pagesListEquipmentMaintenance().at(index);
    // Copied while the bar surely exists, since callback_ may be gone once the move has started.
    const std::function<void(int)> callback = callback_;
    // The move replaces the page that holds this bar, so nothing below touches the bar.
    spawn(selectedAppDrawerMenu().moveToWidget(page));
    if (callback) {
        callback(index);
    }
    // Reached through the provider and not through selected_, which is a member of the bar.
    selectedEquipmentMaintenancePage().setState(index);
}

void EMBottomNavbar::applyStyle() {
    // The style comes first, because the height fixed below is read from the bar that wears it.
    bar_->setBarStyle(EMNavStyle::forWidth(width()));
    setFixedHeight(bar_->height());
}

void EMBottomNavbar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Fixing the height can bring another resize event, but the style depends on the width alone,
    // so the second pass sets the same height and it ends there.
    applyStyle();
}

} // namespace qv
