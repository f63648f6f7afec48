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
class EMBottomNavbar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTabCount = 4;
    static inline const QString kBadge = QStringLiteral("99+");

    explicit EMBottomNavbar(std::function<void(int)> callback = {}, QWidget* parent = nullptr);

    ConvexTabBar* tabBar() const { return bar_; }
    // What a tap on tab i does.
    void tap(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyStyle();

    std::function<void(int)> callback_;
    ConvexTabBar* bar_ = nullptr;
    Watch<Notifier<int>> selected_;
};

} // namespace qv
