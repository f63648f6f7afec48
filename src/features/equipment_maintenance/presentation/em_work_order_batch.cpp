/*
 * Previews the preventive work orders due in a chosen week and creates them one after another.
 * Schedules and holidays come from two watched providers; a report from either runs render(),
 * which picks the loading, failure or loaded page and recomputes the plan for the selected week.
 * Occurrences already created by this page are remembered in saved_, and remaining() takes them
 * out of the plan for the count and for the next run. The run in _generate() is a coroutine that
 * can outlast the page, so it tests that the page is still there before touching its members.
 */
#include "features/equipment_maintenance/presentation/em_work_order_batch.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/equipment_maintenance/providers/work_order_add.h"
#include "features/equipment_maintenance/providers/work_order_main_list.h"
#include "features/equipment_maintenance/widgets/em_glyphs.h"
#include "features/equipment_maintenance/widgets/em_sub_page.h"
#include "features/equipment_maintenance/widgets/em_work_order_batch_card.h"
#include "widgets/elements/plain_label.h"
#include "widgets/layout/foot_bar.h"
#include "widgets/lists/list_error_view.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

namespace {

// The values are indexes into body_, so the constructor must add the three pages in this order.
enum BodyPage { kLoadingPage, kFailedPage, kLoadedPage };
constexpr int kCardMinWidth = 360;

// The colour is passed as a function of the theme and not as a value, so the pixmap can be drawn
// again in the new colour when the theme changes.
QLabel* glyphLabel(EmGlyph glyph, int size, QWidget* parent, ThemeColor color) {
    auto* icon = new QLabel(parent);
    icon->setFixedSize(size, size);
    followTheme(icon, [icon, glyph, size, color] {
        icon->setPixmap(emGlyphPixmap(glyph, size, color(AppTheme::current()), icon->devicePixelRatioF()));
    });
    return icon;
}

// Does the same for a button's icon, at a fixed size of 18.
void setGlyphIcon(QPushButton* button, EmGlyph glyph, ThemeColor color) {
    followTheme(button, [button, glyph, color] {
        button->setIcon(
            QIcon(emGlyphPixmap(glyph, 18, color(AppTheme::current()), button->devicePixelRatioF())));
    });
}

} // namespace

