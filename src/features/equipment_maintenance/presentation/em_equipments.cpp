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
#include "features/equipment_maintenance/widgets/em_bottom_navbar.h"
#include "features/equipment_maintenance/widgets/em_equipment_detail_panel.h"
#include "features/equipment_maintenance/widgets/em_equipment_rows.h"
#include "features/equipment_maintenance/widgets/em_form_parts.h"
#include "features/equipment_maintenance/widgets/em_glyphs.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/plain_label.h"
#include "widgets/elements/skeleton.h"
#include "widgets/layout/em_list_layout.h"
#include "widgets/lists/detail_pane.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/color_hsl.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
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
    connect(combo_, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        emit chosen(combo_->itemData(index).toString());
    });
    showProgress();
}

void EmFilterField::showProgress() {
    dropdown_->hide();
    progress_->show();
}

void EmFilterField::showEntries(const QList<std::pair<QString, QString>>& entries, bool withAddNew,
                                const QString& current) {
    const QSignalBlocker block(combo_);
    combo_->clear();
    combo_->addItem(QStringLiteral("All ") + label_.toLower() + QStringLiteral("s"), QStringLiteral("0"));
    for (const auto& [text, value] : entries) {
        combo_->addItem(text, value);
    }
    if (withAddNew) {
        combo_->addItem(emGlyphIcon(EmGlyph::add, 16, AppTheme::current().colors.primary), QStringLiteral("Add New"),
                        kAddNew);
    }
    combo_->setCurrentIndex(std::max(0, combo_->findData(current)));
    progress_->hide();
    dropdown_->show();
}

bool EmFilterField::isProgressShown() const { return !progress_->isHidden(); }

QStringList EmFilterField::entryTexts() const {
    QStringList texts;
    for (int i = 0; i < combo_->count(); ++i) {
        texts << combo_->itemText(i);
    }
    return texts;
}

void EmFilterField::choose(const QString& value) {
    const int index = combo_->findData(value);
    if (index >= 0) {
        combo_->setCurrentIndex(index);
        emit combo_->activated(index);
    }
}

EMEquipments::EMEquipments(QWidget* parent)
    : QWidget(parent)
    , placeholders_(placeholderRecords())
    , model_(new RecordListModel<EmEquipmentModel>({}, this)) {
    setObjectName(QStringLiteral("emEquipments"));
    auto* toggle = new QWidget;
    auto* toggleRow = new QHBoxLayout(toggle);
    toggleRow->setContentsMargins(0, 0, 0, 0);
    toggleRow->setSpacing(2);
    gridButton_ = emListToggleButton(EmGlyph::grid, QStringLiteral("Grid"), QStringLiteral("emViewGrid"));
    listButton_ = emListToggleButton(EmGlyph::list, QStringLiteral("List"), QStringLiteral("emViewList"));
    tableButton_ = emListToggleButton(EmGlyph::table, QStringLiteral("Table"), QStringLiteral("emViewTable"));
    for (auto [button, mode] : {std::pair{gridButton_, EmViewMode::grid}, std::pair{listButton_, EmViewMode::list},
                                std::pair{tableButton_, EmViewMode::table}}) {
        toggleRow->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, mode] { setViewMode(mode); });
    }
    auto* appBar = new AppBarSubPage(QStringLiteral("Equipment Maintenance"), QStringLiteral("Equipments"),
                                     AppBarSubPage::Parts{nullptr, {toggle}, nullptr});
    bar_ = new EMBottomNavbar([](int index) { selectedEquipmentMaintenancePage().setState(index); });

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(appBar);
    column->addWidget(buildToolbar());
    column->addWidget(buildContent(), 1);
    column->addWidget(bar_);

    selectedEquipmentMaintenancePage().setState(kPageIndex);
    autoHideLoadingModal(this);

    ProviderContainer& container = ProviderContainer::instance();
    // A page swap keeps the list's notifier watched, so a new page may find the last page's rows:
    // it loads them afresh, as a new notifier would.
    const bool listAlive = container.isAlive(equipmentMainProvider);
    listWatch_ = Watch<EquipmentMain>(container, equipmentMainProvider, this, [this] { render(); });
    locationsWatch_ = Watch<EquipmentLocationDrpDwnList>(container, equipmentLocationDrpDwnListProvider, this,
                                                         [this] { renderFilters(); });
    roomsWatch_ = Watch<EquipmentRoomDrpDwnList>(container, equipmentRoomDrpDwnListProvider, this,
                                                 [this] { renderFilters(); });
    if (listAlive) {
        spawn(listWatch_->loadInitial(QStringLiteral("{}")));
    }
    layoutToolbar();
    applyLayout();
    render();
    spawn(loadViewMode());
}

