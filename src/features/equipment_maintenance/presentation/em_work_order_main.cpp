/*
 * Shows the work orders as a list or a table by filling in a general list screen: its texts and
 * sizes, its row kinds, its columns and its provider. A chosen row arrives in open, which either
 * selects it, for makePanel to build the side panel from, or moves to the work order's own page.
 * The panel's full-page button goes through the same open, so both ways lead to the same page. The
 * panel works on a copy of the record and reads nothing further.
 */
#include "features/equipment_maintenance/presentation/em_work_order_main.h"

#include "core/time/date_time.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/widgets/em_work_order_rows.h"
#include "features/equipment_maintenance/widgets/em_work_order_status.h"
#include "features/equipment_maintenance/widgets/pm_section_render.h"
#include "features/equipment_maintenance/widgets/section_widgets.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/elements/plain_label.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// C++ wants designated initialisers in the order in which the struct declares its fields, so a new
// entry has to go in at its declared place. The fallback mode is one of the modes offered.
EmListScreenLook workOrderLook() {
    return {.name = QStringLiteral("emWorkOrder"),
            .subtitle = QStringLiteral("Work Orders"),
            .modes = {EmViewMode::list, EmViewMode::table},
            .fallback = EmViewMode::list,
            .viewModeKey = EmWorkOrderMain::kViewModeKey,
            .menuCode = EmWorkOrderMain::kMenuCode,
            .createText = QStringLiteral("Create Work Order"),
            .searchHint = QStringLiteral("Search work orders..."),
            .emptyGlyph = EmGlyph::assignment,
            .emptyText = QStringLiteral("No work orders found"),
            .failureText = QStringLiteral("Failed to load work orders"),
            .emptyPanelText = QStringLiteral("Select a work order to view details"),
            .listWidth = 320,
            .wideListWidth = 380,
            .listPages = true,
            .checksView = true};
}

// A flat text-and-icon button of the panel's bar.
QToolButton* panelBarButton(const QString& name, const QString& text, const QIcon& icon, std::function<void()> action,
                            QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(icon);
    // The connection is bound to the parent and owns the action, so it ends when the panel or the
    // button is destroyed.
    QObject::connect(button, &QToolButton::clicked, parent, [action = std::move(action)] {
        // Calling an empty std::function throws. The panel's openFull is empty by default, and its
        // button then does nothing when pressed.
        if (action) {
            action();
        }
    });
    return button;
}

} // namespace