EmWorkOrderBatch::EmWorkOrderBatch(QWidget* parent)
    : QWidget(parent)
    , selected_(DateTime::now()) {
    setObjectName(QStringLiteral("emWorkOrderBatch"));
    QVBoxLayout* column = emSubPageColumn(this, QStringLiteral("Generate Work Orders"));

    body_ = new QStackedWidget(this);
    body_->setObjectName(QStringLiteral("emWorkOrderBatchBody"));
    auto* loading = new QWidget(body_);
    auto* loadingColumn = new QVBoxLayout(loading);
    auto* spinner = new Spinner(AppTheme::current().colors.primary, 36, loading);
    spinner->setObjectName(QStringLiteral("emWorkOrderBatchSpinner"));
    loadingColumn->addWidget(spinner, 0, Qt::AlignCenter);
    body_->addWidget(loading);

    failure_ = new ListErrorView(QStringLiteral("emWorkOrderBatchFailure"),
                                 QStringLiteral("Failed to load PM schedules"), body_);
    // Retry drops the schedules alone; the watch then reports the new state and render() changes
    // the page. The holidays are left as they are.
    connect(failure_, &ListErrorView::retryRequested, this, [this] { schedules_.invalidate(); });
    body_->addWidget(failure_);

    auto* loaded = new QWidget(body_);
    auto* loadedColumn = new QVBoxLayout(loaded);
    loadedColumn->setContentsMargins(0, 0, 0, 0);
    loadedColumn->setSpacing(0);
    loadedColumn->addWidget(buildHeader());
    model_ = new RecordListModel<PmWeekPlan::Item>({}, this);
    list_ = new RecycleListView(loaded);
    list_->setObjectName(QStringLiteral("emWorkOrderBatchPlanList"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->viewport()->setAutoFillBackground(false); // the page's surface behind the cards
    list_->setSpacing(8);
    list_->setPadding(QMargins(16, 4, 16, 16));
    // Cards side by side where the window is wide, so a short window still shows many schedules.
    list_->setMode(RecycleListView::Mode::grid);
    // 800 px gives 800 / 360 = 2 columns. 300 px would give 0 and is raised to 1, and 1500 px
    // would give 4 and is held at 3.
    list_->setColumnCount([](int width) { return std::clamp(width / kCardMinWidth, 1, 3); });
    RowKind card = rowKindFor<EmWorkOrderBatchCard>(
        *model_, 0, [](EmWorkOrderBatchCard& c, const PmWeekPlan::Item& item, bool) { c.bindItem(item); });
    // Cards differ in height with their item, so the height is worked out per row and width; the 0
    // passed above is no usable height.
    card.heightFor = [this](const QModelIndex& index, int width) {
        return EmWorkOrderBatchCard::heightFor(model_->at(index.row()), width);
    };
    card.selectable = false;
    list_->setRowKind(0, card);
    list_->setEmptyView(buildEmptyView());
    list_->setModel(model_);
    loadedColumn->addWidget(list_, 1);
    body_->addWidget(loaded);
    column->addWidget(body_, 1);
    column->addWidget(buildBottomBar());

    // Watched last: their first report may come at any turn and uses every part above.
    schedules_ = Watch<PmScheduleAllList>(ProviderContainer::instance(), pmScheduleAllListProvider, this,
                                          [this] { render(); });
    // With this assignment both watches exist, and from here on render() no longer returns early.
    holidays_ =
        Watch<HolidayList>(ProviderContainer::instance(), holidayListProvider, this, [this] { render(); });
    holidays_->ensureLoaded();
    // Reports that came while one watch was missing were dropped, so the page is drawn once from
    // the current state.
    render();
    autoHideLoadingModal(this);
}

QWidget* EmWorkOrderBatch::buildHeader() {
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("emWorkOrderBatchHeader"));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 12, 16, 8);
    row->setSpacing(12);
    row->addWidget(
        glyphLabel(EmGlyph::dateRange, 24, header, [](const AppTheme& t) { return t.colors.primary; }));
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    week_ = new PlainLabel(header);
    week_->setObjectName(QStringLiteral("emWorkOrderBatchWeek"));
    week_->setFont(AppFonts::font(Typeface::barlowCondensed, 20, 700));
    week_->setWordWrap(true);
    count_ = new PlainLabel(header);
    count_->setObjectName(QStringLiteral("emWorkOrderBatchCount"));
    count_->setWordWrap(true);
    texts->addWidget(week_);
    texts->addWidget(count_);
    row->addLayout(texts, 1);
    changeWeek_ = new QPushButton(QStringLiteral("Change week"), header);
    changeWeek_->setObjectName(QStringLiteral("emWorkOrderBatchChangeWeek"));
    changeWeek_->setCursor(Qt::PointingHandCursor);
    changeWeek_->setMinimumHeight(36);
    setGlyphIcon(changeWeek_, EmGlyph::calendar, [](const AppTheme& t) { return t.colors.primary; });
    followThemeStyleSheet(changeWeek_, [](const AppTheme& t) {
        return QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2;"
                              " border-radius: 8px; padding: 0 14px; }"
                              "QPushButton:disabled { color: %3; border-color: %3; }"
                              "QPushButton:focus { border: 2px solid %1; }")
            .arg(t.colors.primary.name(), t.colors.outline.name(), t.colors.outlineVariant.name());
    });
    connect(changeWeek_, &QPushButton::clicked, this, [this] { spawn(_pickWeek()); });
    row->addWidget(changeWeek_, 0, Qt::AlignVCenter);
    return header;
}

QWidget* EmWorkOrderBatch::buildEmptyView() {
    auto* empty = new QWidget;
    empty->setObjectName(QStringLiteral("emWorkOrderBatchEmpty"));
    auto* column = new QVBoxLayout(empty);
    column->addStretch(1);
    column->addWidget(
        glyphLabel(EmGlyph::event, 48, empty, [](const AppTheme& t) { return t.colors.outline; }), 0,
        Qt::AlignHCenter);
    auto* text = new PlainLabel(QStringLiteral("No PM occurrences due this week"), empty);
    text->setObjectName(QStringLiteral("emWorkOrderBatchEmptyText"));
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addStretch(1);
    return empty;
}