EMEquipments::~EMEquipments() {
    for (RecycleListView* view : {list_, grid_, table_}) {
        view->setModel(nullptr);
    }
}

PageDescriptor EMEquipments::descriptor() { return PageDescriptor(PageKinds::EMEquipments); }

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
    return QList<EmEquipmentModel>(6, sample);
}

QWidget* EMEquipments::buildToolbar() {
    const AppColorScheme& c = AppTheme::current().colors;
    toolbar_ = new QWidget;
    toolbar_->setObjectName(QStringLiteral("emEquipmentToolbar"));
    toolbar_->setAttribute(Qt::WA_StyledBackground);
    toolbar_->setStyleSheet(
        QStringLiteral("QWidget#emEquipmentToolbar { border-bottom: 1px solid %1; }").arg(c.outlineVariant.name()));

    add_ = new QPushButton(emGlyphIcon(EmGlyph::add, 18, c.onPrimary), QStringLiteral("Add Equipment"), toolbar_);
    add_->setObjectName(QStringLiteral("emAddEquipment"));
    add_->setCursor(Qt::PointingHandCursor);
    add_->setFont(AppFonts::font(Typeface::nunitoSans, 13, 700));
    add_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px;"
                                       " padding: 8px 14px; }")
                            .arg(c.primary.name(), c.onPrimary.name()));
    connect(add_, &QPushButton::clicked, this, [this] { openAdd(); });

    searchBox_ = new QWidget(toolbar_);
    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("emEquipmentSearch"));
    emFitInputHeight(search_);
    search_->setPlaceholderText(QStringLiteral("Search equipment..."));
    search_->addAction(emGlyphIcon(EmGlyph::search, 18, c.onSurfaceVariant), QLineEdit::LeadingPosition);
    clear_ = new QToolButton;
    clear_->setObjectName(QStringLiteral("emEquipmentSearchClear"));
    clear_->setToolTip(QStringLiteral("Clear"));
    clear_->setAutoRaise(true);
    clear_->setCursor(Qt::PointingHandCursor);
    clear_->setIcon(emGlyphIcon(EmGlyph::clear, 18, c.onSurfaceVariant));
    emKeepPlaceWhenHidden(clear_);
    clear_->hide();
    auto* searchRow = new QHBoxLayout(searchBox_);
    searchRow->setContentsMargins(0, 0, 0, 0);
    searchRow->setSpacing(4);
    searchRow->addWidget(search_, 1);
    searchRow->addWidget(clear_);
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        clear_->setVisible(!text.isEmpty());
        reload();
    });
    connect(clear_, &QToolButton::clicked, this, [this] {
        search_->clear();
        search_->setFocus();
    });

    locationField_ = new EmFilterField(QStringLiteral("Location"), 160, toolbar_);
    locationField_->setObjectName(QStringLiteral("emLocationFilter"));
    roomField_ = new EmFilterField(QStringLiteral("Room"), 140, toolbar_);
    roomField_->setObjectName(QStringLiteral("emRoomFilter"));
    connect(locationField_, &EmFilterField::chosen, this, &EMEquipments::chooseLocation);
    connect(roomField_, &EmFilterField::chosen, this, &EMEquipments::chooseRoom);
    return toolbar_;
}

