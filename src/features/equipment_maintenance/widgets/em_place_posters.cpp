/*
 * Turns rooms and equipment into poster data, and opens their pages after reading the record
 * afresh. An open call passes through the busy flag into a coroutine that sends the id as JSON,
 * awaits the service reply, parses the first row and moves the app to the view page. The busy flag
 * is set before the first suspension, so a second call finds it. After the await the opener may be
 * gone, so its members are reached only through a guarded pointer.
 */
#include "features/equipment_maintenance/widgets/em_place_posters.h"

#include "core/async/spawn.h"
#include "core/json/json.h"
#include "features/equipment_maintenance/data/em_equipment_service.h"
#include "features/equipment_maintenance/data/em_room_service.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/loading_overlay_service.h"

#include <stdexcept>

namespace qv {

namespace {

// Leaves out a detail whose value is empty, so the poster gets no label without text.
void addPairIf(QList<QPair<QString, QString>>& pairs, const QString& label, const QString& value) {
    if (!value.isEmpty()) {
        pairs.append({label, value});
    }
}

// Builds the request parameter for a read by id: 7 becomes {"ID":7}.
QString idJson(qint64 id) {
    ordered_json params;
    params["ID"] = id;
    return json::writeCompactText(params);
}

// The first row of a successful re-read; a reply without one is a fault of the back end.
ordered_json firstRow(const ApiResult& reply, const char* what) {
    const ordered_json rows = json::parse(reply.apiResponse);
    if (!rows.is_array() || rows.empty()) {
        throw std::runtime_error(std::string("The ") + what + " reply holds no row");
    }
    return rows.front();
}

// Shows the loading overlay for as long as it lives, so that every way out hides it first.
class OverlayWhileReading {
public:
    // Without a context widget or a root window the object does nothing, and dismiss() has nothing
    // to hide.
    explicit OverlayWhileReading(QWidget* context)
        : root_(context ? RootWindow::of(context) : nullptr) {
        if (root_) {
            root_->loading().show(QStringLiteral("Loading"));
        }
    }
    ~OverlayWhileReading() { dismiss(); }
    OverlayWhileReading(const OverlayWhileReading&) = delete;
    OverlayWhileReading& operator=(const OverlayWhileReading&) = delete;

    void dismiss() {
        // Clearing root_ makes a second call harmless: the coroutines dismiss early and the
        // destructor then runs again. The QPointer also covers a window destroyed while the reply
        // was awaited.
        if (root_) {
            root_->loading().dismiss();
            root_ = nullptr;
        }
    }

private:
    QPointer<RootWindow> root_;
};

} // namespace

HoverPosterData emRoomPosterData(const EmRoomModel& room, std::function<void()> onTap) {
    HoverPosterData data;
    data.imageUrl = room.imageThumbURL.value_or(QString());
    data.title = room.name;
    data.description = room.description;
    addPairIf(data.details, QStringLiteral("Location"), room.locationName);
    // The count is appended directly rather than through addPairIf, so a room with none still
    // shows "0".
    data.details.append({QStringLiteral("Equipment"), QString::number(room.countEquipment)});
    data.kindLabel = QStringLiteral("Room");
    data.kindIcon = EmGlyph::room;
    data.onTap = std::move(onTap);
    return data;
}

HoverPosterData emEquipmentPosterData(const EmEquipmentModel& e, std::function<void()> onTap) {
    HoverPosterData data;
    data.imageUrl = e.imageThumbURL.value_or(QString());
    data.title = e.name;
    QStringList brandModel;
    // Joins only the parts that are present: brand "A" and model "B" give "A · B", a lone model
    // "B" gives "B" without a separator, and with neither the subtitle is not set.
    for (const QString& part : {e.brand, e.model}) {
        if (!part.isEmpty()) {
            brandModel << part;
        }
    }
    if (!brandModel.isEmpty()) {
        data.subtitle = brandModel.join(QStringLiteral(" · "));
    }
    data.description = e.description;
    addPairIf(data.details, QStringLiteral("Brand"), e.brand);
    addPairIf(data.details, QStringLiteral("Model"), e.model);
    addPairIf(data.details, QStringLiteral("Serial"), e.serial);
    addPairIf(data.details, QStringLiteral("Location"), e.locationName);
    addPairIf(data.details, QStringLiteral("Room"), e.roomName);
    data.kindLabel = QStringLiteral("Equipment");
    data.kindIcon = EmGlyph::wrench;
    data.onTap = std::move(onTap);
    return data;
}

EmRecordOpener::EmRecordOpener(QWidget* owner)
    : QObject(owner)
    , owner_(owner) {}

void EmRecordOpener::openRoom(qint64 roomId, const PageDescriptor& returnPage) {
    if (!busy_) {
        spawn(runOpenRoom(roomId, returnPage));
    }
}

void EmRecordOpener::openEquipment(qint64 equipmentId, const PageDescriptor& returnPage) {
    if (!busy_) {
        spawn(runOpenEquipment(equipmentId, returnPage));
    }
}

// The return page is taken by value because the coroutine outlives the call that started it.
QCoro::Task<> EmRecordOpener::runOpenRoom(qint64 roomId, PageDescriptor returnPage) {
    QPointer<EmRecordOpener> self(this);
    busy_ = true;
    OverlayWhileReading overlay(owner_);
    EmRoomService service;
    const ApiResult reply = co_await service.emRoomSelect(idJson(roomId));
    // Busy is cleared before the reply is judged, so a refused reply or a row that fails to parse
    // still leaves the opener ready for the next press.
    if (self) {
        self->busy_ = false;
    }
    if (reply.bresp.status != 1) {
        co_return;
    }
    const EmRoomModel room = EmRoomModel::fromJson(firstRow(reply, "room"));
    // The overlay has to go before the page change starts; waiting for the destructor would hide
    // it only afterwards.
    overlay.dismiss();
    if (self && self->owner_) {
        spawn(selectedAppDrawerMenu().moveToWidget(emRoomViewPage(returnPage, room)));
    }
}

QCoro::Task<> EmRecordOpener::runOpenEquipment(qint64 equipmentId, PageDescriptor returnPage) {
    QPointer<EmRecordOpener> self(this);
    busy_ = true;
    OverlayWhileReading overlay(owner_);
    EMEquipmentService service;
    const ApiResult reply = co_await service.equipmentByIDSelect(idJson(equipmentId));
    if (self) {
        self->busy_ = false;
    }
    if (reply.bresp.status != 1) {
        co_return;
    }
    const EmEquipmentModel equipment = EmEquipmentModel::fromJson(firstRow(reply, "equipment"));
    overlay.dismiss();
    // A page is opened only if both the opener and its owner widget outlived the wait; otherwise
    // the record read is dropped.
    if (self && self->owner_) {
        spawn(selectedAppDrawerMenu().moveToWidget(emEquipmentViewPage(returnPage, equipment)));
    }
}

} // namespace qv