QWidget* EmWorkOrderBatch::buildBottomBar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("emWorkOrderBatchBottomBar"));
    markFootBar(bar);
    bar->setFixedHeight(64);
    bar->setAutoFillBackground(true);
    followThemeColor(bar, QPalette::Window, [](const AppTheme& t) { return t.colors.primaryContainer; });
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 0, 16, 0);
    row->setSpacing(12);
    auto* note = new PlainLabel(QStringLiteral("Preventive work orders for the selected week"), bar);
    note->setObjectName(QStringLiteral("emWorkOrderBatchNote"));
    note->setWordWrap(true);
    followThemeColor(note, QPalette::WindowText,
                     [](const AppTheme& t) { return t.colors.onPrimaryContainer; });
    row->addWidget(note, 1);
    generate_ = new QPushButton(QStringLiteral("Generate"), bar);
    generate_->setObjectName(QStringLiteral("emWorkOrderBatchGenerate"));
    generate_->setMinimumSize(160, 44);
    generate_->setCursor(Qt::PointingHandCursor);
    generate_->setFont(AppFonts::font(Typeface::barlowCondensed, 17, 700));
    setGlyphIcon(generate_, EmGlyph::checklist, [](const AppTheme& t) { return t.colors.onPrimary; });
    followThemeStyleSheet(generate_, [](const AppTheme& t) {
        return QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px;"
                              " padding: 0 18px; }"
                              "QPushButton:disabled { background: %3; color: %4; }"
                              "QPushButton:focus { border: 2px solid %5; }")
            .arg(t.colors.primary.name(), t.colors.onPrimary.name(), t.colors.outlineVariant.name(),
                 t.colors.onSurfaceVariant.name(), t.colors.onPrimaryContainer.name());
    });
    connect(generate_, &QPushButton::clicked, this, [this] {
        // tryBegin() lets one press through at a time, so a double click can't start two runs. The
        // run has to end the press again, as cancelled, succeeded or failed.
        if (presses_.tryBegin()) {
            // The plan is worked out at the moment of the press, so it matches the week, schedules
            // and holidays now in force and leaves out what was already created.
            spawn(_generate(remaining(_preview(loadedSchedules(), holidays_->state()))));
        }
    });
    row->addWidget(generate_, 0, Qt::AlignVCenter);
    return bar;
}

// Turns the index of the visible page into a word; an index other than the first two counts as
// loaded.
QString EmWorkOrderBatch::bodyState() const {
    switch (body_->currentIndex()) {
    case kLoadingPage:
        return QStringLiteral("loading");
    case kFailedPage:
        return QStringLiteral("failed");
    default:
        return QStringLiteral("loaded");
    }
}

QList<PmWeekPlan::Item> EmWorkOrderBatch::_preview(const QList<EmPMScheduleModel>& schedules,
                                                   const QList<HolidayModel>& holidays) const {
    return PmWeekPlan::preview(schedules, selected_, holidays);
}

// Joins the schedule's id and the due time, such as "12@" followed by the time. Neither is enough
// alone: one schedule can be due several times in a week, and two schedules can be due at the same
// time.
QString EmWorkOrderBatch::occurrenceKey(const EmPMScheduleModel& schedule, const DateTime& due) {
    return QString::number(schedule.id) + QLatin1Char('@') + due.toIso8601();
}

QList<PmWeekPlan::Item> EmWorkOrderBatch::remaining(const QList<PmWeekPlan::Item>& plan) const {
    QList<PmWeekPlan::Item> left;
    for (const PmWeekPlan::Item& item : plan) {
        // days and dues run in parallel, so entry i of both belongs to the same occurrence and
        // they must be copied together.
        PmWeekPlan::Item open{item.schedule, {}, {}};
        for (qsizetype i = 0; i < item.days.size(); ++i) {
            if (!saved_.contains(occurrenceKey(item.schedule, item.dues.at(i)))) {
                open.days << item.days.at(i);
                open.dues << item.dues.at(i);
            }
        }
        // A schedule with three days of which one is saved stays with two; with all three saved it
        // is left out altogether.
        if (!open.days.isEmpty()) {
            left << open;
        }
    }
    return left;
}

// Gives an empty list unless the schedules are fully loaded. A reload that still carries an old
// value counts as not loaded, so nothing can be generated from outdated schedules.
QList<EmPMScheduleModel> EmWorkOrderBatch::loadedSchedules() const {
    const AsyncValue<QList<EmPMScheduleModel>>& state = schedules_->state();
    return state.isLoading() || state.hasError() || !state.hasValue() ? QList<EmPMScheduleModel>()
                                                                      : state.value();
}

void EmWorkOrderBatch::render() {
    if (!schedules_.get() || !holidays_.get()) {
        return; // a report while the watches are being made
    }
    const AsyncValue<QList<EmPMScheduleModel>>& state = schedules_->state();
    if (state.isLoading()) {
        body_->setCurrentIndex(kLoadingPage);
    } else if (state.hasError()) {
        failure_->setBackEndMessage(state.error());
        body_->setCurrentIndex(kFailedPage);
    } else {
        body_->setCurrentIndex(kLoadedPage);
    }
    // The cards show the whole plan, including occurrences already created, while the count and
    // the button go by what is left. After a run the cards therefore stay and the count falls.
    const QList<PmWeekPlan::Item> plan = _preview(loadedSchedules(), holidays_->state());
    week_->setText(PmWeekPlan::weekLabel(selected_));
    model_->setRecords(plan);
    updateButtons();
}

