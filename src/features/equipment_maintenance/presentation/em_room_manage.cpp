/*
 * Shows the rooms as a grid, a list or a table over one record model, and opens the room that is
 * tapped. The constructor gives each of the three views its row kind and then starts watching the
 * room list. Paging and creating are handed to the provider and to the add page. A tap runs
 * onTap(), which reads the room again under an overlay and then either selects it for the side
 * panel or moves to its full page.
 */
#include "features/equipment_maintenance/presentation/em_room_manage.h"

#include "core/time/date_time.h"
#include "features/equipment_maintenance/data/em_room_service.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/presentation/em_list_panels.h"
#include "features/equipment_maintenance/providers/equipment_room_edit.h"
#include "features/equipment_maintenance/widgets/em_place_rows.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/lists/list_error_view.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/notices/cc_notifiers.h"

namespace qv {

namespace {

EmListScreenLook roomLook() {
    return {.name = QStringLiteral("emRoom"),
            .subtitle = QStringLiteral("Manage Rooms"),
            .modes = {EmViewMode::grid, EmViewMode::list, EmViewMode::table},
            .fallback = EmViewMode::grid,
            .viewModeKey = EmRoomManage::kViewModeKey,
            .menuCode = EmRoomManage::kMenuCode,
            .createText = QStringLiteral("Add Room"),
            .searchHint = QStringLiteral("Search rooms..."),
            .emptyGlyph = EmGlyph::room,
            .emptyText = QStringLiteral("No rooms found"),
            .failureText = QStringLiteral("Failed to load rooms"),
            .emptyPanelText = QStringLiteral("Select a room to view details"),
            .listWidth = 300,
            .wideListWidth = 360,
            .listPages = true};
}

// A room without a thumbnail gives an empty text, since the tiles take a plain string.
QString roomThumb(const EmRoomModel& r) { return r.imageThumbURL.value_or(QString()); }

} // namespace

EmRoomManage::EmRoomManage(QWidget* parent)
    : EmRecordListScreen(roomLook(), placeholderRecords(), parent) {
    const RecordListModel<EmRoomModel>& model = rows();
    // The rows of a view are all alike, so each view has the one row kind 0.
    listView()->setRowKind(0, rowKindFor<EmPlaceListTile>(model, EmPlaceListTile::kHeight,
                                                          [](EmPlaceListTile& t, const EmRoomModel& r, bool on) {
                                                              t.bind(r.id, roomThumb(r), r.name, emRoomSubtitle(r), on);
                                                          }));
    RowKind card = rowKindFor<EmPlaceGridTile>(model, 200, [](EmPlaceGridTile& t, const EmRoomModel& r, bool) {
        t.bind(roomThumb(r), r.name, {{EmGlyph::equipment, QString::number(r.countEquipment)}}, r.locationName);
    });
    // A card's height follows from the width it is given, so its proportions hold when the columns
    // change; the fraction of a pixel is dropped.
    card.heightFor = [](const QModelIndex&, int width) { return int(width / EmPlaceGridTile::kAspect); };
    gridView()->setRowKind(0, card);
    tableView()->setTableColumns(emPlaceTableColumns(
        {{QStringLiteral("Name"), 3}, {QStringLiteral("Location"), 2}, {QStringLiteral("Equipment"), 1}}));
    tableView()->setRowKind(0, rowKindFor<EmRoomTableRow>(model, EmPlaceTableRow::kHeight,
                                                          [](EmRoomTableRow& r, const EmRoomModel& room, bool) {
                                                              r.bind(room);
                                                          }));
    // Comes after the row kinds, so that records reported by the provider find the views ready to
    // draw them.
    watch(equipmentRoomMainListProvider);
}

PageDescriptor EmRoomManage::descriptor() { return PageDescriptor(PageKinds::EmRoomManage); }

// Gives the base class sample rows, kPlaceholderRows copies of one made-up room, with texts that
// fill the places of real ones.
QList<EmRoomModel> EmRoomManage::placeholderRecords() {
    EmRoomModel sample = EmRoomModel::empty();
    sample.locationName = QStringLiteral("Location");
    sample.name = QStringLiteral("Room Name");
    sample.description = QStringLiteral("Description");
    sample.createdDate = DateTime::now();
    sample.createdBy = QStringLiteral("system");
    // Without an address, roomThumb() gives an empty text for these rows.
    sample.imageThumbURL.reset();
    return QList<EmRoomModel>(kPlaceholderRows, sample);
}

void EmRoomManage::loadMore() {
    if (EquipmentRoomMainList* rooms = list()) {
        // The current search goes along, so the next page continues the same result and not the
        // unfiltered list.
        spawn(rooms->loadMore(searchFilter()));
    }
}

void EmRoomManage::openCreate() {
    // This page's own descriptor is the return page, so the add page shows its back arrow and
    // comes back here after a save.
    spawn(emMoveBehindOverlay(this, QStringLiteral("Loading..."), emRoomAddnewPage(descriptor(), 0)));
}

void EmRoomManage::open(const EmRoomModel& room, bool inPanel) { spawn(onTap(room, inPanel)); }

// The room is taken by value because the coroutine outlives the caller's reference once it
// suspends.
QCoro::Task<> EmRoomManage::onTap(EmRoomModel room, bool inPanel) {
    QPointer<EmRoomManage> self(this);
    setBusy(true);
    // Kept in the coroutine's frame, so the holder stays watched across both awaits.
    Watch<EquipmentRoomEdit> holder(ProviderContainer::instance(), equipmentRoomEditProvider);
    EmRoomService service;
    ordered_json params;
    params["ID"] = room.id;
    std::optional<EmRoomModel> fetched;
    QString failure;
    QString refusal;
    {
        // The inner block ends the overlay before a toast, a panel or another page is shown.
        const EmOverlayGuard overlay(this, QStringLiteral("Loading"));
        try {
            // The holder is told of the room before the service reads it. If either call throws,
            // what follows in the block is skipped.
            co_await holder->recordSelect(QString::number(room.id));
            const ApiResult reply = co_await service.emRoomSelect(json::writeCompactText(params));
            fetched = emFirstRecord<EmRoomModel>(reply);
            refusal = reply.bresp.message;
        } catch (const std::exception& e) {
            // The error is only noted here; it is shown after the overlay has gone and the page is
            // known to exist.
            failure = QString::fromUtf8(e.what());
        }
    }
    // The page may have been closed during the awaits, so no member is touched before this test.
    if (!self) {
        co_return;
    }
    // Cleared ahead of the three outcomes below, so that none of them leaves the page busy.
    setBusy(false);
    if (!failure.isEmpty()) {
        CCNotifiers(this).showErrorMessage(failure);
        co_return;
    }
    // The call went through but brought no record; the reply's own message gives the reason.
    if (!fetched) {
        showReadFailure(this, refusal);
        co_return;
    }
    if (inPanel) {
        select(*fetched);
    } else {
        spawn(selectedAppDrawerMenu().moveToWidget(emRoomFullPage(descriptor(), *fetched)));
    }
}

QWidget* EmRoomManage::makePanel(std::function<void()> close) {
    // selected() is dereferenced untested, so a room must be selected before a panel is made.
    return emRoomPanel(*selected(), descriptor(), std::move(close));
}

} // namespace qv