QWidget* EMEquipments::buildContent() {
    content_ = new QStackedWidget;
    content_->setObjectName(QStringLiteral("emEquipmentContent"));
    empty_ = emListEmptyState(EmGlyph::construction, QStringLiteral("No equipment found"), QStringLiteral("emEquipmentEmpty"));
    masterDetail_ = new QWidget;
    leftColumn_ = new QWidget;
    list_ = emListRecycleView(QStringLiteral("emEquipmentList"), leftColumn_);
    list_->setSpacing(6);
    list_->setPadding(QMargins(12, 10, 12, 12));
    list_->setRowKind(0, rowKindFor<EmEquipmentListTile>(*model_, EmEquipmentListTile::kHeight,
                                                         [this](EmEquipmentListTile& t, const EmEquipmentModel& e,
                                                                bool selected) {
                                                             t.bind(e, selected || rowSelected(e));
                                                         }));
    auto* leftLayout = new QVBoxLayout(leftColumn_);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(list_);

    divider_ = new QFrame;
    divider_->setObjectName(QStringLiteral("emEquipmentDivider"));
    divider_->setFixedWidth(1);
    divider_->setStyleSheet(QStringLiteral("background: %1;").arg(AppTheme::current().colors.outlineVariant.name()));
    right_ = new DetailPane(emListEmptyState(EmGlyph::touch, QStringLiteral("Select an equipment to view details"),
                                             QStringLiteral("emEmptyDetailPane")));
    auto* row = new QHBoxLayout(masterDetail_);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(leftColumn_);
    row->addWidget(divider_);
    row->addWidget(right_, 1);

    grid_ = emListRecycleView(QStringLiteral("emEquipmentGrid"), content_);
    grid_->setMode(RecycleListView::Mode::grid);
    grid_->setSpacing(10);
    grid_->setPadding(QMargins(12, 12, 12, 12));
    grid_->setColumnCount([this](int) { return emCrossAxisCount(content_->width()); });
    RowKind tile = rowKindFor<EmEquipmentGridTile>(
        *model_, 200, [](EmEquipmentGridTile& t, const EmEquipmentModel& e, bool) { t.bind(e); });
    tile.heightFor = [](const QModelIndex&, int width) { return int(width / EmEquipmentGridTile::kAspect); };
    grid_->setRowKind(0, tile);

    table_ = emListRecycleView(QStringLiteral("emEquipmentTable"), content_);
    table_->setMode(RecycleListView::Mode::table);
    table_->setSpacing(0);
    table_->setTableColumns(emEquipmentTableColumns());
    if (auto* header = table_->findChild<QWidget*>(QStringLiteral("listTableHeader"))) {
        header->setAutoFillBackground(true);
        QPalette shade = header->palette();
        shade.setColor(QPalette::Window, AppTheme::current().colors.surfaceContainerHighest);
        header->setPalette(shade);
        for (QLabel* title : header->findChildren<QLabel*>()) {
            title->setFont(AppFonts::font(Typeface::nunitoSans, 12, 700, 0.6));
            title->setContentsMargins(8, 6, 0, 6);
        }
    }
    table_->setRowKind(0, rowKindFor<EmEquipmentTableRow>(
                              *model_, EmEquipmentTableRow::kHeight,
                              [](EmEquipmentTableRow& r, const EmEquipmentModel& e, bool) { r.bind(e); }));

    for (RecycleListView* view : {list_, grid_, table_}) {
        view->setModel(model_);
        connect(view, &RecycleListView::activated, this, [this, view](int index) { tapped(view, index); });
    }
    content_->addWidget(empty_);
    content_->addWidget(masterDetail_);
    content_->addWidget(grid_);
    content_->addWidget(table_);
    return content_;
}

EmEquipmentDetailPanel* EMEquipments::detailPanel() const {
    return qobject_cast<EmEquipmentDetailPanel*>(right_->panel());
}

bool EMEquipments::isNarrow() const { return width() < kNarrowBelow; }

bool EMEquipments::isLoading() const {
    const EquipmentMain* list = listWatch_.get();
    return list && list->list().isLoading;
}

bool EMEquipments::isEmptyShown() const { return content_->currentWidget() == empty_; }
bool EMEquipments::isMasterDetailShown() const { return content_->currentWidget() == masterDetail_; }
bool EMEquipments::isGridShown() const { return content_->currentWidget() == grid_; }
bool EMEquipments::isTableShown() const { return content_->currentWidget() == table_; }
bool EMEquipments::isEmptyPanelShown() const {
    return isMasterDetailShown() && !right_->isHidden() && right_->isEmptyShown();
}
bool EMEquipments::isSkeletonShown() const {
    const QWidget* shown = isGridShown() ? grid_ : isTableShown() ? static_cast<QWidget*>(table_) : list_;
    return !isEmptyShown() && Skeleton::isShown(shown);
}

