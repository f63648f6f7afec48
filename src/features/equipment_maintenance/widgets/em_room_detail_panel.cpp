#include "features/equipment_maintenance/widgets/em_room_detail_panel.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/equipment_maintenance/presentation/em_page_makers.h"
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

namespace {

const QString kRoomsManageCode = QStringLiteral("EQM_EM_ROOMS_MANAGE");

} // namespace

EmRoomEquipmentsSection::EmRoomEquipmentsSection(qint64 roomId, PageDescriptor returnPage, EmRecordOpener* opener,
                                                 QWidget* parent)
    : EmSectionBody(parent)
    , returnPage_(std::move(returnPage))
    , opener_(opener) {
    setObjectName(QStringLiteral("emRoomEquipmentsSection"));
    watch_ = Watch<EquipmentByRoom>(ProviderContainer::instance(), equipmentByRoomProvider(roomId), this,
                                    [this] { render(); });
    render();
}

HoverScrollRow* EmRoomEquipmentsSection::posterRow() const { return qobject_cast<HoverScrollRow*>(content()); }

void EmRoomEquipmentsSection::render() {
    const EquipmentByRoom* notifier = watch_.get();
    if (!notifier) {
        return;
    }
    const auto& state = notifier->state();
    if (state.hasError()) {
        showContent(new InlineError(QStringLiteral("Failed to load equipment")));
        return;
    }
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
    const QList<EmEquipmentModel> rows = equipment_;
    showContent(new HoverScrollRow(
        int(rows.size()),
        [self, rows](int i) {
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
    : QWidget(parent)
    , room_(std::move(room))
    , returnPage_(std::move(returnPage))
    , onClose_(std::move(onClose))
    , opener_(new EmRecordOpener(this)) {
    setObjectName(QStringLiteral("emRoomDetailPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    buildActionBar(column, embedded);
    column->addWidget(emPlaceBodyScroll(buildContent()), 1);
}

void EmRoomDetailPanel::buildActionBar(QVBoxLayout* column, bool embedded) {
    const UserProfileAccessModel rights =
        CCommon::getUserProfileMenuAccessByMenuCode(kRoomsManageCode, QStringLiteral("EQM"));
    const EmAssetValues asset{0, QString(), room_.locationId, room_.locationName, room_.id, room_.name};
    actions_ << emPlaceLeaveButton(embedded, onClose_, [this] {
        spawn(selectedAppDrawerMenu().moveToWidget(returnOrList()));
    });
    if (rights.canEdit()) {
        actions_ << new ActionBtn(EmGlyph::edit, QStringLiteral("Edit"), [this] {
            // Editing returns to this room, whose own page to return to stays the panel's.
            spawn(selectedAppDrawerMenu().moveToWidget(emRoomEditPage(emRoomViewPage(returnPage_, room_), room_)));
        });
    }
    actions_ << new ActionBtn(EmGlyph::wrench, QStringLiteral("Work Order"),
                              [this, asset] { openEmWorkOrderCreate(this, asset); });
    actions_ << new ActionBtn(EmGlyph::eventRepeat, QStringLiteral("PM Schedule"),
                              [this, asset] { openEmPMScheduleAdd(this, asset); });
    if (rights.canDelete()) {
        const AppColorScheme& c = AppTheme::current().colors;
        actions_ << new ActionBtn(EmGlyph::bin, QStringLiteral("Delete"), [this] { requestDelete(); }, c.error,
                                  c.onError);
    }
    actionBar_ = emPlaceActionBar(actions_);
    column->addWidget(actionBar_);
}

QWidget* EmRoomDetailPanel::buildContent() {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("emRoomDetailContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    gallery_ = emPlaceGallery(column, room_.imageList);
    column->addWidget(new SectionHeader(QStringLiteral("Room Details"), EmGlyph::info));
    column->addSpacing(10);
    detailsCard_ = emPlaceDetailsCard({
        {QStringLiteral("Name"), room_.name},
        {QStringLiteral("Location"), room_.locationName},
        {QStringLiteral("Description"), room_.description},
        {QStringLiteral("Created By"), room_.createdBy},
        {QStringLiteral("Date Created"),
         room_.createdDate ? room_.createdDate->date().toString(QStringLiteral("yyyy-MM-dd")) : QString()},
    });
    column->addWidget(detailsCard_);
    column->addSpacing(24);
    column->addWidget(new SectionHeader(QStringLiteral("Equipments"), EmGlyph::wrench));
    column->addSpacing(10);
    equipments_ = new EmRoomEquipmentsSection(room_.id, returnPage_, opener_);
    column->addWidget(equipments_);
    column->addSpacing(40);
    column->addStretch(1);
    return content;
}

QStringList EmRoomDetailPanel::actionLabels() const { return emActionLabels(actions_); }

ActionBtn* EmRoomDetailPanel::actionButton(const QString& label) const { return emActionButton(actions_, label); }

QList<EmDetailLine> EmRoomDetailPanel::detailLines() const { return emPlaceCardLines(detailsCard_); }

QStringList EmRoomDetailPanel::sectionTitles() const { return emSectionTitles(this); }

PageDescriptor EmRoomDetailPanel::returnOrList() const {
    return returnPage_.isNull() ? PageDescriptor(PageKinds::EmRoomManage) : returnPage_;
}

void EmRoomDetailPanel::requestDelete() {
    if (deleting_) {
        return;
    }
    QPointer<EmRoomDetailPanel> self(this);
    confirm(
        this, QStringLiteral("Delete Room"), emPlaceDeleteQuestion(room_.name),
        [self] {
            if (self && !self->deleting_) {
                spawn(self->runDelete());
            }
        },
        QStringLiteral("Delete"));
}

QCoro::Task<> EmRoomDetailPanel::runDelete() {
    deleting_ = true;
    QPointer<EmRoomDetailPanel> self(this);
    auto holder = std::make_shared<Watch<EquipmentRoomEdit>>(ProviderContainer::instance(), equipmentRoomEditProvider);
    const BaseResult result = co_await (**holder).deleteRoom(room_.id);
    if (!self) {
        co_return;
    }
    deleting_ = false;
    if (result.status == 1) {
        CCNotifiers(this).showSuccessMessage(QStringLiteral("Room deleted."));
        spawn(selectedAppDrawerMenu().moveToWidget(returnOrList()));
    } else {
        CCNotifiers(this).showErrorMessage(result.message);
    }
}

} // namespace qv