// The rows are filled once from the given record and have no link back to the list. Showing
// another work order, or a changed one, takes a new panel.
WorkOrderDetailPanel::WorkOrderDetailPanel(const EMWorkOrderModel& w, std::function<void()> close,
                                           std::function<void()> openFull, QWidget* parent)
    : QWidget(parent)
    , workOrder_(w) {
    setObjectName(QStringLiteral("emWorkOrderDetailPanel"));
    const AppColorScheme& c = AppTheme::current().colors;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(12, 6, 12, 6);
    bar->addWidget(panelBarButton(QStringLiteral("emWorkOrderPanelClose"), QStringLiteral("Close"),
                                  emGlyphIcon(EmGlyph::clear, 18, c.onSurface), std::move(close), this));
    bar->addStretch(1);
    bar->addWidget(panelBarButton(QStringLiteral("emWorkOrderOpenFullPage"), QStringLiteral("Open Full Page"),
                                  emGlyphIcon(EmGlyph::openInFull, 18, c.primary), std::move(openFull), this));
    column->addLayout(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("emWorkOrderPanelScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Made without a parent: setWidget below hands it to the scroll area, which then owns it.
    auto* body = new QWidget;
    auto* content = new QVBoxLayout(body);
    content->setContentsMargins(20, 12, 20, 20);
    content->setSpacing(10);

    auto* head = new QHBoxLayout;
    auto* number = new PlainLabel(w.workOrderNumber, body);
    number->setObjectName(QStringLiteral("emWorkOrderPanelNumber"));
    number->setWordWrap(true);
    number->setFont(AppFonts::font(Typeface::barlowCondensed, 24, 700));
    head->addWidget(number, 1);
    head->addWidget(new EmWorkOrderStatusBadge(w.status, body), 0, Qt::AlignVCenter);
    content->addLayout(head);

    // The order here is the order on screen. The labels also serve as keys in the loop below, so
    // renaming Location or Room means changing the test there too.
    const QList<std::pair<QString, QString>> details{
        {QStringLiteral("Priority"), w.priorityName},
        {QStringLiteral("Request Type"), w.requestTypeName},
        {QStringLiteral("Location"), w.locationName},
        {QStringLiteral("Room"), w.roomName},
        {QStringLiteral("Assigned To"), w.assignedTo},
        {QStringLiteral("Requested By"), w.requestedBy},
        {QStringLiteral("Scheduled Start"), emWorkOrderDay(w)},
        {QStringLiteral("Issue"), w.issueDescription.isEmpty() ? QStringLiteral("—") : w.issueDescription},
    };
    for (const auto& [label, value] : details) {
        // Only Location and Room go when empty; the other rows always show.
        auto* row = new DetailRow(label, value, body);
        // With an empty roomName the Room row gets false and goes, while an empty Assigned To gets
        // true and stays.
        row->setKeptWhenEmpty(label != QLatin1String("Location") && label != QLatin1String("Room"));
        content->addWidget(row);
    }

    // Without sections procedure_ stays null, which is what showsProcedure goes by.
    if (!w.sections.isEmpty()) {
        procedure_ = new SectionHeader(QStringLiteral("Maintenance Procedure"), EmGlyph::checklist, body);
        procedure_->setObjectName(QStringLiteral("emWorkOrderProcedure"));
        content->addSpacing(6);
        content->addWidget(procedure_);
        for (const EmPMSectionModel& section : w.sections) {
            content->addWidget(new PmSectionRender(section, body));
        }
    }
    // Takes up the spare height, so a short work order keeps its rows at the top instead of
    // spreading them over the panel.
    content->addStretch(1);
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
}

// Reads the pairs back from the row widgets instead of the record, so a row that is blank is left
// out here as well. Rows kept when empty are judged by the same isBlank.
QList<std::pair<QString, QString>> WorkOrderDetailPanel::rows() const {
    QList<std::pair<QString, QString>> shown;
    for (const DetailRow* row : findChildren<DetailRow*>()) {
        if (!row->isBlank()) {
            shown << std::pair{row->label(), row->value()};
        }
    }
    return shown;
}

EmWorkOrderMain::EmWorkOrderMain(QWidget* parent)
    : EmRecordListScreen(workOrderLook(), placeholderRecords(), parent) {
    // The views are set up behind this test, so a screen for which hasList is false never touches
    // them. The provider is watched in both cases.
    if (hasList()) {
        const RecordListModel<EMWorkOrderModel>& model = rows();
        listView()->setRowKind(0, rowKindFor<EmWorkOrderListTile>(
                                      model, EmWorkOrderListTile::kHeight,
                                      [](EmWorkOrderListTile& t, const EMWorkOrderModel& w, bool on) { t.bind(w, on); }));
        tableView()->setTableColumns(emWorkOrderTableColumns());
        // The table row's bind leaves out the third argument, which the list tile uses, so a table
        // row looks the same whatever that flag says.
        tableView()->setRowKind(0, rowKindFor<EmWorkOrderTableRow>(
                                       model, EmWorkOrderTableRow::kHeight,
                                       [](EmWorkOrderTableRow& r, const EMWorkOrderModel& w, bool) { r.bind(w); }));
    }
    watch(workOrderMainListProvider);
}

// Carries the page kind alone, with no record or search, unlike the descriptor of a single work
// order's page.
PageDescriptor EmWorkOrderMain::descriptor() { return PageDescriptor(PageKinds::EmWorkOrderMain); }

// Repeats one made-up record kPlaceholderRows times. It starts from empty(), so the fields not set
// here, such as location and sections, keep their empty values.
QList<EMWorkOrderModel> EmWorkOrderMain::placeholderRecords() {
    EMWorkOrderModel sample = EMWorkOrderModel::empty();
    sample.workOrderNumber = QStringLiteral("WO202501010001");
    sample.requestTypeId = QStringLiteral("1");
    sample.requestTypeName = QStringLiteral("Corrective");
    sample.priorityId = 1;
    sample.priorityName = QStringLiteral("High");
    sample.status = QStringLiteral("Open");
    sample.requestedBy = QStringLiteral("Requester Name");
    sample.assignedTo = QStringLiteral("Technician Name");
    return QList<EMWorkOrderModel>(kPlaceholderRows, sample);
}

// qobject_cast gives null for a null pointer and for another type, so the result is null while no
// panel of this kind is open.
WorkOrderDetailPanel* EmWorkOrderMain::detailPanel() const { return qobject_cast<WorkOrderDetailPanel*>(panel()); }

void EmWorkOrderMain::loadMore() {
    // list() can be null, and then there is nothing to load. The current search filter goes along,
    // so the next page continues the same search.
    if (WorkOrderMainList* workOrders = list()) {
        spawn(workOrders->loadMore(searchFilter()));
    }
}

// The list has no equipment in hand, so the create page starts from empty asset values.
void EmWorkOrderMain::openCreate() { openEmWorkOrderCreate(this, EmAssetValues{}); }

// Beside the panel the row is shown as the list holds it; nothing is read again.
void EmWorkOrderMain::open(const EMWorkOrderModel& workOrder, bool inPanel) {
    if (inPanel) {
        select(workOrder);
        return;
    }
    // The list's own descriptor goes along as the return page, so the way back from the work order
    // leads to this kind of page.
    spawn(emMoveBehindOverlay(this, QStringLiteral("Loading..."), emWorkOrderViewPage(descriptor(), workOrder)));
}

QWidget* EmWorkOrderMain::makePanel(std::function<void()> close) {
    // A record must be selected, since selected() is dereferenced. The copy is kept by the lambda,
    // so "Open Full Page" opens the work order this panel shows even if the selection has moved
    // on.
    const EMWorkOrderModel shown = *selected();
    return new WorkOrderDetailPanel(shown, std::move(close), [this, shown] { open(shown, false); });
}

} // namespace qv
