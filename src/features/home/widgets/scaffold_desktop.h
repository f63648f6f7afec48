#pragma once

#include "core/state/watch.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/widgets/scaffold_layout.h"

class QHBoxLayout;

namespace qv {

// Desktop width: the drawer as a side panel 300 wide at the leading edge while
// isSidebarVisibleProvider is true, the page taking the rest. No modal drawer.
class ScaffoldDesktop : public ScaffoldLayout {
    Q_OBJECT
public:
    static constexpr int kPanelWidth = 300;

    ScaffoldDesktop(WidgetFactory drawer, QWidget* parent);
    bool isDrawerShown() const override;

protected:
    void placePage(QWidget* page) override;

private:
    void follow();

    QHBoxLayout* row_ = nullptr;
    QWidget* panel_ = nullptr;
    Watch<SidebarVisible> visible_;
};

} // namespace qv
