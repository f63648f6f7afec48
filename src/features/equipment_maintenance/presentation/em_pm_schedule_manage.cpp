/*
 * Shows the maintenance schedules in a filtered, paged list, as a side list with a detail panel or
 * as a table, and leads to the pages that view and add one. The filter choices and the search text
 * become a JSON parameter for the list provider, whose changes call render(). That fills the
 * model, picks the list, the empty state or the error, and goes on to the layout, the selection
 * and the detail panel. Without the right to view, none of these parts is built, so methods
 * reachable then must test for them.
 */
#include "features/equipment_maintenance/presentation/em_pm_schedule_manage.h"

#include "core/async/spawn.h"
#include "core/json/json.h"
#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_add.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_detail_body.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_view.h"
#include "features/equipment_maintenance/utils/pm_schedule_format.h"
#include "features/equipment_maintenance/widgets/em_bottom_navbar.h"
#include "features/equipment_maintenance/widgets/em_chip_wrap.h"
#include "features/equipment_maintenance/widgets/em_glyphs.h"
#include "features/equipment_maintenance/widgets/pm_schedule_look.h"
#include "features/equipment_maintenance/widgets/pm_schedule_tile.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/elided_label.h"
#include "widgets/elements/fade.h"
#include "widgets/elements/no_access_view.h"
#include "widgets/elements/plain_label.h"
#include "widgets/elements/skeleton.h"
#include "widgets/filter/active_filter_chip.h"
#include "widgets/filter/active_filter_chips_bar.h"
#include "widgets/filter/filter_sheet.h"
#include "widgets/filter/filter_sheet_section.h"
#include "widgets/filter/filter_toolbar.h"
#include "widgets/lists/list_error_view.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// The floating "New Schedule" button: its height and its distance from the list's bottom edge.
constexpr int kNewButtonHeight = 48;
// The list's padding and the detail panel's end room are both computed from these two, 48 + 16 =
// 64, so a change here moves the reserved space along with the button.
constexpr int kNewButtonGap = 16;

// The first of each pair is the value sent and stored, the second the text shown. The empty value
// stands for no filter, and gets no chip in the bar of active filters.
const QList<std::pair<QString, QString>>& priorityEntries() {
    static const QList<std::pair<QString, QString>> entries{
        {"", "All"}, {"Low", "Low"}, {"Medium", "Medium"}, {"High", "High"}, {"Critical", "Critical"}};
    return entries;
}

const QList<std::pair<QString, QString>>& recurrenceEntries() {
    static const QList<std::pair<QString, QString>> entries{
        {"", "All"},          {"Once", "Once"},       {"Daily", "Daily"},
        {"Weekly", "Weekly"}, {"Monthly", "Monthly"}, {"Yearly", "Yearly"}};
    return entries;
}

// Stands in for a row while the first page loads. Its id isn't that of a listed schedule, which is
// why the row handlers ignore rows during loading.
EmPMScheduleModel placeholderSchedule() {
    EmPMScheduleModel schedule = EmPMScheduleModel::empty();
    schedule.title = QStringLiteral("Preventive Maintenance Task");
    schedule.equipmentName = QStringLiteral("Equipment Name");
    schedule.priority = QStringLiteral("Medium");
    schedule.recurrenceType = QStringLiteral("Weekly");
    return schedule;
}

ElidedLabel* cellLabel(QWidget* parent, int weight = 400) {
    auto* label = new ElidedLabel(parent);
    label->setFont(AppFonts::font(Typeface::nunitoSans, 13, weight));
    return label;
}

// One schedule as a line of the table.
class ScheduleTableRow : public TableRow {
public:
    explicit ScheduleTableRow(QWidget* parent)
        : TableRow(parent)
        , title_(cellLabel(this, 700))
        , equipment_(cellLabel(this))
        , badge_(new PmPriorityBadge(11, this))
        , recurrence_(cellLabel(this))
        , start_(cellLabel(this))
        , duration_(cellLabel(this)) {
        setObjectName(QStringLiteral("pmScheduleTableRow"));
        setCursor(Qt::PointingHandCursor);
        // The badge sits in a cell of its own with a stretch behind it, so it keeps its natural
        // width instead of being drawn out to the column's.
        auto* badgeCell = new QWidget(this);
        auto* badgeRow = new QHBoxLayout(badgeCell);
        badgeRow->setContentsMargins(0, 0, 0, 0);
        badgeRow->addWidget(badge_);
        badgeRow->addStretch(1);
        // The order must match the columns given to setTableColumns() in buildSide(), or the
        // values would stand under the wrong headings.
        setCells({title_, equipment_, badgeCell, recurrence_, start_, duration_});
    }

    // Sets each cell anew, so a row widget bound to a second record keeps nothing of the first.
    // The selection is painted by the row itself and not by a label, hence the update() at the
    // end.
    void bind(const EmPMScheduleModel& schedule, bool selected) {
        selected_ = selected;
        title_->setText(pmTitleText(schedule.title));
        equipment_->setText(pmNameOrDash(schedule.equipmentName));
        badge_->setPriority(schedule.priority);
        recurrence_->setText(pmRecurrenceSummary(schedule));
        start_->setText(pmShortDate(schedule.startDate));
        // Less than one minute counts as no duration and shows a dash.
        duration_->setText(schedule.estimatedDurationMinutes < 1
                               ? QStringLiteral("—")
                               : pmDurationLabel(schedule.estimatedDurationMinutes));
        update();
    }

