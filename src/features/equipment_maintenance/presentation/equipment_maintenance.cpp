/*
 * Builds the module's home page: a scrolling grid of menu tiles on the theme's surface colour. The
 * tile list is put together once, while the page is constructed, so a change in the user's rights
 * shows only on a page made afterwards. The constructor also writes the page's position in the
 * module's page list into the shared selection state, so merely making the page changes that
 * state.
 */
#include "features/equipment_maintenance/presentation/equipment_maintenance.h"

#include "core/utils/ccommon.h"
#include "features/equipment_maintenance/providers/selected_equipment_maintenance_page.h"
#include "features/equipment_maintenance/widgets/em_work_order_parts.h"
#include "features/home/menu/app_drawer_menus.h"
#include "features/home/pages/page_kinds.h"
#include "features/home/pages/pages_utility.h"
#include "features/home/presentation/home_page.h"
#include "features/home/presentation/module_card_grid.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

namespace {

// Order here is the order handed to the grid: Home, the module's sub-menus, then the entry that
// depends on a right.
QList<UserAppDrawerMenuModel> maintenanceHomeEntries() {
    QList<UserAppDrawerMenuModel> entries{UserAppDrawerMenuModel(QStringLiteral("Home"), MenuIcon{MenuGlyph::home},
                                                                 QStringLiteral("Main Menu"), HomePage::descriptor())};
    entries << AppDrawerMenus::subListEquipmentMainteanance();
    // The quick work-order form has no other way in; it is offered to those who may create work orders.
    if (CCommon::getUserProfileMenuAccessByMenuCode(kWorkOrderManageCode, QStringLiteral("EQM")).canCreate()) {
        // The bare descriptor carries only the page kind, so the tile depends on a factory being
        // registered for that kind.
        entries << UserAppDrawerMenuModel(kWorkOrderManageCode, MenuIcon{MenuGlyph::wrench},
                                          QStringLiteral("Maintenance Schedule"),
                                          PageDescriptor(PageKinds::EMMaintenanceSchedule));
    }
    return entries;
}

} // namespace

EquipmentMaintenance::EquipmentMaintenance(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("equipmentMaintenance"));
    setAutoFillBackground(true);
    followThemeColor(this, QPalette::Window, [](const AppTheme& t) { return t.colors.surface; });
    grid_ = new ModuleCardGrid(maintenanceHomeEntries(),
                               ModuleCardGrid::Metrics{kInset, kCardHeight, kCardSpacing, kCardMaxWidth});
    grid_->setAutoFillBackground(false);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("equipmentMaintenanceScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid is made without a parent; setWidget() hands its ownership to the scroll area.
    scroll->setWidget(grid_);
    scroll->viewport()->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(scroll);

    // The position is looked up by kind rather than written as a number, so reordering the page
    // list does not break the selection.
    const int own = PagesUtility::indexOfKind(PagesUtility::pagesListEquipmentMaintenance(),
                                              PageKinds::EquipmentMaintenance);
    selectedEquipmentMaintenancePage().setState(own);
    autoHideLoadingModal(this);
}

} // namespace qv