void EMEquipments::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutToolbar();
    applyLayout();
    render();
}

// Narrow: the parts one above the other, as wide as the bar. Otherwise one row that wraps: the add
// button, the search field 280 wide, the location filter 200, the room filter 180.
void EMEquipments::layoutToolbar() {
    const bool rightsChanged = [this] {
        const bool location = emListCanCreate(QStringLiteral("EQM_EM_LOCATION_MANAGE"));
        const bool room = emListCanCreate(QStringLiteral("EQM_EM_ROOMS_MANAGE"));
        const bool changed = location != canAddLocation_ || room != canAddRoom_;
        canAddLocation_ = location;
        canAddRoom_ = room;
        return changed;
    }();
    add_->setVisible(emListCanCreate(QStringLiteral("EQM_EM_EQUIPMENT_MANAGE")));
    if (rightsChanged) {
        renderFilters();
    }
    const bool narrow = isNarrow();
    const int margin = 12;
    const int gap = narrow ? 8 : 12;
    const int available = std::max(width() - 2 * margin, 100);
    struct Part {
        QWidget* widget;
        int width;
    };
    QList<Part> parts;
    if (!add_->isHidden()) {
        parts << Part{add_, add_->sizeHint().width()};
    }
    parts << Part{searchBox_, 280} << Part{locationField_, 200} << Part{roomField_, 180};
    int x = margin;
    int y = margin;
    int lineHeight = 0;
    for (const Part& part : parts) {
        const int h = std::max(part.widget->sizeHint().height(), 36);
        const int w = narrow ? available : std::min(part.width, available);
        if (x > margin && (narrow || x + w > margin + available)) {
            y += lineHeight + gap;
            x = margin;
            lineHeight = 0;
        }
        part.widget->setGeometry(x, y, w, h);
        x += w + gap;
        lineHeight = std::max(lineHeight, h);
    }
    toolbar_->setFixedHeight(y + lineHeight + margin + 1);
}

void EMEquipments::applyLayout() {
    const bool narrow = isNarrow();
    gridButton_->setChecked(mode_ == EmViewMode::grid);
    listButton_->setChecked(mode_ == EmViewMode::list);
    tableButton_->setChecked(mode_ == EmViewMode::table);
    if (narrow) {
        leftColumn_->setMinimumWidth(0);
        leftColumn_->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        leftColumn_->setFixedWidth(width() >= kWideListFrom ? kWideListWidth : kListWidth);
    }
    divider_->setVisible(!narrow);
    right_->setVisible(!narrow);
}

void EMEquipments::render() {
    const EquipmentMain* list = listWatch_.get();
    if (!list) {
        return;
    }
    const EmEquipmentPaginatedState& state = list->list();
    const QList<EmEquipmentModel>& records = state.isLoading ? placeholders_ : state.items;
    if (!state.isLoading && records.isEmpty()) {
        content_->setCurrentWidget(empty_);
        return;
    }
    if (model_->size() != records.size() || records.constData() != model_->records().constData()) {
        model_->setRecords(records);
    }
    QWidget* shown = masterDetail_;
    if (!isNarrow() && mode_ == EmViewMode::grid) {
        shown = grid_;
    } else if (!isNarrow() && mode_ == EmViewMode::table) {
        shown = table_;
    }
    content_->setCurrentWidget(shown);
    for (RecycleListView* view : {list_, grid_, table_}) {
        view->setLoaderVisible(state.isLoadingMore);
        Skeleton::setShown(view, state.isLoading);
    }
    refreshSelection();
}

