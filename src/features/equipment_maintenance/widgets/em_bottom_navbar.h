#pragma once

#include "core/state/notifier.h"
#include "core/state/watch.h"
#include "widgets/navigation/convex_tab_bar.h"

#include <QWidget>
#include <functional>

namespace qv {

// The maintenance module's bottom tab bar: "Home", "WorkOrders", "Equipments" and "Maintenance",
// the first four pages of the module's page list. The active tab follows
// selectedEquipmentMaintenancePage (an index past the tabs marks the first). A tap, on the active
// tab too, shows a new page of the tab's kind, then calls the callback with the index and notes it.
// On a page pushed over the shell the page leaves first (as its back arrow would), so the tab's
// page is what shows and the pages behind stay those the user came through.
class EMBottomNavbar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabCount = 4;
    static inline const QString kBadge = QStringLiteral("99+");

    explicit EMBottomNavbar(std::function<void(int)> callback = {}, QWidget* parent = nullptr);

    ConvexTabBar* tabBar() const { return bar_; }
    // For a bar on a pushed page: how the page leaves; true once it has gone. A tap whose page
    // stays shows no tab.
    void setLeave(std::function<bool()> leave) { leave_ = std::move(leave); }
    // What a tap on tab i does.
    void tap(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyStyle();

    std::function<void(int)> callback_;
    std::function<bool()> leave_;
    ConvexTabBar* bar_ = nullptr;
    Watch<Notifier<int>> selected_;
};

} // namespace qv