    QStringList texts() const {
        return {title_->text(),      equipment_->text(), badge_->text(),
                recurrence_->text(), start_->text(),     duration_->text()};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppColorScheme& colors = AppTheme::current().colors;
        QPainter p(this);
        QColor fill = colors.primary;
        // A row that isn't selected gets the same colour with alpha 0, so the fill leaves no
        // trace.
        fill.setAlphaF(selected_ ? 0.08 : 0.0);
        p.fillRect(rect(), fill);
        p.setPen(QPen(colors.outlineVariant, 1));
        // The separator lies on the last pixel row inside the widget; at height() it would fall
        // outside and be clipped.
        p.drawLine(0, height() - 1, width(), height() - 1);
    }

private:
    ElidedLabel* title_;
    ElidedLabel* equipment_;
    PmPriorityBadge* badge_;
    ElidedLabel* recurrence_;
    ElidedLabel* start_;
    ElidedLabel* duration_;
    bool selected_ = false;
};

// The name also serves for the text line, with "Text" added: "pmEmptyState" gives
// "pmEmptyStateText". The stretches above and below centre icon and text vertically.
QWidget* emptyState(const QString& name, const QString& text, EmGlyph icon, QWidget* parent) {
    auto* view = new QWidget(parent);
    view->setObjectName(name);
    auto* column = new QVBoxLayout(view);
    column->addStretch(1);
    column->addWidget(new EmGlyphIcon(
                          icon, 56, [](const AppTheme& t) { return t.colors.outline; }, view),
                      0, Qt::AlignHCenter);
    auto* line = new PlainLabel(text, view);
    line->setObjectName(name + QStringLiteral("Text"));
    line->setAlignment(Qt::AlignCenter);
    line->setWordWrap(true);
    line->setFont(AppFonts::font(Typeface::nunitoSans, 15, 600));
    followThemeColor(line, QPalette::WindowText, [](const AppTheme& t) { return t.colors.onSurfaceVariant; });
    column->addWidget(line);
    column->addStretch(1);
    return view;
}

// The folded side list: a button and the word "SCHEDULES" turned a quarter; a tap anywhere unfolds.
class CollapsedRail : public QWidget {
public:
    CollapsedRail(std::function<void()> expand, QWidget* parent)
        : QWidget(parent)
        , expand_(std::move(expand)) {
        setObjectName(QStringLiteral("pmCollapsedRail"));
        setCursor(Qt::PointingHandCursor);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 6, 0, 6);
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("pmShowList"));
        button->setToolTip(QStringLiteral("Show list"));
        button->setAutoRaise(true);
        followTheme(button, [button] {
            button->setIcon(
                QIcon(emGlyphPixmap(EmGlyph::doubleRight, 20, AppTheme::current().colors.onSurfaceVariant,
                                    button->devicePixelRatioF())));
        });
        // The button handles its own mouse events, so a click on it doesn't reach the rail's
        // mouseReleaseEvent() and needs this connection of its own.
        connect(button, &QToolButton::clicked, this, [this] { expand_(); });
        column->addWidget(button, 0, Qt::AlignHCenter);
        column->addStretch(1);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            expand_();
        }
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setPen(AppTheme::current().colors.onSurfaceVariant);
        p.setFont(AppFonts::font(Typeface::nunitoSans, 12, 700, 2));
        // The origin moves first and the turn follows, so the text runs down from y = 60. After
        // the turn the rectangle's -10 to 10 lies across the rail, which centres the word on the
        // rail's width.
        p.translate(width() / 2.0, 60);
        p.rotate(90);
        p.drawText(QRect(0, -10, 200, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("SCHEDULES"));
    }

private:
    std::function<void()> expand_;
};

} // namespace

// One table ties each choice to its label and to the field and direction sent to the back end. Its
// order is the order of the chips in the filter sheet.
const QList<EmPMScheduleManage::SortEntry>& EmPMScheduleManage::sortEntries() {
    static const QList<SortEntry> entries{
        {SortBy::titleAsc, QStringLiteral("Title (A\u2013Z)"), QStringLiteral("title"),
         QStringLiteral("asc")},
        {SortBy::titleDesc, QStringLiteral("Title (Z\u2013A)"), QStringLiteral("title"),
         QStringLiteral("desc")},
        {SortBy::priorityDesc, QStringLiteral("Priority (High\u2192Low)"), QStringLiteral("priority"),
         QStringLiteral("desc")},
        {SortBy::startNewest, QStringLiteral("Start date (Newest)"), QStringLiteral("start_date"),
         QStringLiteral("desc")},
        {SortBy::startOldest, QStringLiteral("Start date (Oldest)"), QStringLiteral("start_date"),
         QStringLiteral("asc")},
        {SortBy::createdNewest, QStringLiteral("Recently created"), QStringLiteral("created_date"),
         QStringLiteral("desc")},
    };
    return entries;
}

const EmPMScheduleManage::SortEntry& EmPMScheduleManage::entryOf(SortBy sort) {
    for (const SortEntry& entry : sortEntries()) {
        if (entry.sort == sort) {
            return entry;
        }
    }
    // The last entry is the fallback, so "Recently created" has to stay at the end of the table.
    return sortEntries().last();
}