void EMEquipments::renderFilters() {
    auto show = [](EmFilterField* field, const auto* notifier, bool addNew, const QString& current) {
        if (!notifier) {
            return;
        }
        const auto& state = notifier->state();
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
    layoutToolbar();
}

void EMEquipments::reload() {
    ordered_json params;
    params["searchKey"] = search_->text().toStdString();
    params["selectedLocation"] = location_.toLongLong();
    params["selectedRoom"] = room_.toLongLong();
    if (EquipmentMain* list = listWatch_.get()) {
        spawn(list->loadInitial(json::writeCompactText(params)));
    }
}

void EMEquipments::chooseLocation(const QString& value) {
    if (value == EmFilterField::kAddNew) {
        locationField_->comboBox()->setCurrentIndex(std::max(0, locationField_->comboBox()->findData(location_)));
        spawn(selectedAppDrawerMenu().moveToWidget(emLocationAddPage(descriptor())));
        return;
    }
    location_ = value.isEmpty() ? QStringLiteral("0") : value;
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
    room_ = value.isEmpty() ? QStringLiteral("0") : value;
    reload();
}

void EMEquipments::setViewMode(EmViewMode mode) {
    // The write is not awaited: the page switches at once.
    emStoreViewMode(kViewModeKey, mode);
    mode_ = mode;
    if (mode != EmViewMode::list) {
        closePanel();
    }
    applyLayout();
    render();
}

QCoro::Task<> EMEquipments::loadViewMode() {
    QPointer<EMEquipments> self(this);
    const std::optional<QString> stored = co_await emStoredViewModeName(kViewModeKey);
    if (self && stored) {
        mode_ = emViewModeFromName(*stored).value_or(EmViewMode::grid);
        applyLayout();
        render();
    }
}

bool EMEquipments::rowSelected(const EmEquipmentModel& row) const {
    return selected_ && selected_->id == row.id && !isLoading();
}

void EMEquipments::refreshSelection() {
    const int row = selected_ && !isLoading() ? model_->indexWhere([id = selected_->id](const EmEquipmentModel& e) {
                                                      return e.id == id;
                                                  }).value_or(-1)
                                              : -1;
    if (list_->selectedRow() != row) {
        list_->setSelectedRow(row);
    }
}

void EMEquipments::tapped(RecycleListView* view, int row) {
    if (isLoading() || opening_ || row < 0 || row >= model_->size()) {
        return;
    }
    const bool inPanel = view == list_ && !isNarrow() && mode_ == EmViewMode::list;
    spawn(openEquipment(model_->at(row), inPanel));
}

QCoro::Task<> EMEquipments::openEquipment(EmEquipmentModel row, bool inPanel) {
    QPointer<EMEquipments> self(this);
    QPointer<RootWindow> root(RootWindow::of(this));
    opening_ = true;
    if (root) {
        root->loading().show(QStringLiteral("Loading"));
    }
    ordered_json params;
    params["ID"] = row.id;
    EMEquipmentService service;
    const ApiResult reply = co_await service.equipmentByIDSelect(json::writeCompactText(params));
    if (root) {
        root->loading().dismiss();
    }
    if (!self) {
        co_return;
    }
    opening_ = false;
    if (reply.bresp.status != 1) {
        co_return;
    }
    std::optional<EmEquipmentModel> loaded;
    try {
        const ordered_json rows = json::parse(reply.apiResponse);
        if (rows.is_array() && !rows.empty()) {
            loaded = EmEquipmentModel::fromJson(rows.front());
        }
    } catch (const std::exception&) {
        // An unreadable reply opens nothing.
    }
    if (!loaded) {
        co_return;
    }
    if (inPanel) {
        selected_ = *loaded;
        showPanel();
    } else {
        spawn(selectedAppDrawerMenu().moveToWidget(emEquipmentViewPage(descriptor(), *loaded)));
    }
}

void EMEquipments::openAdd() {
    QPointer<RootWindow> root(RootWindow::of(this));
    if (root) {
        root->loading().show(QStringLiteral("Loading..."));
    }
    spawn(selectedAppDrawerMenu().moveToWidget(
        PageDescriptor(PageKinds::EmEquipmentAdd, {{PageKinds::kReturnTo, PageKinds::EMEquipments}})));
}

void EMEquipments::showPanel() {
    right_->showPanel(new EmEquipmentDetailPanel(*selected_, descriptor(), [this] { closePanel(); }, true));
    refreshSelection();
}

void EMEquipments::closePanel() {
    selected_.reset();
    right_->clear();
    refreshSelection();
}

} // namespace qv
