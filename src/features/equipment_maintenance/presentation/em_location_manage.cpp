/*
 * Shows the locations as grid, list or table rows and opens a chosen one after reading it afresh.
 * The constructor tells the base screen how to draw each row kind, adds the action button and then
 * watches the main list. A tap runs as a coroutine that ends in the side panel or in a page of its
 * own. Room for the action button is kept both below the rows and inside the panel.
 */
#include "features/equipment_maintenance/presentation/em_location_manage.h"

#include "features/equipment_maintenance/data/em_location_service.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/presentation/em_equipments.h"
#include "features/equipment_maintenance/presentation/em_list_panels.h"
#include "features/equipment_maintenance/presentation/em_room_manage.h"
#include "features/equipment_maintenance/providers/equipment_location.h"
#include "features/equipment_maintenance/widgets/em_expandable_fab.h"
#include "features/equipment_maintenance/widgets/em_place_rows.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/lists/list_error_view.h"
#include "widgets/lists/recycle_list_view.h"

#include <QLayout>
#include <QScrollArea>

namespace qv {

namespace {

// What the action button over the lower right corner takes: the views and the panel scroll on past
// their ends by it, so nothing need stay under the button.
constexpr int kFabRoom = EmExpandableFab::kButtonSize + 2 * EmExpandableFab::kMargin;

EmListScreenLook locationLook() {
    return {.name = QStringLiteral("emLocation"),
            .subtitle = QStringLiteral("Manage Locations"),
            .modes = {EmViewMode::grid, EmViewMode::list, EmViewMode::table},
            .fallback = EmViewMode::grid,
            .viewModeKey = EmLocationManage::kViewModeKey,
            .menuCode = EmLocationManage::kMenuCode,
            .createText = QStringLiteral("Add Location"),
            .searchHint = QStringLiteral("Search locations..."),
            .emptyGlyph = EmGlyph::locationOff,
            .emptyText = QStringLiteral("No locations found"),
            .failureText = QStringLiteral("Failed to load locations"),
            .emptyPanelText = QStringLiteral("Select a location to view details"),
            .listWidth = 300,
            .wideListWidth = 360,
            .listPages = false};
}

// A location without a thumbnail yields an empty string, so the tiles can bind it without a check
// of their own.
QString locationThumb(const EmLocationModel& l) {
    return l.imageThumbURL.value_or(QString());
}

} // namespace

EmLocationManage::EmLocationManage(QWidget* parent)
    : EmRecordListScreen(locationLook(), placeholderRecords(), parent) {
    const RecordListModel<EmLocationModel>& model = rows();
    listView()->setRowKind(
        0, rowKindFor<EmPlaceListTile>(model, EmPlaceListTile::kHeight,
                                       [](EmPlaceListTile& t, const EmLocationModel& l, bool on) {
                                           t.bind(l.id, locationThumb(l), l.name, emLocationSubtitle(l), on);
                                       }));
    // The 200 is just the starting height; heightFor, set below, derives it from the tile's width.
    RowKind card =
        rowKindFor<EmPlaceGridTile>(model, 200, [](EmPlaceGridTile& t, const EmLocationModel& l, bool) {
            t.bind(locationThumb(l), l.name,
                   {{EmGlyph::room, QString::number(l.countRooms)},
                    {EmGlyph::equipment, QString::number(l.countEquipments)}});
        });
    // Keeps the tile's proportions at any column width; the conversion to int drops the fraction
    // of a pixel.
    card.heightFor = [](const QModelIndex&, int width) { return int(width / EmPlaceGridTile::kAspect); };
    gridView()->setRowKind(0, card);
    tableView()->setTableColumns(emPlaceTableColumns({{QStringLiteral("Name"), 3},
                                                      {QStringLiteral("Code"), 1},
                                                      {QStringLiteral("Rooms"), 1},
                                                      {QStringLiteral("Equipment"), 1}}));
    tableView()->setRowKind(0, rowKindFor<EmLocationTableRow>(
                                   model, EmPlaceTableRow::kHeight,
                                   [](EmLocationTableRow& r, const EmLocationModel& l, bool) { r.bind(l); }));

    fab_ = new EmExpandableFab(this);
    // Widens the scroll range of the views by the button's size and a margin on either side of it.
    keepRoomBelowRows(kFabRoom);
    // Creation is offered only to those who may create equipment, as the add buttons of the lists.
    if (emListCanCreate(EMEquipments::kMenuCode)) {
        fab_->addItem(QStringLiteral("+ Add Equipment"), EmGlyph::equipment,
                      [] { spawn(selectedAppDrawerMenu().moveToWidget(EMEquipments::descriptor())); });
    }
    // Added without the permission check above, so the button has at least this one entry for
    // every user.
    fab_->addItem(QStringLiteral("Manage Rooms"), EmGlyph::room,
                  [] { spawn(selectedAppDrawerMenu().moveToWidget(EmRoomManage::descriptor())); });
    // Comes last, so the state it brings meets views whose row kinds and columns are already set.
    watch(equipmentLocationMainListProvider);
}

PageDescriptor EmLocationManage::descriptor() {
    return PageDescriptor(PageKinds::EmLocationManage);
}

// Static because the constructor passes the result to its base, before this object's own part
// exists. The rows are copies of one sample, all with id 0 and no image, so locationThumb() gives
// an empty string for them.
QList<EmLocationModel> EmLocationManage::placeholderRecords() {
    EmLocationModel sample = EmLocationModel::empty();
    sample.id = 0;
    sample.code = QStringLiteral("LOC-00");
    sample.name = QStringLiteral("Location Name");
    sample.description = QStringLiteral("Description");
    sample.createdBy = QStringLiteral("system");
    sample.imageList.reset();
    sample.imageThumbURL.reset();
    return QList<EmLocationModel>(kPlaceholderRows, sample);
}

void EmLocationManage::openCreate() {
    // The screen's own descriptor goes along as the return page, which brings the user back here
    // from the add page.
    spawn(emMoveBehindOverlay(this, QStringLiteral("Loading..."), emLocationAddPage(descriptor())));
}

void EmLocationManage::open(const EmLocationModel& location, bool inPanel) {
    // The override can't wait for the reads, so the coroutine is spawned; onTap() takes the
    // location by value because the caller's reference may end before it resumes.
    spawn(onTap(location, inPanel));
}

// A failure on the way leaves the screen as it was and says why.
QCoro::Task<> EmLocationManage::onTap(EmLocationModel location, bool inPanel) {
    // The screen can be destroyed while a read is pending; this pointer then turns null and is
    // tested before any member is used again.
    QPointer<EmLocationManage> self(this);
    setBusy(true);
    // Lives in the coroutine's frame, so the provider stays watched across both awaits.
    Watch<EquipmentLocation> holder(ProviderContainer::instance(), equipmentLocationProvider);
    EmLocationService service;
    ordered_json params;
    params["ID"] = location.id;
    std::optional<EmLocationModel> fetched;
    QString failure;
    {
        // The inner block ends the overlay before the result is handled, so neither the panel nor
        // a failure message appears beneath it.
        const EmOverlayGuard overlay(this, QStringLiteral("Loading"));
        try {
            // The provider's selection is updated first and the record is then read through the
            // service: for id 7 the calls carry "7" and {"ID":7}.
            co_await holder->recordSelect(QString::number(location.id));
            const ApiResult reply = co_await service.emLocationByIDSelect(json::writeCompactText(params));
            fetched = emFirstRecord<EmLocationModel>(reply);
            // Kept even when a record was found, but shown just when fetched is empty.
            failure = reply.bresp.message;
        } catch (const std::exception&) {
            // The message is taken in the last step of the try block, so after an exception it is
            // still empty; with fetched cleared, the case ends like a reply without a record.
            fetched.reset();
        }
    }
    if (!self) {
        co_return;
    }
    // Reached on success and on failure alike, so the screen doesn't stay busy after a failed
    // read.
    setBusy(false);
    if (!fetched) {
        showReadFailure(this, failure);
        co_return;
    }
    if (inPanel) {
        // The record just read is selected, not the one from the list row, which may be older.
        select(*fetched);
    } else {
        spawn(selectedAppDrawerMenu().moveToWidget(emLocationFullPage(descriptor(), *fetched)));
    }
}

QWidget* EmLocationManage::makePanel(std::function<void()> close) {
    // The selection is dereferenced without a test, so a location must be selected before a panel
    // is asked for.
    QWidget* panel = emLocationPanel(*selected(), descriptor(), std::move(close));
    // The action button also stands over the panel's lower right corner ("View All" of its rooms).
    if (auto* body = panel->findChild<QScrollArea*>(QStringLiteral("emPlaceBodyScroll"));
        body && body->widget() && body->widget()->layout()) {
        QLayout* content = body->widget()->layout();
        QMargins margins = content->contentsMargins();
        // Added to the margin already there, so the panel's own spacing is kept.
        margins.setBottom(margins.bottom() + kFabRoom);
        content->setContentsMargins(margins);
    }
    return panel;
}

void EmLocationManage::placeOverlays() {
    // The pointer is null until late in the constructor, so a placing pass before that does
    // nothing.
    if (fab_) {
        QRect area = rect();
        if (bottomBar()) {
            // QRect's bottom edge is inclusive: with the bar's top at 600, the area ends at 599
            // and the button stays clear of the bar.
            area.setBottom(bottomBar()->geometry().top() - 1);
        }
        fab_->place(area);
    }
}

} // namespace qv
