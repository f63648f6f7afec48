/*
 * Shows one piece of equipment: action buttons that depend on the user's rights, cards with its
 * filled-in values, and tabs for its work orders, schedules and parts. The equipment record is
 * handed in at construction, while the first two tabs each watch a provider of their own and
 * redraw through a render callback. Both share a stacked list widget that switches between
 * loading, failure, empty and list pages. They turn their records into plain entries for it and
 * keep the records in the same order, so that an activated row's index leads back to the record
 * whose page is opened.
 */
#include "features/equipment_maintenance/widgets/em_equipment_detail_panel.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/equipment_maintenance/providers/equipment_main.h"
#include "features/equipment_maintenance/providers/pm_schedule_by_equipment.h"
#include "features/equipment_maintenance/providers/work_order_by_equipment.h"
#include "features/equipment_maintenance/utils/specs_numbers.h"
#include "features/equipment_maintenance/widgets/em_glyphs.h"
#include "features/equipment_maintenance/widgets/em_work_order_status.h"
#include "features/equipment_maintenance/widgets/section_widgets.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/elements/elided_label.h"
#include "widgets/elements/plain_label.h"
#include "widgets/images/qv_photo_gallery.h"
#include "widgets/layout/flow_layout.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/color_hsl.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

namespace qv {

namespace {

const QString kEquipmentManageCode = QStringLiteral("EQM_EM_EQUIPMENT_MANAGE");

// The value is built by the caller before the test, so it must be computable even when the line is
// dropped: an rpm of 0 still makes "0 rpm", which is then discarded.
void addLineIf(QList<EmDetailLine>& lines, bool shown, const QString& label, const QString& value) {
    if (shown) {
        lines << EmDetailLine{label, value};
    }
}

QString tabSubtitle(const QString& first, const QString& second) {
    return first + QStringLiteral(" · ") + second;
}

// Labels draw with WindowText and buttons with ButtonText, so setting both lets one helper serve
// either kind. Changing a copy of the widget's own palette leaves its other roles as they were.
void panelTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

PlainLabel* panelMessage(const QString& text, const QColor& color, QWidget* parent = nullptr) {
    auto* label = new PlainLabel(text, parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFont(AppFonts::font(Typeface::nunitoSans, 14));
    panelTextColor(label, color);
    return label;
}

// A card of the panel's lines: the shared details card with this panel's wider label column.
QWidget* panelDetailsCard(const QString& name, const QList<EmDetailLine>& lines) {
    auto* card = new DetailsCard;
    card->setObjectName(name);
    for (const EmDetailLine& line : lines) {
        card->addRow(new DetailRow(line.label, line.value, EmEquipmentDetailPanel::kLabelWidth, 14));
    }
    return card;
}

// Reads the lines back from the built widgets rather than from the model, so the result is what
// the card really holds. A null pointer or a widget of another type fails the cast and gives an
// empty list.
QList<EmDetailLine> panelCardLines(const QWidget* card) {
    QList<EmDetailLine> lines;
    if (const auto* details = qobject_cast<const DetailsCard*>(card)) {
        for (const DetailRow* row : details->shownRows()) {
            lines << EmDetailLine{row->label(), row->value()};
        }
    }
    return lines;
}

PlainLabel* panelSectionHeader(const QString& title) {
    auto* header = new PlainLabel(title);
    header->setObjectName(QStringLiteral("emSectionHeader"));
    header->setFont(AppFonts::font(Typeface::barlowCondensed, 16, 700));
    return header;
}

} // namespace

QString emSpecNumber(double value) {
    // As the edit form writes it: a number reads the same wherever it is shown.
    return formatSpecDecimal(value);
}

QList<EmDetailLine> emEquipmentDetailLines(const EmEquipmentModel& e) {
    const QList<EmDetailLine> all{
        {QStringLiteral("Name"), e.name},
        {QStringLiteral("Description"), e.description},
        {QStringLiteral("Brand"), e.brand},
        {QStringLiteral("Manufacturer"), e.manufacturer},
        {QStringLiteral("Model"), e.model},
        {QStringLiteral("Serial"), e.serial},
        {QStringLiteral("Location"), e.locationName},
        {QStringLiteral("Room"), e.roomName},
        {QStringLiteral("Created By"), e.createdBy},
        {QStringLiteral("Date Created"), e.createdDate.date().toString(QStringLiteral("yyyy-MM-dd"))},
    };
    // Filtering keeps the order of the list above. A missing creation date needs no test of its
    // own, because an invalid date formats to an empty string and is dropped like any other empty
    // value.
    QList<EmDetailLine> shown;
    for (const EmDetailLine& line : all) {
        addLineIf(shown, !line.value.isEmpty(), line.label, line.value);
    }
    return shown;
}

// A number of zero or below counts as not filled in. The VFD line is added without a condition, so
// the result has at least one line: a record with only voltageVac 480 gives "480 VAC" and the VFD
// answer.
QList<EmDetailLine> emElectricalLines(const EmElectricalSpecsModel& r) {
    QList<EmDetailLine> lines;
    addLineIf(lines, r.voltageVac > 0, QStringLiteral("Voltage"),
              QString::number(r.voltageVac) + QStringLiteral(" VAC"));
    addLineIf(lines, r.phase > 0, QStringLiteral("Phase"), QString::number(r.phase));
    addLineIf(lines, r.frequencyHz > 0, QStringLiteral("Frequency"),
              QString::number(r.frequencyHz) + QStringLiteral(" Hz"));
    addLineIf(lines, r.fullLoadAmps > 0, QStringLiteral("Full Load Amps"),
              emSpecNumber(r.fullLoadAmps) + QStringLiteral(" A"));
    // Both ratings use the label "Power", so a record with both gets two such lines, told apart by
    // their units.
    addLineIf(lines, r.powerKw > 0, QStringLiteral("Power"), emSpecNumber(r.powerKw) + QStringLiteral(" kW"));
    addLineIf(lines, r.powerHp > 0, QStringLiteral("Power"), emSpecNumber(r.powerHp) + QStringLiteral(" hp"));
    addLineIf(lines, !r.plugType.isEmpty(), QStringLiteral("Plug Type"), r.plugType);
    lines << EmDetailLine{QStringLiteral("VFD"),
                          r.vfdInstalled ? QStringLiteral("Yes") : QStringLiteral("No")};
    return lines;
}

// Unlike the electrical lines, each line here has a condition, so a record without positive values
// gives an empty list. Capacity alone takes its unit from the record; the others have a fixed unit
// or none.
QList<EmDetailLine> emMechanicalLines(const EmMechanicalSpecsModel& r) {
    QList<EmDetailLine> lines;
    addLineIf(lines, r.rpm > 0, QStringLiteral("RPM"), QString::number(r.rpm) + QStringLiteral(" rpm"));
    addLineIf(lines, r.maxPsi > 0, QStringLiteral("Max PSI"),
              QString::number(r.maxPsi) + QStringLiteral(" psi"));
    addLineIf(lines, r.cfmRequired > 0, QStringLiteral("CFM Required"), emSpecNumber(r.cfmRequired));
    addLineIf(lines, r.staticWeight > 0, QStringLiteral("Machine Weight"), QString::number(r.staticWeight));
    addLineIf(lines, r.dynamicLoad > 0, QStringLiteral("Working Load"), QString::number(r.dynamicLoad));
    addLineIf(lines, r.capacityThroughput > 0, QStringLiteral("Capacity"),
              emSpecNumber(r.capacityThroughput) + QLatin1Char(' ') + r.unitOfMeasure);
    return lines;
}

EmDetailTabRow::EmDetailTabRow(QWidget* parent)
    : QFrame(parent)
    , title_(new ElidedLabel)
    , subtitle_(new ElidedLabel) {
    setObjectName(QStringLiteral("emTabRow"));
    setCursor(Qt::PointingHandCursor);
    const AppColorScheme& c = AppTheme::current().colors;
    title_->setFont(AppFonts::font(Typeface::nunitoSans, 14, 700));
    subtitle_->setFont(AppFonts::font(Typeface::nunitoSans, 12));
    panelTextColor(subtitle_, c.onSurfaceVariant);
    auto* text = new QVBoxLayout;
    text->setSpacing(1);
    text->addWidget(title_);
    text->addWidget(subtitle_);
    auto* chevron = new QLabel;
    chevron->setPixmap(emGlyphPixmap(EmGlyph::chevronRight, 18, c.onSurfaceVariant, devicePixelRatioF()));
    auto* row = new QHBoxLayout(this);
    // The left margin leaves room for the colour stripe that paintEvent draws: 10 before it, 5 for
    // its width and 10 after it, so the text starts at 25. Change these numbers together with the
    // ones there.
    row->setContentsMargins(10 + 5 + 10, 6, 10, 6);
    row->setSpacing(8);
    row->addLayout(text, 1);
    row->addWidget(chevron);
}

// The list can bind the same widget to one entry after another, so everything that depends on the
// entry has to be replaced here. The explicit update() is needed for the stripe, whose colour is
// painted from entry_ and does not belong to either label.
void EmDetailTabRow::bind(const EmTabEntry& entry) {
    entry_ = entry;
    title_->setText(entry.title);
    subtitle_->setText(entry.subtitle);
    update();
}

QString EmDetailTabRow::titleText() const {
    return title_->text();
}
QString EmDetailTabRow::subtitleText() const {
    return subtitle_->text();
}

void EmDetailTabRow::paintEvent(QPaintEvent*) {
    const AppColorScheme& c = AppTheme::current().colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    // Insetting by half a pixel centres the 1 pixel pen inside the widget's edge; on the bare
    // rectangle, half of the line would be cut off.
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    p.fillPath(outline, c.surface);
    p.setPen(QPen(c.outlineVariant, 1));
    p.drawPath(outline);
    p.setPen(Qt::NoPen);
    p.setBrush(entry_.color);
    // The stripe is centred vertically: in a row 54 high it starts at (54 - 34) / 2 = 10. A radius
    // of 2.5 is half its width, which makes the ends fully round.
    p.drawRoundedRect(QRectF(10, (height() - 34) / 2.0, 5, 34), 2.5, 2.5);
}

// Takes over emptyView and the optional footer by adding them to its pages. The footer sits under
// the list on the list page, so it is hidden in the other states. Members are initialised in the
// order the class declares them, so failure_ must stay declared before message_ and retry_, and
// listPage_ before list_, as they are passed on as parents.
EmTabList::EmTabList(QWidget* emptyView, QWidget* footer, QWidget* parent)
    : QStackedWidget(parent)
    , spinner_(new QWidget)
    , failure_(new QWidget)
    , message_(panelMessage({}, AppTheme::current().colors.onSurfaceVariant, failure_))
    , retry_(retryLink(QStringLiteral("emTabRetry"), 14, failure_))
    , empty_(emptyView)
    , listPage_(new QWidget)
    , model_(new RecordListModel<EmTabEntry>({}, this))
    , list_(new RecycleListView(listPage_)) {
    auto* spin = new QVBoxLayout(spinner_);
    spinner_->setObjectName(QStringLiteral("emTabSpinner"));
    spin->addWidget(new Spinner(AppTheme::current().colors.primary, 28, spinner_), 0, Qt::AlignCenter);
    message_->setObjectName(QStringLiteral("emTabMessage"));
    connect(retry_, &QPushButton::clicked, this, [this] {
        // A copy: reading again may show the failure again, which replaces the action.
        const std::function<void()> action = retryAction_;
        if (action) {
            action();
        }
    });
    auto* failureColumn = new QVBoxLayout(failure_);
    failureColumn->addStretch(1);
    failureColumn->addWidget(message_);
    failureColumn->addWidget(retry_, 0, Qt::AlignHCenter);
    failureColumn->addStretch(1);
    list_->setObjectName(QStringLiteral("emTabListView"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setSpacing(6);
    list_->setPadding(QMargins(0, 8, 0, 8));
    // All entries share one row kind of fixed height. The lambda ignores its bool argument, so a
    // row's look depends on its entry alone.
    list_->setRowKind(0, rowKindFor<EmDetailTabRow>(
                             *model_, EmDetailTabRow::kHeight,
                             [](EmDetailTabRow& row, const EmTabEntry& entry, bool) { row.bind(entry); }));
    list_->setModel(model_);
    connect(list_, &RecycleListView::activated, this, &EmTabList::activated);
    auto* column = new QVBoxLayout(listPage_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(list_, 1);
    if (footer) {
        column->addWidget(footer, 0, Qt::AlignLeft);
    }
    // The first page added to a stacked widget becomes the current one, so the spinner shows until
    // one of the show methods is called.
    addWidget(spinner_);
    addWidget(failure_);
    addWidget(empty_);
    addWidget(listPage_);
}

// The model and the list are children that the base destructors delete after this body has run.
// Detaching the model while both still exist keeps the list from holding a deleted model,
// whichever of them goes first.
EmTabList::~EmTabList() {
    list_->setModel(nullptr);
}

void EmTabList::showLoading() {
    setCurrentWidget(spinner_);
}

// An empty retry function hides the link, leaving just the message. The colour is set here because
// the constructor gave the label the neutral tint, and it is taken from the theme current at the
// time of the failure.
void EmTabList::showError(const QString& message, std::function<void()> retry) {
    message_->setText(message);
    panelTextColor(message_, AppTheme::current().colors.error);
    retryAction_ = std::move(retry);
    retry_->setVisible(bool(retryAction_));
    setCurrentWidget(failure_);
}

void EmTabList::showEmpty() {
    setCurrentWidget(empty_);
}

void EmTabList::showEntries(QList<EmTabEntry> entries) {
    // Records go in before the page is switched, so the list does not appear with its previous
    // entries.
    model_->setRecords(std::move(entries));
    setCurrentWidget(listPage_);
}

bool EmTabList::isLoadingShown() const {
    return currentWidget() == spinner_;
}
bool EmTabList::isEmptyShown() const {
    return currentWidget() == empty_;
}

QString EmTabList::messageText() const {
    if (currentWidget() == failure_) {
        return message_->text();
    }
    if (currentWidget() == empty_) {
        // An empty view comes in two shapes. The schedule tab passes a container, whose label is
        // found by its object name; the work orders tab passes the label itself, which findChild
        // misses because it searches descendants only, hence the cast.
        auto* text = empty_->findChild<QLabel*>(QStringLiteral("emTabEmptyText"));
        return text                            ? text->text()
               : qobject_cast<QLabel*>(empty_) ? qobject_cast<QLabel*>(empty_)->text()
                                               : QString();
    }
    return {};
}

QList<EmDetailTabRow*> EmTabList::rows() const {
    return list_->boundWidgets<EmDetailTabRow>();
}

namespace {

PlainLabel* panelEmptyText(const QString& text) {
    PlainLabel* label = panelMessage(text, AppTheme::current().colors.onSurfaceVariant);
    // EmTabList::messageText looks for this name inside a composite empty view, so the two must
    // stay the same.
    label->setObjectName(QStringLiteral("emTabEmptyText"));
    return label;
}

// The filled form stands in the empty view and the flat one serves as the list's footer. They
// differ in object name as well as in colours, so each can be found on its own.
QPushButton* panelScheduleButton(bool filled, QWidget* parent = nullptr) {
    const AppColorScheme& c = AppTheme::current().colors;
    const QColor foreground = filled ? c.onPrimary : c.primary;
    auto* button = new QPushButton(emGlyphIcon(EmGlyph::addTask, 18, foreground),
                                   QStringLiteral("Create PM Schedule"), parent);
    button->setObjectName(filled ? QStringLiteral("emScheduleCreate")
                                 : QStringLiteral("emScheduleCreateMore"));
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(AppFonts::font(Typeface::nunitoSans, 13, 700));
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px;"
                       " padding: 6px 14px; }")
            .arg(filled ? c.primary.name() : QStringLiteral("transparent"), foreground.name()));
    return button;
}

// The schedule tab's empty view: an icon, "No schedule entries" and the create button.
QWidget* panelScheduleEmpty(QPushButton* create) {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("emScheduleEmpty"));
    auto* column = new QVBoxLayout(view);
    column->setSpacing(8);
    column->addStretch(1);
    auto* icon = new QLabel;
    icon->setPixmap(emGlyphPixmap(EmGlyph::eventRepeat, 32, AppTheme::current().colors.onSurfaceVariant,
                                  view->devicePixelRatioF()));
    column->addWidget(icon, 0, Qt::AlignHCenter);
    column->addWidget(panelEmptyText(QStringLiteral("No schedule entries")));
    column->addWidget(create, 0, Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}

// Maps a provider's state to one page of the tab, calling show only when there is a value and
// neither an error nor a load in progress. An empty watch leaves the current page as it is.
template <typename Notifier, typename Show>
void renderPanelTab(EmTabList& tab, const Watch<Notifier>& watch, const QString& failure, Show show) {
    const Notifier* notifier = watch.get();
    if (!notifier) {
        return;
    }
    const auto& state = notifier->state();
    // The order decides mixed states: an error wins over everything, and loading wins over a value
    // that is still held, so a reload shows the spinner instead of the old rows.
    if (state.hasError()) {
        // The retry action keeps a reference to the watch, not a copy. The caller must therefore
        // pass one that lives as long as the tab, as both tabs do with their watch_ member.
        tab.showError(failure, [&watch] { watch.invalidate(); });
    } else if (state.isLoading() || !state.hasValue()) {
        tab.showLoading();
    } else {
        show(state.value());
    }
}

} // namespace

EmWorkOrdersTab::EmWorkOrdersTab(qint64 equipmentId, PageDescriptor returnPage, QWidget* parent)
    : EmTabList(panelEmptyText(QStringLiteral("No work orders")), nullptr, parent)
    , equipmentId_(equipmentId)
    , returnPage_(std::move(returnPage)) {
    setObjectName(QStringLiteral("emWorkOrdersTab"));
    connect(this, &EmTabList::activated, this, [this](int row) {
        // The row number indexes workOrders_, which holds the records in the order of the shown
        // entries. The bounds test covers an activation whose number no longer fits the stored
        // list.
        if (row >= 0 && row < workOrders_.size()) {
            spawn(
                selectedAppDrawerMenu().moveToWidget(emWorkOrderViewPage(returnPage_, workOrders_.at(row))));
        }
    });
    watch_ =
        Watch<WorkOrderByEquipment>(ProviderContainer::instance(), workOrderByEquipmentProvider(equipmentId_),
                                    this, [this] { render(); });
    // Draws the state the provider has at this point, without waiting for the callback given
    // above.
    render();
}

void EmWorkOrdersTab::render() {
    renderPanelTab(*this, watch_, QStringLiteral("Failed to load work orders"),
                   [this](const QList<EMWorkOrderModel>& rows) { showWorkOrders(rows); });
}

void EmWorkOrdersTab::showWorkOrders(QList<EMWorkOrderModel> workOrders) {
    // The records are stored before the test for emptiness, so an empty reply also clears the ones
    // that activation would look up. Entries are then built in the same order, which keeps row
    // numbers valid for both lists.
    workOrders_ = std::move(workOrders);
    if (workOrders_.isEmpty()) {
        showEmpty();
        return;
    }
    QList<EmTabEntry> entries;
    entries.reserve(workOrders_.size());
    for (const EMWorkOrderModel& w : workOrders_) {
        entries << EmTabEntry{w.workOrderNumber, tabSubtitle(w.priorityName, w.assignedTo),
                              emWorkOrderStatusColor(w.status)};
    }
    showEntries(std::move(entries));
}

// Two create buttons are made for the base class: one inside the empty view and one below the
// list. A schedule can thus be added with or without existing entries, while the loading and
// failure pages offer neither button.
EmScheduleTab::EmScheduleTab(EmAssetValues asset, PageDescriptor returnPage, QWidget* parent)
    : EmTabList(panelScheduleEmpty(panelScheduleButton(true)), panelScheduleButton(false), parent)
    , asset_(std::move(asset))
    , returnPage_(std::move(returnPage)) {
    setObjectName(QStringLiteral("emScheduleTab"));
    for (QPushButton* create : findChildren<QPushButton*>()) {
        connect(create, &QPushButton::clicked, this, [this] { openAdd(); });
    }
    connect(this, &EmTabList::activated, this, [this](int row) {
        if (row >= 0 && row < schedules_.size()) {
            spawn(
                selectedAppDrawerMenu().moveToWidget(emPMScheduleViewPage(schedules_.at(row), returnPage_)));
        }
    });
    watch_ = Watch<PmScheduleByEquipment>(ProviderContainer::instance(),
                                          pmScheduleByEquipmentProvider(asset_.equipmentId), this,
                                          [this] { render(); });
    render();
}

void EmScheduleTab::render() {
    renderPanelTab(*this, watch_, QStringLiteral("Failed to load schedules"),
                   [this](const QList<EmPMScheduleModel>& rows) {
                       // Stored ahead of the early return for the same reason as in the work
                       // orders tab: the activation handler reads schedules_ by row number.
                       schedules_ = rows;
                       if (rows.isEmpty()) {
                           showEmpty();
                           return;
                       }
                       QList<EmTabEntry> entries;
                       entries.reserve(rows.size());
                       const QColor primary = AppTheme::current().colors.primary;
                       for (const EmPMScheduleModel& s : rows) {
                           // An untitled schedule gets a general title so that its row is not
                           // blank. The stripe is the same primary colour throughout, where work
                           // orders take theirs from the status.
                           entries << EmTabEntry{s.title.isEmpty() ? QStringLiteral("PM Schedule") : s.title,
                                                 tabSubtitle(s.recurrenceType, s.priority), primary};
                       }
                       showEntries(std::move(entries));
                   });
}

void EmScheduleTab::openAdd() {
    openEmPMScheduleAdd(this, asset_);
}

EmEquipmentDetailPanel::EmEquipmentDetailPanel(EmEquipmentModel equipment, PageDescriptor returnPage,
                                               std::function<void()> onClose, bool inMasterDetail,
                                               QWidget* parent)
    : QWidget(parent)
    , equipment_(std::move(equipment))
    , returnPage_(std::move(returnPage))
    , onClose_(std::move(onClose)) {
    setObjectName(QStringLiteral("emEquipmentDetailPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The bar is placed outside the scroll area, so it stays in view while the content moves. A
    // null result means that the user may not edit, and the content then takes the whole height.
    if (QWidget* bar = buildActionBar(inMasterDetail)) {
        column->addWidget(bar);
    }
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("emDetailScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the panel's width; with the horizontal scroll bar off, whatever does
    // not fit across could not be reached by scrolling.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(buildContent());
    column->addWidget(scroll, 1);
}

QWidget* EmEquipmentDetailPanel::buildActionBar(bool inMasterDetail) {
    const UserProfileAccessModel rights =
        CCommon::getUserProfileMenuAccessByMenuCode(kEquipmentManageCode, QStringLiteral("EQM"));
    // The edit right decides on the bar as a whole, Close and Back included. Delete needs the
    // delete right on top of it.
    if (!rights.canEdit()) {
        return nullptr;
    }
    const AppColorScheme& c = AppTheme::current().colors;
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("emDetailActionBar"));
    bar->setAutoFillBackground(true);
    QPalette tint = bar->palette();
    tint.setColor(QPalette::Window, withAlpha(c.primary, 0.06));
    bar->setPalette(tint);
    // The buttons wrap onto further lines when the panel is narrow, 8 apart both ways.
    auto* row = new FlowLayout(bar, 8);
    row->setContentsMargins(12, 8, 12, 8);
    // Without colours a button takes the theme's primary roles.
    auto add = [&](EmGlyph glyph, const QString& label, const QString& name, std::function<void()> action,
                   std::optional<QColor> background = std::nullopt,
                   std::optional<QColor> foreground = std::nullopt) {
        // The action is moved into the button and runs long after this function has returned. The
        // lambdas passed below therefore capture the panel or nothing, not local variables. The
        // order of the calls is the order on screen and in actions_.
        auto* button = new ActionBtn(glyph, label, std::move(action), background, foreground);
        button->setObjectName(name);
        row->addWidget(button);
        actions_ << button;
    };
    // Close needs both the master-detail layout and a callback to run. In all other cases the
    // button is Back, which opens the equipment list page.
    if (inMasterDetail && onClose_) {
        add(EmGlyph::clear, QStringLiteral("Close"), QStringLiteral("emDetailClose"), [this] { onClose_(); });
    } else {
        add(EmGlyph::arrowBack, QStringLiteral("Back"), QStringLiteral("emDetailBack"),
            [] { spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(PageKinds::EMEquipments))); });
    }
    add(EmGlyph::edit, QStringLiteral("Edit"), QStringLiteral("emDetailEdit"), [this] {
        spawn(selectedAppDrawerMenu().moveToWidget(emEquipmentEditPage(returnOrList(), equipment_)));
    });
    add(EmGlyph::wrench, QStringLiteral("Work Order"), QStringLiteral("emDetailWorkOrder"),
        [this] { openEmWorkOrderCreate(this, EmAssetValues::of(equipment_)); });
    add(EmGlyph::eventRepeat, QStringLiteral("PM Schedule"), QStringLiteral("emDetailPMSchedule"),
        [this] { openEmPMScheduleAdd(this, EmAssetValues::of(equipment_)); });
    if (rights.canDelete()) {
        // Passing explicit colours sets this button apart from the ones that use the theme's
        // primary roles.
        add(
            EmGlyph::bin, QStringLiteral("Delete"), QStringLiteral("emDetailDelete"),
            [this] { requestDelete(); }, c.error, c.onError);
    }
    return bar;
}

QWidget* EmEquipmentDetailPanel::buildContent() {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("emDetailContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(0);
    if (!equipment_.imageList.isEmpty()) {
        auto* gallery = new QvPhotoGallery(equipment_.imageList);
        gallery->setObjectName(QStringLiteral("emDetailGallery"));
        column->addWidget(gallery, 0, Qt::AlignHCenter);
        column->addSpacing(16);
    }
    column->addWidget(panelSectionHeader(QStringLiteral("Equipment Details")));
    column->addSpacing(8);
    detailsCard_ = panelDetailsCard(QStringLiteral("emDetailsCard"), emEquipmentDetailLines(equipment_));
    column->addWidget(detailsCard_);
    auto specs = [&](const QString& title, const QString& name, const auto& rows, auto linesOfRow,
                     QList<QWidget*>& cards) {
        // A section without rows adds neither a heading nor spacing. Otherwise there is one
        // heading and a card for each row: two electrical rows give two cards with the same object
        // name, collected in electricalCards_ in row order. The row type is generic so that both
        // kinds of specification can use the same steps.
        if (rows.isEmpty()) {
            return;
        }
        column->addSpacing(16);
        column->addWidget(panelSectionHeader(title));
        column->addSpacing(8);
        for (const auto& row : rows) {
            QWidget* card = panelDetailsCard(name, linesOfRow(row));
            column->addWidget(card);
            column->addSpacing(8);
            cards << card;
        }
    };
    specs(QStringLiteral("Electrical Specifications"), QStringLiteral("emElectricalCard"),
          equipment_.electricalSpecification, emElectricalLines, electricalCards_);
    specs(QStringLiteral("Mechanical Specifications"), QStringLiteral("emMechanicalCard"),
          equipment_.mechanicalSpecification, emMechanicalLines, mechanicalCards_);

    column->addSpacing(16);
    const AppColorScheme& c = AppTheme::current().colors;
    tabs_ = new QTabBar;
    tabs_->setObjectName(QStringLiteral("emDetailTabs"));
    tabs_->setExpanding(true);
    tabs_->setDrawBase(true);
    for (const char* title : {"Work Orders", "Schedule", "Parts"}) {
        tabs_->addTab(QString::fromLatin1(title));
    }
    tabs_->setStyleSheet(QStringLiteral("QTabBar::tab { padding: 8px 12px; color: %1; border: none;"
                                        " border-bottom: 2px solid transparent; }"
                                        "QTabBar::tab:selected { color: %2; border-bottom: 2px solid %2; }")
                             .arg(c.onSurfaceVariant.name(), c.primary.name()));
    column->addWidget(tabs_);
    auto* area = new QStackedWidget;
    area->setObjectName(QStringLiteral("emDetailTabArea"));
    // The height is the same for all tabs, so switching between them does not change the length of
    // the scrolled content.
    area->setFixedHeight(kTabAreaHeight);
    // Both tabs are built here, not when first opened, so both providers are watched from the
    // moment the panel exists.
    workOrders_ = new EmWorkOrdersTab(equipment_.id, returnPage_);
    schedules_ = new EmScheduleTab(EmAssetValues::of(equipment_), returnPage_);
    auto* parts = panelEmptyText(QStringLiteral("No parts listed"));
    // Replaces the name set by panelEmptyText. This label stands directly in the stack and not in
    // an EmTabList, so nothing here looks it up by the earlier name.
    parts->setObjectName(QStringLiteral("emPartsTab"));
    // Pages must be added in the order of the tab titles above, because the tab bar's index is
    // passed straight to the stack: index 1 is "Schedule" in one and schedules_ in the other.
    area->addWidget(workOrders_);
    area->addWidget(schedules_);
    area->addWidget(parts);
    connect(tabs_, &QTabBar::currentChanged, area, &QStackedWidget::setCurrentIndex);
    column->addWidget(area);
    column->addSpacing(40);
    column->addStretch(1);
    return content;
}

QStringList EmEquipmentDetailPanel::actionLabels() const {
    QStringList labels;
    for (const QPushButton* button : actions_) {
        labels << button->text();
    }
    return labels;
}

// Compares the full label and returns the first match. The result is null for an action that the
// user's rights left out, and for every label when there is no bar, so callers have to test it.
QPushButton* EmEquipmentDetailPanel::actionButton(const QString& label) const {
    for (QPushButton* button : actions_) {
        if (button->text() == label) {
            return button;
        }
    }
    return nullptr;
}

QList<EmDetailLine> EmEquipmentDetailPanel::detailsCardLines() const {
    return panelCardLines(detailsCard_);
}

// Gives one inner list per card, in the order of the equipment's rows; without electrical rows the
// outer list is empty.
QList<QList<EmDetailLine>> EmEquipmentDetailPanel::electricalCardLines() const {
    QList<QList<EmDetailLine>> cards;
    for (const QWidget* card : electricalCards_) {
        cards << panelCardLines(card);
    }
    return cards;
}

QList<QList<EmDetailLine>> EmEquipmentDetailPanel::mechanicalCardLines() const {
    QList<QList<EmDetailLine>> cards;
    for (const QWidget* card : mechanicalCards_) {
        cards << panelCardLines(card);
    }
    return cards;
}

// Edit and delete share this choice of where to go afterwards: the page given at construction, or
// the equipment list if that one is null.
PageDescriptor EmEquipmentDetailPanel::returnOrList() const {
    return returnPage_.isNull() ? PageDescriptor(PageKinds::EMEquipments) : returnPage_;
}

void EmEquipmentDetailPanel::requestDelete() {
    const QString message = QStringLiteral("Are you sure you want to delete \"") + equipment_.name +
                            QStringLiteral("\"? This cannot be undone.");
    // The delete itself and the page to return to are passed as callbacks, so neither is evaluated
    // until the helper calls for it. They capture the panel, which is also handed over as the
    // widget the dialogue belongs to.
    spawn(emConfirmThenRemove(deleting_, this,
                              {QStringLiteral("Delete Equipment"), message, [this] { return sendDelete(); },
                               QStringLiteral("Equipment deleted."), [this] { return returnOrList(); }}));
}

QCoro::Task<BaseResult> EmEquipmentDetailPanel::sendDelete() {
    // The list's notifier does the delete; holding it keeps it alive while the reply is awaited.
    const Watch<EquipmentMain> list(ProviderContainer::instance(), equipmentMainProvider);
    // The ID is copied into the coroutine's own frame, so the awaited call does not rely on the
    // panel's equipment_ once it has started.
    const qint64 id = equipment_.id;
    co_return co_await list->deleteEquipment(id);
}

} // namespace qv