// The id to select is stored before the list has any rows; renderDetail() looks it up each time
// the list changes, so the panel appears once the record is loaded.
EmPMScheduleManage::EmPMScheduleManage(std::optional<qint64> preselectedId, QWidget* parent)
    : QWidget(parent)
    , preselectedId_(preselectedId)
    , selectedId_(preselectedId) {
    setObjectName(QStringLiteral("emPMScheduleManage"));
    setAutoFillBackground(true);
    followThemeColor(this, QPalette::Window,
                     [](const AppTheme& t) { return t.colors.surfaceContainerHighest; });
    // The rights are read once, while the page is built. The right to view decides whether
    // buildList() runs, and within it the right to create decides whether the button exists.
    const UserProfileAccessModel rights =
        CCommon::getUserProfileMenuAccessByMenuCode(kMenuCode, QStringLiteral("EQM"));
    canView_ = rights.canView();
    canCreate_ = rights.canCreate();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBarSubPage(QStringLiteral("Equipment Maintenance"),
                                        QStringLiteral("Preventive Maintenance"), {}, this));
    if (canView_) {
        buildList();
    } else {
        auto* denied = new NoAccessView(NoAccessView::kDefaultMessage, this);
        denied->setObjectName(QStringLiteral("pmNoAccess"));
        column->addWidget(denied, 1);
    }
    column->addWidget(new EMBottomNavbar({}, this));
    // The navigation bar was added after the button and would lie above it, so the button is
    // raised once more here.
    if (new_) {
        new_->raise();
    }
}

// With an id the descriptor carries it twice: as the parameter "selectedId" and inside the factory
// that builds the page with it. Without an id the page kind alone is enough.
PageDescriptor EmPMScheduleManage::descriptor(std::optional<qint64> preselectedId) {
    if (!preselectedId) {
        return PageDescriptor(PageKinds::EmPMScheduleManage);
    }
    return PageDescriptor(
        PageKinds::EmPMScheduleManage, {{QStringLiteral("selectedId"), *preselectedId}},
        [id = *preselectedId](const PageDescriptor&) { return std::make_unique<EmPMScheduleManage>(id); });
}

// Builds everything below the app bar, in an order that matters: the model before the list view
// that shows it, the widgets before the watch whose callback fills them, and the button before the
// first render places it.
void EmPMScheduleManage::buildList() {
    // A list the page swap kept alive still holds an earlier screen's rows: start it afresh.
    const bool wasAlive = ProviderContainer::instance().isAlive(pmScheduleMainListProvider);
    model_ = new RecordListModel<EmPMScheduleModel>({}, this);
    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("pmManageBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(16, 8, 16, 0);
    column->setSpacing(6);
    // These callbacks are handed over before list_ is set; reload() tests isActive(), so an early
    // one does nothing.
    toolbar_ = new FilterToolbar({QStringLiteral("Search by title, equipment, assignee…"),
                                  [this](const QString&) { reload(); }, 0,
                                  [this] { spawn(showFilterSheet()); }, [this] { clearAll(); }},
                                 body);
    column->addWidget(toolbar_);
    chips_ = new ActiveFilterChipsBar({}, body);
    chips_->setObjectName(QStringLiteral("pmActiveChips"));
    column->addWidget(chips_);
    toggle_ = buildToggleBar();
    column->addWidget(toggle_);

    content_ = new QStackedWidget(body);
    content_->setObjectName(QStringLiteral("pmManageContent"));
    empty_ =
        emptyState(QStringLiteral("pmEmptyState"),
                   QStringLiteral("No preventive maintenance schedules found"), EmGlyph::repeat, content_);
    master_ = new QWidget(content_);
    auto* masterRow = new QHBoxLayout(master_);
    masterRow->setContentsMargins(0, 0, 0, 0);
    masterRow->setSpacing(0);
    masterRow->addWidget(buildSide());
    divider_ = new QFrame(master_);
    divider_->setObjectName(QStringLiteral("pmDivider"));
    static_cast<QFrame*>(divider_)->setFrameShape(QFrame::VLine);
    masterRow->addWidget(divider_);
    masterRow->addWidget(buildDetailArea(), 1);
    error_ =
        new ListErrorView(QStringLiteral("pmError"), QStringLiteral("Failed to load PM schedules"), content_);
    connect(error_, &ListErrorView::retryRequested, this, [this] { reload(); });
    content_->addWidget(master_);
    content_->addWidget(empty_);
    content_->addWidget(error_);
    column->addWidget(content_, 1);
    // The constructor has added the app bar and adds the navigation bar only after this method
    // returns, so the body lands between the two and takes the spare height.
    static_cast<QVBoxLayout*>(layout())->addWidget(body, 1);

    if (canCreate_) {
        // The button is a child of the page and in no layout, so it can float over the content;
        // placeNewButton() has to set its position.
        new_ = new QPushButton(QStringLiteral("New Schedule"), this);
        new_->setObjectName(QStringLiteral("pmNewSchedule"));
        new_->setCursor(Qt::PointingHandCursor);
        new_->setFixedHeight(kNewButtonHeight);
        followTheme(new_, [this] {
            const AppColorScheme& c = AppTheme::current().colors;
            new_->setIcon(
                QIcon(emGlyphPixmap(EmGlyph::add, 20, c.onPrimaryContainer, new_->devicePixelRatioF())));
            new_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                                               " border-radius: 16px; padding: 0 20px; font-weight: 700; }")
                                    .arg(c.primaryContainer.name(), c.onPrimaryContainer.name()));
        });
        connect(new_, &QPushButton::clicked, this, [this] { EmPMScheduleAdd::open(this, {}); });
    }

    fold_.setDuration(kFoldMs);
    fold_.setEasingCurve(QEasingCurve::InOutCubic);
    connect(&fold_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // The page may have become narrow or switched to the table since the fold began, and there
        // the side must not get a fixed width.
        if (isWide() && mode_ == ViewMode::list) {
            side_->setFixedWidth(value.toInt());
        }
    });

    // Set only now because render() reaches into the toolbar, the chips, the view and the stack,
    // which all have to exist by then.
    list_ = Watch<PmScheduleMainList>(ProviderContainer::instance(), pmScheduleMainListProvider, this,
                                      [this] { render(); });
    // A new page has no filters chosen yet, so the rows are read again with an empty parameter
    // object instead of keeping those of earlier choices.
    if (wasAlive) {
        spawn(list_->loadInitial(QStringLiteral("{}")));
    }
    render();
}