// Recomputes what is left from the current state, so it can be called after a change of week,
// data, saved_ or generating_ without being told which.
void EmWorkOrderBatch::updateButtons() {
    const int left = PmWeekPlan::workOrderCount(remaining(_preview(loadedSchedules(), holidays_->state())));
    count_->setText(PmWeekPlan::countLabel(left));
    changeWeek_->setEnabled(!generating_);
    // Stays disabled while the schedules load or have failed, because the plan is then empty and
    // nothing is left.
    generate_->setEnabled(!generating_ && left > 0);
}

QCoro::Task<> EmWorkOrderBatch::_pickWeek() {
    QPointer<EmWorkOrderBatch> self(this);
    QPointer<RootWindow> root = RootWindow::of(this);
    // The dialog belongs to the root window, so without one there is nothing to ask with.
    if (!root || generating_) {
        co_return;
    }
    const std::optional<QDate> picked =
        co_await root->dialogs().showDatePicker({selected_.toLocal().date(), kFirstDate, kLastDate, {}});
    // The page may have closed or a run may have started while the dialog was open, so both are
    // tested again. Closing the dialog without a date keeps the week.
    if (!self || !picked || generating_) {
        co_return;
    }
    // saved_ is not cleared with the week, so coming back to an earlier week doesn't offer its
    // created occurrences again.
    selected_ = DateTime::fromDate(*picked);
    render();
}

// Takes the plan by value, since the coroutine goes on reading it after the click handler has
// returned and perhaps after the page is gone.
QCoro::Task<> EmWorkOrderBatch::_generate(QList<PmWeekPlan::Item> plan) {
    if (plan.isEmpty()) {
        // Ends the press begun by the click; otherwise the next click would not get through.
        presses_.cancel();
        co_return;
    }
    QPointer<EmWorkOrderBatch> self(this);
    QPointer<RootWindow> root = RootWindow::of(this);
    // Set before the first await, so the week can't be changed and no second run begun while the
    // orders are being saved.
    generating_ = true;
    updateButtons();
    if (root) {
        root->loading().show(QStringLiteral("Generating work orders..."));
    }
    // Read once before the saves, so the orders of one run carry the same requester.
    const QString requester = CCommon::currentUserFullName();
    // Held by the run, not the page: the saves go on when the page is left.
    const Watch<WorkOrderAdd> holder(ProviderContainer::instance(), workOrderAddProvider);
    int generated = 0;
    int failed = 0;
    for (const PmWeekPlan::Item& item : plan) {
        // One work order is made per day of an item. Each save is awaited before the next begins,
        // and a refused one is counted without stopping the rest.
        for (qsizetype i = 0; i < item.days.size(); ++i) {
            const EMWorkOrderModel order =
                PmWeekPlan::workOrderFor(item.schedule, item.days.at(i), requester, DateTime::now());
            const BaseResult result = co_await holder->save(order);
            if (result.status == 1) {
                ++generated;
                // Tested inside the loop because the page can close between two saves; the
                // counting goes on without it.
                if (self) {
                    // Noted as soon as the save succeeds. If two of five orders fail, three keys
                    // are stored and the next press sends just the two that are missing.
                    self->saved_.insert(occurrenceKey(item.schedule, item.dues.at(i)));
                }
            } else {
                ++failed;
            }
        }
    }
    // Comes before the test of self, because the overlay lies on the window and must go even when
    // the page has been left.
    if (root) {
        root->loading().dismiss();
    }
    if (!self) {
        co_return;
    }
    // Cleared before updateButtons(), which reads it. Generate comes back on if something is left,
    // so it stays off after a full success.
    generating_ = false;
    updateButtons();
    // Loads the work order list anew with an empty filter, so it can show the new orders. The
    // coroutine is started and not waited for.
    spawn(ProviderContainer::instance().read(workOrderMainListProvider).loadInitial(QStringLiteral("{}")));
    const QString message = PmWeekPlan::resultMessage(generated, failed);
    // A single failure makes the whole run count as failed, and the message carries both numbers.
    if (failed == 0) {
        presses_.succeeded();
        CCNotifiers(this).showSuccessMessage(message);
        co_return;
    }
    // The toast is handed over as a callback, which leaves it to presses_ when the error is shown.
    presses_.failed([this, message] { CCNotifiers(this).showErrorMessage(message); });
}

} // namespace qv
