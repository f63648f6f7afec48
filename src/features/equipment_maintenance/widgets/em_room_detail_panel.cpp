/*
 * Shows one room with its details and a section of posters for its equipment. The section watches
 * the provider for the room's id and renders again when told of a change, swapping its content
 * between loading, failure, empty and posters. The panel hands its texts, values and callbacks to
 * the shared place panel's build(), and supplies the delete request itself. A poster tap goes
 * through the panel's record opener, with the panel's return page passed along.
 */
#include "features/equipment_maintenance/widgets/em_room_detail_panel.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/providers/equipment_by_room.h"
#include "features/equipment_maintenance/providers/equipment_room_edit.h"
#include "features/equipment_maintenance/widgets/em_place_panel_parts.h"
#include "features/equipment_maintenance/widgets/em_place_posters.h"
#include "features/equipment_maintenance/widgets/hover_poster.h"
#include "features/equipment_maintenance/widgets/section_widgets.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/theme/app_theme.h"

#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

EmRoomEquipmentsSection::EmRoomEquipmentsSection(qint64 roomId, PageDescriptor returnPage, EmRecordOpener* opener,
                                                 QWidget* parent)
    : EmSectionBody(parent)
    , returnPage_(std::move(returnPage))
    , opener_(opener) {
    setObjectName(QStringLiteral("emRoomEquipmentsSection"));
    watch_ = Watch<EquipmentByRoom>(ProviderContainer::instance(), equipmentByRoomProvider(roomId), this,
                                    [this] { render(); });
    // The first render is called directly, so the section shows the present state without waiting
    // for a change.
    render();
}

// The cast gives nullptr when the content is something other than a poster row, which is how
// callers tell the other states apart.
HoverScrollRow* EmRoomEquipmentsSection::posterRow() const { return qobject_cast<HoverScrollRow*>(content()); }

void EmRoomEquipmentsSection::render() {
    const EquipmentByRoom* notifier = watch_.get();
    if (!notifier) {
        return;
    }
    const auto& state = notifier->state();
    // Errors are tested before loading, so a state that carries both shows the failure. Its retry
    // action invalidates the watched provider.
    if (state.hasError()) {
        showContent(
            new InlineError(QStringLiteral("Failed to load equipment"), [this] { watch_.invalidate(); }));
        return;
    }
    // A state that is loading shows the loading content even if it still holds an earlier value.
    if (state.isLoading() || !state.hasValue()) {
        showLoading();
        return;
    }
    equipment_ = state.value();
    if (equipment_.isEmpty()) {
        showContent(new InlineEmpty(QStringLiteral("No equipment linked to this room")));
        return;
    }
    QPointer<EmRoomEquipmentsSection> self(this);
    // The row builder captures its own copy of the list, so index i keeps its meaning even after a
    // later render replaces equipment_.
    const QList<EmEquipmentModel> rows = equipment_;
    showContent(new HoverScrollRow(
        int(rows.size()),
        [self, rows](int i) {
            // The tap handler takes the id by value and checks the section, since either the
            // builder or the section may be gone by the time of the tap.
            return emEquipmentPosterData(rows.at(i), [self, id = rows.at(i).id] {
                if (self) {
                    self->opener_->openEquipment(id, self->returnPage_);
                }
            });
        },
        nullptr, 226));
}

EmRoomDetailPanel::EmRoomDetailPanel(EmRoomModel room, PageDescriptor returnPage, std::function<void()> onClose,
                                     bool embedded, QWidget* parent)
    : EmPlaceDetailPanel({QStringLiteral("EQM_EM_ROOMS_MANAGE"), QStringLiteral("Room Details"),
                          QStringLiteral("Delete Room"), QStringLiteral("Room deleted."), PageKinds::EmRoomManage},
                         std::move(returnPage), std::move(onClose), parent)
    , room_(std::move(room)) {
    setObjectName(QStringLiteral("emRoomDetailPanel"));
    // build() is called from this body because it reads room_, which is initialised only after the
    // base class. The callbacks use this->returnPage() since the parameter of the same name has
    // already been moved from. A room without a creation date gives that row an empty value.
    build(embedded, room_.name, EmAssetValues{0, QString(), room_.locationId, room_.locationName, room_.id, room_.name},
          // Editing returns to this room, whose own page to return to stays the panel's.
          [this] { return emRoomEditPage(emRoomViewPage(this->returnPage(), room_), room_); }, room_.imageList,
          {
              {QStringLiteral("Name"), room_.name},
              {QStringLiteral("Location"), room_.locationName},
              {QStringLiteral("Description"), room_.description},
              {QStringLiteral("Created By"), room_.createdBy},
              {QStringLiteral("Date Created"),
               room_.createdDate ? room_.createdDate->date().toString(QStringLiteral("yyyy-MM-dd")) : QString()},
          },
          [this](QVBoxLayout* column) {
              column->addSpacing(24);
              column->addWidget(new SectionHeader(QStringLiteral("Equipments"), EmGlyph::wrench));
              column->addSpacing(10);
              // equipments_ stays null until build() runs this callback; the column's layout then
              // takes the section into the panel.
              equipments_ = new EmRoomEquipmentsSection(room_.id, this->returnPage(), opener());
              column->addWidget(equipments_);
          });
}

QCoro::Task<BaseResult> EmRoomDetailPanel::sendDelete() {
    // The id is copied into the coroutine, so the request does not depend on room_ later on.
    const qint64 id = room_.id;
    // Holding the notifier keeps it alive while the reply is awaited.
    auto holder = std::make_shared<Watch<EquipmentRoomEdit>>(ProviderContainer::instance(), equipmentRoomEditProvider);
    co_return co_await (**holder).deleteRoom(id);
}

} // namespace qv