QWidget* EmPMScheduleManage::buildToggleBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pmViewToggle"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    const auto button = [&](const QString& name, EmGlyph glyph, const QString& label, ViewMode mode) {
        auto* b = new QToolButton(bar);
        b->setObjectName(name);
        b->setText(label);
        // A click toggles a checkable button by itself, even the one already chosen. setViewMode()
        // leads to renderLayout(), which sets both buttons from mode_ again, so exactly one stays
        // checked.
        b->setCheckable(true);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        b->setFixedHeight(30);
        b->setCursor(Qt::PointingHandCursor);
        followTheme(b, [b, glyph] {
            const AppColorScheme& c = AppTheme::current().colors;
            b->setIcon(QIcon(emGlyphPixmap(glyph, 18, c.onSurfaceVariant, b->devicePixelRatioF())));
            b->setStyleSheet(
                QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 8px; padding: 4px 10px;"
                               " color: %2; }"
                               "QToolButton:checked { background: %3; font-weight: 700; }")
                    .arg(c.outlineVariant.name(), c.onSurface.name(), c.secondaryContainer.name()));
        });
        connect(b, &QToolButton::clicked, this, [this, mode] { setViewMode(mode); });
        row->addWidget(b);
        return b;
    };
    listButton_ =
        button(QStringLiteral("pmToggleList"), EmGlyph::list, QStringLiteral("List"), ViewMode::list);
    tableButton_ =
        button(QStringLiteral("pmToggleTable"), EmGlyph::table, QStringLiteral("Table"), ViewMode::table);
    row->addStretch(1);
    return bar;
}

