/*
 * Stacks a sub-page app bar, the detail panel and the bottom bar in one column without margins or
 * gaps, where the panel's stretch takes the spare height.
 */
#include "features/equipment_maintenance/presentation/em_equipment_view.h"

#include "features/equipment_maintenance/widgets/em_bottom_navbar.h"
#include "features/equipment_maintenance/widgets/em_equipment_detail_panel.h"
#include "widgets/elements/app_bar_sub_page.h"

#include <QVBoxLayout>

namespace qv {

// The panel and the bar get no parent here; the column hands them to this page, which then deletes
// them.
EmEquipmentView::EmEquipmentView(PageDescriptor returnPage, EmEquipmentModel equipment, QWidget* parent)
    : QWidget(parent)
    , panel_(new EmEquipmentDetailPanel(std::move(equipment), std::move(returnPage), {}, false))
    , bar_(new EMBottomNavbar([](int) {})) {
    setObjectName(QStringLiteral("emEquipmentView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBarSubPage(QStringLiteral("Equipment Maintenance"), QStringLiteral("View Equipment")));
    column->addWidget(panel_, 1);
    column->addWidget(bar_);
}

} // namespace qv
