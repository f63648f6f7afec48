/*
 * Fits the shared record screen to equipment: row kinds for grid, list and table, two drop-down
 * filters, and the way from a chosen row to its details. A filter choice changes location_ or
 * room_, and reload sends both with the search text as JSON to the list's notifier. An opened row
 * is first read again by its ID, then shown in the side panel or on a page of its own. The filters
 * take their entries from two watched providers and are refilled when one of these reports a
 * change or when a layout finds changed create rights.
 */
#include "features/equipment_maintenance/presentation/em_equipments.h"

#include "core/async/spawn.h"
#include "core/json/json.h"
#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/equipment_maintenance/data/em_equipment_service.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/providers/equipment_location_drp_dwn_list.h"
#include "features/equipment_maintenance/providers/equipment_main.h"
#include "features/equipment_maintenance/providers/equipment_room_drp_dwn_list.h"
#include "features/equipment_maintenance/providers/selected_equipment_maintenance_page.h"
#include "features/equipment_maintenance/widgets/em_equipment_detail_panel.h"
#include "features/equipment_maintenance/widgets/em_equipment_rows.h"
#include "features/equipment_maintenance/widgets/em_form_parts.h"
#include "features/equipment_maintenance/widgets/em_glyphs.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

EmFilterField::EmFilterField(const QString& label, int progressWidth, QWidget* parent)
    : QWidget(parent)
    , label_(label)
    , progress_(new QProgressBar)
    , dropdown_(new QWidget)
    , combo_(new QComboBox) {
    auto* bar = static_cast<QProgressBar*>(progress_);
    bar->setObjectName(QStringLiteral("emFilterProgress"));
    // A range of 0 to 0 turns the bar into a busy indicator, since nothing here measures how far
    // the loading is.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedSize(progressWidth, 4);
    combo_->setObjectName(QStringLiteral("emFilterCombo"));
    emFitInputHeight(combo_);
    combo_->setAccessibleName(label);
    auto* caption = new QLabel(label);
    caption->setObjectName(QStringLiteral("emFilterLabel"));
    caption->setFont(AppFonts::font(Typeface::nunitoSans, 11, 600));
    QPalette captionInk = caption->palette();
    captionInk.setColor(QPalette::WindowText, AppTheme::current().colors.onSurfaceVariant);
    caption->setPalette(captionInk);
    caption->setBuddy(combo_);
    auto* column = new QVBoxLayout(dropdown_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(caption);
    column->addWidget(combo_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(progress_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(dropdown_);
    // activated fires on a person's choice and not on setCurrentIndex, so code can move the
    // selection without emitting chosen and starting a reload.
    connect(combo_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        emit chosen(combo_->itemData(index).toString());
    });
    // There are no entries yet, so the field starts with the bar and keeps the drop-down hidden
    // until showEntries.
    showProgress();
}

void EmFilterField::showProgress() {
    dropdown_->hide();
    progress_->show();
}

void EmFilterField::showEntries(const QList<std::pair<QString, QString>>& entries, bool withAddNew,
                                const QString& current) {
    // Clearing and refilling move the current index several times; the blocker keeps listeners of
    // the combo from hearing these passing states.
    const QSignalBlocker block(combo_);
    combo_->clear();
    // The label "Room" gives "All rooms". Its value "0" is also what the page's filters start
    // with.
    combo_->addItem(QStringLiteral("All ") + label_.toLower() + QStringLiteral("s"), QStringLiteral("0"));
    for (const auto& [text, value] : entries) {
        combo_->addItem(text, value);
    }
    if (withAddNew) {
        combo_->addItem(emGlyphIcon(EmGlyph::add, 16, AppTheme::current().colors.primary), QStringLiteral("Add New"),
                        kAddNew);
    }
    // findData gives -1 for a value that is not among the entries; max turns that into 0, so "All"
    // is shown rather than a blank box.
    combo_->setCurrentIndex(std::max(0, combo_->findData(current)));
    progress_->hide();
    dropdown_->show();
}

// Asks isHidden rather than isVisible, which would also be false while the page around the field
// is not on screen.
bool EmFilterField::isProgressShown() const { return !progress_->isHidden(); }

QStringList EmFilterField::entryTexts() const {
    QStringList texts;
    for (int i = 0; i < combo_->count(); ++i) {
        texts << combo_->itemText(i);
    }
    return texts;
}

// setCurrentIndex alone would not emit activated, so it is emitted by hand and runs the same path
// to chosen as a click. A value without an entry changes nothing.
void EmFilterField::choose(const QString& value) {
    const int index = combo_->findData(value);
    if (index >= 0) {
        combo_->setCurrentIndex(index);
        emit combo_->activated(index);
    }
}

namespace {

// The designated initialisers have to keep the order in which EmListScreenLook declares its
// fields.
EmListScreenLook equipmentLook() {
    return {.name = QStringLiteral("emEquipment"),
            .subtitle = QStringLiteral("Equipments"),
            .modes = {EmViewMode::grid, EmViewMode::list, EmViewMode::table},
            .fallback = EmViewMode::grid,
            .viewModeKey = EMEquipments::kViewModeKey,
            .menuCode = EMEquipments::kMenuCode,
            .createText = QStringLiteral("Add Equipment"),
            .searchHint = QStringLiteral("Search equipment..."),
            .emptyGlyph = EmGlyph::construction,
            .emptyText = QStringLiteral("No equipment found"),
            .failureText = QStringLiteral("Failed to load equipment"),
            .emptyPanelText = QStringLiteral("Select an equipment to view details"),
            .listWidth = EMEquipments::kListWidth,
            .wideListWidth = EMEquipments::kWideListWidth,
            .listPages = false,
            .pageName = QStringLiteral("emEquipments"),
            .createName = QStringLiteral("emAddEquipment"),
            .emptyPanelName = QStringLiteral("emEmptyDetailPane")};
}

} // namespace

EMEquipments::EMEquipments(QWidget* parent)
    : EmRecordListScreen(equipmentLook(), placeholderRecords(), parent) {
    const RecordListModel<EmEquipmentModel>& model = rows();
    listView()->setRowKind(0, rowKindFor<EmEquipmentListTile>(
                                  model, EmEquipmentListTile::kHeight,
                                  [](EmEquipmentListTile& t, const EmEquipmentModel& e, bool selected) {
                                      t.bind(e, selected);
                                  }));
    // List rows are told whether they are selected; grid tiles and table rows ignore that flag.
    RowKind tile = rowKindFor<EmEquipmentGridTile>(
        model, 200, [](EmEquipmentGridTile& t, const EmEquipmentModel& e, bool) { t.bind(e); });
    // The height follows from the tile's width, so tiles keep their proportions when the columns
    // grow or shrink; the cast drops the fraction.
    tile.heightFor = [](const QModelIndex&, int width) { return int(width / EmEquipmentGridTile::kAspect); };
    gridView()->setRowKind(0, tile);
    tableView()->setTableColumns(emEquipmentTableColumns());
    tableView()->setRowKind(0, rowKindFor<EmEquipmentTableRow>(
                                   model, EmEquipmentTableRow::kHeight,
                                   [](EmEquipmentTableRow& r, const EmEquipmentModel& e, bool) { r.bind(e); }));
    selectedEquipmentMaintenancePage().setState(kPageIndex);
    buildFilters();
    watch(equipmentMainProvider);
}

PageDescriptor EMEquipments::descriptor() { return PageDescriptor(PageKinds::EMEquipments); }

// Has to be static, because the constructor calls it for an argument of the base class, before
// this object's own members exist. The rows are kPlaceholderRows copies of one sample.
QList<EmEquipmentModel> EMEquipments::placeholderRecords() {
    EmEquipmentModel sample;
    sample.locationName = QStringLiteral("Location");
    sample.roomName = QStringLiteral("Room");
    sample.name = QStringLiteral("Equipment Name");
    sample.description = QStringLiteral("Description");
    sample.brand = QStringLiteral("Brand");
    sample.manufacturer = QStringLiteral("Maker");
    sample.serial = QStringLiteral("SN-000000");
    sample.model = QStringLiteral("Model X");
    sample.createdDate = DateTime::now();
    sample.createdBy = QStringLiteral("system");
    return QList<EmEquipmentModel>(kPlaceholderRows, sample);
}

// Without a list there are neither filter fields nor watches, and both field pointers stay null.
void EMEquipments::buildFilters() {
    if (!hasList()) {
        return;
    }
    locationField_ = new EmFilterField(QStringLiteral("Location"), 160, toolbar());
    locationField_->setObjectName(QStringLiteral("emLocationFilter"));
    roomField_ = new EmFilterField(QStringLiteral("Room"), 140, toolbar());
    roomField_->setObjectName(QStringLiteral("emRoomFilter"));
    connect(locationField_, &EmFilterField::chosen, this, &EMEquipments::chooseLocation);
    connect(roomField_, &EmFilterField::chosen, this, &EMEquipments::chooseRoom);
    ProviderContainer& container = ProviderContainer::instance();
    // Both fields are made before the watches, because the watch callbacks lead to fillFilters,
    // which writes into them.
    locationsWatch_ = Watch<EquipmentLocationDrpDwnList>(container, equipmentLocationDrpDwnListProvider, this,
                                                         [this] { renderFilters(); });
    roomsWatch_ = Watch<EquipmentRoomDrpDwnList>(container, equipmentRoomDrpDwnListProvider, this,
                                                 [this] { renderFilters(); });
    // The filters offer every location and every room, also after a form narrowed the rooms.
    locationsWatch_->startForPage();
    roomsWatch_->startForPage();
}

// Null while no panel is open, because qobject_cast passes a null pointer through.
EmEquipmentDetailPanel* EMEquipments::detailPanel() const {
    return qobject_cast<EmEquipmentDetailPanel*>(panel());
}

// After the add button and the search field: the location filter 200 wide, the room filter 180.
// The create rights on locations and rooms are read at every layout: they add or drop "Add New".
QList<std::pair<QWidget*, int>> EMEquipments::moreToolbarParts() {
    const bool location = emListCanCreate(QStringLiteral("EQM_EM_LOCATION_MANAGE"));
    const bool room = emListCanCreate(QStringLiteral("EQM_EM_ROOMS_MANAGE"));
    const bool rightsChanged = location != canAddLocation_ || room != canAddRoom_;
    canAddLocation_ = location;
    canAddRoom_ = room;
    // Refills only on a change, so an ordinary layout leaves the drop-downs alone. The flags are
    // stored first because fillFilters reads them, and it is called directly because renderFilters
    // would start another layout from within this one.
    if (rightsChanged) {
        fillFilters();
    }
    return {{locationField_, 200}, {roomField_, 180}};
}

void EMEquipments::renderFilters() {
    fillFilters();
    layoutToolbar();
}

void EMEquipments::fillFilters() {
    // Takes the notifier as auto because the two providers have different notifier types. A null
    // notifier leaves its field as it is.
    auto show = [](EmFilterField* field, const auto* notifier, bool addNew, const QString& current) {
        if (!notifier) {
            return;
        }
        const auto& state = notifier->state();
        // A state that is loading or failed shows the bar even if it still holds an earlier value;
        // value() is read only after hasValue.
        if (state.isLoading() || state.hasError() || !state.hasValue()) {
            field->showProgress();
            return;
        }
        QList<std::pair<QString, QString>> entries;
        for (const DropdownItemModel& item : state.value()) {
            entries << std::pair{item.text, item.id};
        }
        field->showEntries(entries, addNew, current);
    };
    show(locationField_, locationsWatch_.get(), canAddLocation_, location_);
    show(roomField_, roomsWatch_.get(), canAddRoom_, room_);
}

// The filters are kept as text and sent as numbers: location "12" with room "0" gives
// selectedLocation 12 and selectedRoom 0, the value of the "All" entry. The load is spawned, so
// this returns before the rows arrive.
void EMEquipments::reload() {
    ordered_json params;
    params["searchKey"] = searchField()->text().toStdString();
    params["selectedLocation"] = location_.toLongLong();
    params["selectedRoom"] = room_.toLongLong();
    if (EquipmentMain* equipment = list()) {
        spawn(equipment->loadInitial(json::writeCompactText(params)));
    }
}

void EMEquipments::chooseLocation(const QString& value) {
    if (value == EmFilterField::kAddNew) {
        // "Add New" is an action and not a filter. The click has already selected it in the box,
        // so the box is set back to the filter still in force before the page changes.
        locationField_->comboBox()->setCurrentIndex(std::max(0, locationField_->comboBox()->findData(location_)));
        spawn(selectedAppDrawerMenu().moveToWidget(emLocationAddPage(descriptor())));
        return;
    }
    location_ = value.isEmpty() ? QStringLiteral("0") : value;
    // A new location drops the room choice: with location "3" and room "7", choosing "5" leaves
    // "5" and "0". Moving the room box does not emit chosen, so the list reloads once.
    room_ = QStringLiteral("0");
    roomField_->comboBox()->setCurrentIndex(std::max(0, roomField_->comboBox()->findData(room_)));
    reload();
}

void EMEquipments::chooseRoom(const QString& value) {
    if (value == EmFilterField::kAddNew) {
        roomField_->comboBox()->setCurrentIndex(std::max(0, roomField_->comboBox()->findData(room_)));
        spawn(selectedAppDrawerMenu().moveToWidget(emRoomAddnewPage(descriptor(), 0)));
        return;
    }
    // A room choice leaves the location as it is, so the two filters apply together.
    room_ = value.isEmpty() ? QStringLiteral("0") : value;
    reload();
}

void EMEquipments::open(const EmEquipmentModel& row, bool inPanel) {
    spawn(openEquipment(row, inPanel));
}

// The row is taken by value because the coroutine goes on after open has returned, when the
// caller's reference may no longer hold.
QCoro::Task<> EMEquipments::openEquipment(EmEquipmentModel row, bool inPanel) {
    QPointer<EMEquipments> self(this);
    setBusy(true);
    ordered_json params;
    params["ID"] = row.id;
    ApiResult reply;
    {
        // The block ends the overlay guard's life once the reply is in, before a panel, a page or
        // a failure notice is shown.
        const EmOverlayGuard overlay(this, QStringLiteral("Loading"));
        EMEquipmentService service;
        reply = co_await service.equipmentByIDSelect(json::writeCompactText(params));
    }
    // The page may have been deleted during the wait, so no member may be touched before this
    // check.
    if (!self) {
        co_return;
    }
    setBusy(false);
    std::optional<EmEquipmentModel> loaded;
    try {
        loaded = emFirstRecord<EmEquipmentModel>(reply);
    } catch (const std::exception&) {
        // An unreadable reply opens nothing; its reader's words mean nothing to a user.
        reply.bresp.message.clear();
    }
    // Covers both a reply without a record and one that could not be read; in the second case the
    // message was emptied above.
    if (!loaded) {
        showReadFailure(this, reply.bresp.message);
        co_return;
    }
    if (inPanel) {
        select(*loaded);
    } else {
        spawn(selectedAppDrawerMenu().moveToWidget(emEquipmentViewPage(descriptor(), *loaded)));
    }
}

// The overlay goes up before the move begins. Without a root window the move still takes place,
// just without it.
void EMEquipments::openCreate() {
    QPointer<RootWindow> root(RootWindow::of(this));
    if (root) {
        root->loading().show(QStringLiteral("Loading..."));
    }
    spawn(selectedAppDrawerMenu().moveToWidget(
        PageDescriptor(PageKinds::EmEquipmentAdd, {{PageKinds::kReturnTo, PageKinds::EMEquipments}})));
}

// Needs a selected record, since the optional is dereferenced unchecked. The panel gets its own
// copy of the close callback by move.
QWidget* EMEquipments::makePanel(std::function<void()> close) {
    return new EmEquipmentDetailPanel(*selected(), descriptor(), std::move(close), true);
}

} // namespace qv