// Builds the side panel with two layers in one grid cell: the header with the list, and the folded
// rail. The panel's width is left to renderLayout() and the fold animation. Needs master_ and
// model_ to be set already.
QWidget* EmPMScheduleManage::buildSide() {
    side_ = new QWidget(master_);
    side_->setObjectName(QStringLiteral("pmSidePanel"));
    // The list and the folded rail lie over each other, so that one fades out over the other fading in.
    auto* layers = new QGridLayout(side_);
    layers->setContentsMargins(0, 0, 0, 0);
    expanded_ = new QWidget(side_);
    expanded_->setObjectName(QStringLiteral("pmExpandedSidebar"));
    layers->addWidget(expanded_, 0, 0);
    auto* column = new QVBoxLayout(expanded_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    sideHeader_ = new QWidget(expanded_);
    sideHeader_->setObjectName(QStringLiteral("pmSidebarHeader"));
    auto* header = new QHBoxLayout(sideHeader_);
    header->setContentsMargins(4, 0, 0, 0);
    header->addWidget(new EmGlyphIcon(
        EmGlyph::repeat, 18, [](const AppTheme& t) { return t.colors.primary; }, sideHeader_));
    auto* title = new PlainLabel(QStringLiteral("Schedules"), sideHeader_);
    title->setFont(AppFonts::font(Typeface::nunitoSans, 14, 700));
    header->addWidget(title, 1);
    auto* collapse = new QToolButton(sideHeader_);
    collapse->setObjectName(QStringLiteral("pmCollapseList"));
    collapse->setToolTip(QStringLiteral("Collapse list"));
    collapse->setAutoRaise(true);
    followTheme(collapse, [collapse] {
        collapse->setIcon(
            QIcon(emGlyphPixmap(EmGlyph::doubleLeft, 20, AppTheme::current().colors.onSurfaceVariant,
                                collapse->devicePixelRatioF())));
    });
    connect(collapse, &QToolButton::clicked, this, [this] { setCollapsed(true); });
    header->addWidget(collapse);
    column->addWidget(sideHeader_);

    view_ = new RecycleListView(expanded_);
    view_->setObjectName(QStringLiteral("pmScheduleList"));
    view_->setSpacing(4);
    // The list scrolls on past its last row by the floating button's height, so no row need stay
    // under the button.
    view_->setPadding(QMargins(0, 2, 4, 8 + kNewButtonHeight + kNewButtonGap));
    RowKind tile = rowKindFor<PmScheduleTile>(
        *model_, 100,
        [](PmScheduleTile& row, const EmPMScheduleModel& s, bool selected) { row.bind(s, selected); });
    // The height of a tile depends on its record and on the width at hand, so it is asked for per
    // row.
    tile.heightFor = [this](const QModelIndex& index, int width) {
        return PmScheduleTile::heightFor(model_->at(index.row()), width);
    };
    view_->setRowKind(0, std::move(tile));
    view_->setRowKind(1, rowKindFor<ScheduleTableRow>(*model_, 44,
                                                      [](ScheduleTableRow& row, const EmPMScheduleModel& s,
                                                         bool selected) { row.bind(s, selected); }));
    // The mode decides the kind for the whole list at once: tiles use kind 0, table lines kind 1.
    // renderLayout() therefore only has to change the view's mode.
    view_->setKindOf(
        [this](const QModelIndex&) { return view_->mode() == RecycleListView::Mode::table ? 1 : 0; });
    view_->setTableColumns({{QStringLiteral("Title"), 0, 3},
                            {QStringLiteral("Equipment"), 0, 3},
                            {QStringLiteral("Priority"), 0, 2},
                            {QStringLiteral("Recurrence"), 0, 3},
                            {QStringLiteral("Start Date"), 0, 2},
                            {QStringLiteral("Duration"), 0, 2}});
    view_->setModel(model_);
    view_->setLoadMore([this] { loadMore(); });
    connect(view_, &RecycleListView::activated, this, &EmPMScheduleManage::onActivated);
    connect(view_, &RecycleListView::selectedRowChanged, this, [this](int row) {
        // The keyboard moves the choice of the side list too.
        if (row >= 0 && isWide() && mode_ == ViewMode::list && !list_->list().isLoading &&
            row < model_->size()) {
            selectedId_ = model_->at(row).id;
            renderDetail();
        }
    });
    column->addWidget(view_, 1);
    rail_ = new CollapsedRail([this] { setCollapsed(false); }, side_);
    rail_->hide();
    layers->addWidget(rail_, 0, 0);
    listFade_ = new Fade(expanded_, kFadeMs);
    railFade_ = new Fade(rail_, kFadeMs);
    return side_;
}

QWidget* EmPMScheduleManage::buildDetailArea() {
    detail_ = new QStackedWidget(master_);
    detail_->setObjectName(QStringLiteral("pmDetailArea"));
    noSelection_ =
        emptyState(QStringLiteral("pmNoSelection"), QStringLiteral("Select a schedule to view its details"),
                   EmGlyph::touch, detail_);
    detail_->addWidget(noSelection_);
    return detail_;
}

// The one test for the wide layout; it reads the page's own width, not the window's, so exactly
// kWideFrom already counts as wide.
bool EmPMScheduleManage::isWide() const {
    return width() >= kWideFrom;
}

// Turns the search text and the choices into compact JSON with the keys in the order written here.
// Searching "pump" with priority High and the default sort gives
// {"SearchKey":"pump","Priority":"High","RecurrenceType":"","SortBy":"created_date","SortDir":"desc"}.
// An unset filter is sent as an empty string, not left out.
QString EmPMScheduleManage::buildParam() const {
    const SortEntry& sort = entryOf(choices_.sort);
    ordered_json param = ordered_json::object();
    param["SearchKey"] = (toolbar_ ? toolbar_->searchField()->text() : QString()).toStdString();
    param["Priority"] = choices_.priority.toStdString();
    param["RecurrenceType"] = choices_.recurrence.toStdString();
    param["SortBy"] = sort.by.toStdString();
    param["SortDir"] = sort.dir.toStdString();
    return json::writeCompactText(param);
}

// Counts a sort other than "Recently created", a recurrence and a priority, so the result runs
// from 0 to 3. Sorting by title with priority High gives 2; the search text isn't counted. It
// matches the number of chips buildActiveChips() makes.
int EmPMScheduleManage::activeFilterCount() const {
    return (choices_.sort != SortBy::createdNewest ? 1 : 0) + (choices_.recurrence.isEmpty() ? 0 : 1) +
           (choices_.priority.isEmpty() ? 0 : 1);
}

void EmPMScheduleManage::reload() {
    if (list_.isActive()) {
        spawn(list_->loadInitial(buildParam()));
    }
}

void EmPMScheduleManage::loadMore() {
    // Nothing more is asked for during a first load, when the rows on show are placeholders and
    // scrolling to their end means nothing.
    if (list_.isActive() && !list_->list().isLoading) {
        spawn(list_->loadMore(buildParam()));
    }
}

// Resets the sort and both filters; the search text lives in the toolbar and is read from there by
// buildParam(). The choices must be reset before reload(), which builds its parameter from them.
// render() then brings chips and count up to date without waiting for the list.
void EmPMScheduleManage::clearAll() {
    choices_ = Choices{};
    reload();
    render();
}

// Makes a chip for each choice that differs from its default and fills chipLabels_ alongside,
// which render() compares. The chips have no parent, so the caller must pass them on or delete
// them.
QList<QWidget*> EmPMScheduleManage::buildActiveChips() {
    QList<QWidget*> chips;
    chipLabels_.clear();
    const auto chip = [&](const QString& label, std::function<void(Choices&)> reset) {
        chipLabels_ << label;
        chips << new ActiveFilterChip(label,
                                      [self = QPointer<EmPMScheduleManage>(this), reset = std::move(reset)] {
                                          if (!self) {
                                              return;
                                          }
                                          reset(self->choices_);
                                          self->reload();
                                          self->render();
                                      });
    };
    if (!choices_.priority.isEmpty()) {
        chip(QStringLiteral("Priority: ") + choices_.priority, [](Choices& c) { c.priority.clear(); });
    }
    if (!choices_.recurrence.isEmpty()) {
        chip(QStringLiteral("Recurrence: ") + choices_.recurrence, [](Choices& c) { c.recurrence.clear(); });
    }
    if (choices_.sort != SortBy::createdNewest) {
        chip(QStringLiteral("Sort: ") + entryOf(choices_.sort).label,
             [](Choices& c) { c.sort = SortBy::createdNewest; });
    }
    return chips;
}

// Brings the page in line with the list's state and the choices. It runs on each change of the
// list and straight after a change of filters, so it has to be cheap to repeat and must not assume
// that anything changed.
void EmPMScheduleManage::render() {
    if (!list_.isActive()) {
        return;
    }
    const auto& state = list_->list();
    toolbar_->setActiveCount(activeFilterCount());
    // Copied first, because buildActiveChips() clears and refills chipLabels_.
    const QStringList before = chipLabels_;
    QList<QWidget*> chips = buildActiveChips();
    // Chips with unchanged labels stay as they are, so a mere change of the list doesn't replace
    // widgets the user may be pointing at. The new set then has no owner and is deleted here.
    if (chipLabels_ != before || chips_->chipCount() != chips.size()) {
        chips_->setChips(chips);
    } else {
        qDeleteAll(chips);
    }
    if (state.isLoading) {
        // Fills the list with equal placeholder rows, which the skeleton below covers as long as
        // isLoading is set.
        model_->setRecords(QList<EmPMScheduleModel>(kPlaceholderRows, placeholderSchedule()));
    } else {
        model_->setRecords(state.items, list_->rowsRevision());
    }
    Skeleton::setShown(view_, state.isLoading);
    view_->setLoaderVisible(state.isLoadingMore);
    // An empty result counts as "none found" only when loading is over and the list stands at page
    // 1.
    const bool empty = !state.isLoading && state.items.isEmpty() && state.page == 1;
    if (isFailedRead(state)) {
        error_->setBackEndMessage(*state.error);
    }
    // The error wins over the empty state, and the list is shown when neither applies, which
    // includes the placeholder rows of a normal load.
    content_->setCurrentWidget(isFailedRead(state) ? error_ : empty ? empty_ : master_);
    renderLayout();
}

// Arranges the parts for the present width, view mode and folding. The detail panel, its divider
// and the side header belong to the wide list layout only; elsewhere the list has the full width.
// It ends with the selection and the detail panel, as both depend on the layout.
void EmPMScheduleManage::renderLayout(bool fading) {
    const bool wide = isWide();
    // Kept for resizeEvent(), which calls this method again only when the width has crossed the
    // threshold.
    shownWide_ = wide;
    // A narrow page is drawn as a list, but mode_ keeps the user's choice, so a page switched to
    // the table shows it again once it is wide enough.
    const ViewMode mode = wide ? mode_ : ViewMode::list;
    const bool masterDetail = wide && mode == ViewMode::list;
    toggle_->setVisible(wide);
    listButton_->setChecked(mode_ == ViewMode::list);
    tableButton_->setChecked(mode_ == ViewMode::table);
    view_->setMode(mode == ViewMode::table ? RecycleListView::Mode::table : RecycleListView::Mode::list);
    divider_->setVisible(masterDetail);
    detail_->setVisible(masterDetail);
    sideHeader_->setVisible(masterDetail);
    // Only folding and unfolding fade; a change of layout shows the one it needs at once.
    const bool fade = masterDetail && fading;
    // Folding counts only beside the detail panel: with collapsed_ set and the table chosen, the
    // list is shown and the rail is not.
    listFade_->setShown(!masterDetail || !collapsed_, fade);
    railFade_->setShown(masterDetail && collapsed_, fade);
    (collapsed_ && masterDetail ? static_cast<QWidget*>(rail_) : expanded_)->raise();
    // Outside the wide list layout the fixed width must go, both its minimum and its maximum, and
    // a running fold is stopped. While a fold runs in that layout, the width is left to the
    // animation.
    if (!masterDetail) {
        fold_.stop();
        side_->setMinimumWidth(0);
        side_->setMaximumWidth(QWIDGETSIZE_MAX);
    } else if (fold_.state() != QAbstractAnimation::Running) {
        side_->setFixedWidth(collapsed_ ? kRailWidth : kSideWidth);
    }
    syncSelection();
    renderDetail();
    placeNewButton();
}

// Marks the row of selectedId_ in the view. It marks none, by row -1, when the layout has no
// detail panel, the list is loading or the id isn't among the rows; selectedId_ itself stays.
void EmPMScheduleManage::syncSelection() {
    const bool masterDetail = isWide() && mode_ == ViewMode::list;
    std::optional<int> row;
    if (masterDetail && selectedId_ && !list_->list().isLoading) {
        row = model_->indexWhere([id = *selectedId_](const EmPMScheduleModel& s) { return s.id == id; });
    }
    // Without the blocker, selectedRowChanged would be handled like a choice by keyboard and
    // render the detail again from within this update.
    const QSignalBlocker quiet(view_);
    view_->setSelectedRow(row.value_or(-1));
}

// Shows the selected record in the detail panel, or the hint to select one. The record is looked
// up by id in the present items, so after a reload the panel follows the new data. An id that
// isn't found leaves selectedId_ as it is, and the record appears if a later page brings it.
void EmPMScheduleManage::renderDetail() {
    // isVisible() is false as long as the page itself isn't on screen, so the layout is tested
    // too; that lets the panel be prepared before the first show.
    if (!detail_->isVisible() && !(isWide() && mode_ == ViewMode::list)) {
        return;
    }
    std::optional<EmPMScheduleModel> shown;
    if (selectedId_ && !list_->list().isLoading) {
        for (const EmPMScheduleModel& s : list_->list().items) {
            if (s.id == *selectedId_) {
                shown = s;
                break;
            }
        }
    }
    if (!shown) {
        if (detailPanel_) {
            // The panel disappears at once, but its deletion waits for the event loop, so a
            // handler still running inside it isn't left with a destroyed widget.
            detailPanel_->hide();
            detailPanel_->deleteLater();
        }
        // With this cleared, the same record selected again fails the comparison below and gets a
        // new panel, although detailSchedule_ still equals it.
        detailShownFor_.reset();
        detail_->setCurrentWidget(noSelection_);
        return;
    }
    // render() comes here on each change of the list, also when more rows arrive. An equal record
    // keeps its panel, and with it the scroll position; a changed record with the same id gets a
    // new one.
    if (detailPanel_ && detailShownFor_ == shown->id && detailSchedule_ == *shown) {
        return;
    }
    if (detailPanel_) {
        detailPanel_->hide();
        detailPanel_->deleteLater();
    }
    auto* panel = new QWidget(detail_);
    panel->setObjectName(QStringLiteral("pmDetailPanel"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* body = new EmPMScheduleDetailBody(*shown, panel);
    // Created without a parent; setLead() below makes the body's column its owner.
    auto* lead = new QWidget;
    lead->setObjectName(QStringLiteral("pmDetailLead"));
    auto* bar = new QHBoxLayout(lead);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->addStretch(1);
    auto* open = new QToolButton(lead);
    open->setObjectName(QStringLiteral("pmOpenFullPage"));
    open->setText(QStringLiteral("Open Full Page"));
    open->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    open->setAutoRaise(true);
    open->setCursor(Qt::PointingHandCursor);
    followTheme(open, [open] {
        open->setIcon(QIcon(emGlyphPixmap(EmGlyph::openInFull, 18, AppTheme::current().colors.primary,
                                          open->devicePixelRatioF())));
    });
    // Holds a copy of the record, because shown ends with this method while the button lives on.
    connect(open, &QToolButton::clicked, this, [this, schedule = *shown] { openDetail(schedule); });
    bar->addWidget(open);
    // Above the header card, scrolling with the details, so no card passes under it.
    body->setLead(lead);
    // The "New Schedule" button floats over the panel's foot as over the list's.
    body->setEndRoom(new_ ? kNewButtonHeight + kNewButtonGap : 0);
    column->addWidget(body, 1);
    detail_->addWidget(panel);
    detail_->setCurrentWidget(panel);
    // These three are what the next call compares against, so they must be set together with the
    // panel.
    detailPanel_ = panel;
    detailShownFor_ = shown->id;
    detailSchedule_ = *shown;
}

// Gives null unless a panel is really on screen; a hidden detail area or the "select a schedule"
// hint both count as none.
EmPMScheduleDetailBody* EmPMScheduleManage::detailBody() const {
    if (!detailPanel_ || !detail_->isVisible() || detail_->currentWidget() != detailPanel_) {
        return nullptr;
    }
    return detailPanel_->findChild<EmPMScheduleDetailBody*>();
}

bool EmPMScheduleManage::isEmptyStateShown() const {
    return content_ && content_->currentWidget() == empty_;
}

bool EmPMScheduleManage::isErrorShown() const {
    return content_ && content_->currentWidget() == error_;
}

void EmPMScheduleManage::setViewMode(ViewMode mode) {
    mode_ = mode;
    if (mode == ViewMode::table) {
        // The table has no selection, so the id is dropped and the side list starts without one
        // when the user returns to it.
        selectedId_.reset();
    }
    renderLayout();
}

// A call that changes nothing returns early and so starts neither a fade nor a fold. On a narrow
// page or in the table only the flag changes in effect; the side takes it up when the wide list
// layout returns.
void EmPMScheduleManage::setCollapsed(bool collapsed) {
    if (collapsed_ == collapsed) {
        return;
    }
    collapsed_ = collapsed;
    renderLayout(true);
    if (isWide() && mode_ == ViewMode::list) {
        fold_.stop();
        fold_.setStartValue(side_->width());
        fold_.setEndValue(collapsed ? kRailWidth : kSideWidth);
        fold_.start();
    }
}

// Beside a detail panel an activated row only changes the selection; in the table and on a narrow
// page it opens the schedule's own page. Placeholder rows and indexes outside the model are
// ignored.
void EmPMScheduleManage::onActivated(int row) {
    if (list_->list().isLoading || row < 0 || row >= model_->size()) {
        return;
    }
    const EmPMScheduleModel& schedule = model_->at(row);
    if (isWide() && mode_ == ViewMode::list) {
        selectedId_ = schedule.id;
        syncSelection();
        renderDetail();
        return;
    }
    openDetail(schedule);
}

// The way back is a descriptor of this page with the schedule's id, so on return the same schedule
// is selected again. Filters and search text are not part of it.
void EmPMScheduleManage::openDetail(const EmPMScheduleModel& schedule) {
    spawn(selectedAppDrawerMenu().moveToWidget(
        EmPMScheduleView::descriptor(schedule, descriptor(schedule.id))));
}

QCoro::Task<> EmPMScheduleManage::showFilterSheet() {
    // exchange() sets the flag and returns its old value in one step, so a second tap while the
    // sheet is open ends here.
    if (std::exchange(sheetOpen_, true)) {
        co_return;
    }
    QPointer<EmPMScheduleManage> self(this);
    // The sheet works on a copy shared by its callbacks; choices_ changes only in onApply. Closing
    // the sheet without applying therefore leaves the list and its filters untouched.
    auto working = std::make_shared<Choices>(choices_);
    std::function<void()> onApply = [self, working] {
        if (self) {
            self->choices_ = *working;
            self->reload();
            self->render();
        }
    };
    // Clearing inside the sheet resets only the working copy, through setState so that the sheet
    // can show it; the list follows once the user applies.
    std::function<void(const FilterSheet::SetState&)> onClearAll =
        [working](const FilterSheet::SetState& setState) { setState([working] { *working = Choices{}; }); };
    std::function<QList<QWidget*>(const FilterSheet::SetState&)> sections =
        [working](const FilterSheet::SetState& setState) {
            QList<QWidget*> sortChips;
            for (const SortEntry& entry : sortEntries()) {
                // The object name joins field and direction, as in "pmSort_title_asc", so the pair
                // has to be unique within the table.
                sortChips << emChoiceChip(QStringLiteral("pmSort_") + entry.by + QLatin1Char('_') + entry.dir,
                                          entry.label, working->sort == entry.sort,
                                          [working, setState, sort = entry.sort] {
                                              setState([working, sort] { working->sort = sort; });
                                          });
            }
            // Builds one group of chips for a text field of Choices. The pointer to member lets
            // the same code serve priority and recurrence, for reading the current value as well
            // as for writing the chosen one.
            const auto choiceWrap = [&](const QString& prefix,
                                        const QList<std::pair<QString, QString>>& entries,
                                        QString Choices::*field) {
                QList<QWidget*> chips;
                for (const auto& [value, label] : entries) {
                    chips << emChoiceChip(
                        prefix + (value.isEmpty() ? QStringLiteral("All") : value), label,
                        (*working).*field == value, [working, setState, field, value = value] {
                            setState([working, field, value] { (*working).*field = value; });
                        });
                }
                return new EmChipWrap(chips);
            };
            return QList<QWidget*>{
                new FilterSheetSection(QStringLiteral("Sort By"), new EmChipWrap(sortChips)),
                new FilterSheetSection(
                    QStringLiteral("Priority"),
                    choiceWrap(QStringLiteral("pmPriority_"), priorityEntries(), &Choices::priority)),
                new FilterSheetSection(
                    QStringLiteral("Recurrence"),
                    choiceWrap(QStringLiteral("pmRecurrence_"), recurrenceEntries(), &Choices::recurrence)),
            };
        };
    // The page may be destroyed while the sheet is open, so the flag is cleared only if the page
    // still exists.
    co_await FilterSheet::show(this, std::move(onApply), std::move(onClearAll), std::move(sections));
    if (self) {
        sheetOpen_ = false;
    }
}

void EmPMScheduleManage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only crossing the threshold needs a new layout; within one layout Qt's own layouts adapt.
    // view_ is also tested because a page without the right to view has no list.
    if (view_ && isWide() != shownWide_) {
        renderLayout();
    }
    placeNewButton();
}

void EmPMScheduleManage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The loading modal is dealt with at the first show only; showing the page again later skips
    // it.
    if (!std::exchange(shownOnce_, true)) {
        autoHideLoadingModal(this);
    }
    placeNewButton();
}

// Puts the button 24 from the page's right edge and kNewButtonGap above the bottom of the content.
// On a page 1200 wide, with a button 160 wide and the content ending at y = 700, x is 1200 - 160 -
// 24 = 1016 and y is 700 - 48 - 16 = 636.
void EmPMScheduleManage::placeNewButton() {
    if (!new_) {
        return;
    }
    new_->adjustSize();
    const QSize size(new_->sizeHint().width(), kNewButtonHeight);
    // The content lies inside the body, so its bottom edge is mapped to the page's coordinates, in
    // which the button is placed.
    const int bottom = content_ ? content_->mapTo(this, QPoint(0, content_->height())).y() : height() - 80;
    new_->setGeometry(width() - size.width() - 24, bottom - size.height() - kNewButtonGap, size.width(),
                      size.height());
    new_->raise();
}

} // namespace qv
