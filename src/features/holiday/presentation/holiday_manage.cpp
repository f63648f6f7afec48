/*
 * Shows the shared holiday list as a page with three exchangeable bodies: rows, empty state and
 * load error. The page keeps no list of its own: render() copies the watched list into the row
 * model and picks the body. Tiles report a press on "Remove" to the page, which asks, calls the
 * list's delete and reports a failure. Rights are read while the page is built, so a later change
 * of rights shows only on a new page.
 */
#include "features/holiday/presentation/holiday_manage.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "features/holiday/presentation/holiday_add.h"
#include "features/holiday/presentation/holiday_icons.h"
#include "features/holiday/presentation/holiday_pages.h"
#include "features/holiday/presentation/holiday_tile.h"
#include "features/home/menu/menu_icon.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/empty_placeholder_page.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/plain_label.h"
#include "widgets/lists/list_error_view.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QLabel>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// The button starts without a parent, so the caller must hand it to a widget that takes it over;
// both buttons here go to the app bar through its parts.
QToolButton* barButton(const QString& name, const QPixmap& icon, const QString& tip) {
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setIcon(QIcon(icon));
    button->setIconSize(QSize(24, 24));
    button->setAutoRaise(true);
    button->setToolTip(tip);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// The equal stretches above and below keep the icon and the two lines in the middle of whatever
// height the page has.
QWidget* emptyState(QWidget* parent) {
    const AppColorScheme& colors = AppTheme::current().colors;
    auto* view = new QWidget(parent);
    view->setObjectName(QStringLiteral("holidayEmptyState"));
    auto* column = new QVBoxLayout(view);
    column->addStretch(1);
    auto* icon = new QLabel(view);
    icon->setPixmap(holidayPixmap(HolidayGlyph::calendar, 64, colors.outline, view->devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    column->addWidget(icon);
    column->addSpacing(12);
    auto* line = new PlainLabel(QStringLiteral("No holidays defined"), view);
    line->setObjectName(QStringLiteral("holidayEmptyTitle"));
    line->setFont(AppFonts::font(Typeface::nunitoSans, 18, 700));
    column->addWidget(line);
    auto* hint = new PlainLabel(QStringLiteral("Add holidays to prevent work orders from being\n"
                                               "scheduled on those dates."),
                                view);
    hint->setObjectName(QStringLiteral("holidayEmptyHint"));
    hint->setFont(AppFonts::font(Typeface::nunitoSans, 14));
    QPalette faint = hint->palette();
    faint.setColor(QPalette::WindowText, colors.onSurfaceVariant);
    hint->setPalette(faint);
    column->addWidget(hint);
    for (QLabel* label : {line, hint}) {
        label->setAlignment(Qt::AlignCenter);
    }
    column->addStretch(1);
    return view;
}

} // namespace

// Members are initialized in the order the class declares them: body_ must stay before empty_,
// error_ and rows_, which take it as their parent.
HolidayManage::HolidayManage(QWidget* parent)
    : QWidget(parent)
    , holidays_(ProviderContainer::instance(), holidayListProvider, this, [this] { render(); })
    , back_(barButton(QStringLiteral("holidayBackButton"),
                      glyphPixmap(MenuGlyph::arrowBack, 24, Qt::white, devicePixelRatioF()),
                      QStringLiteral("Back")))
    , body_(new QStackedWidget(this))
    , empty_(emptyState(body_))
    , error_(
          new ListErrorView(QStringLiteral("holidayError"), QStringLiteral("Failed to load holidays"), body_))
    , rows_(new RecycleListView(body_))
    , model_(new RecordListModel<HolidayModel>({}, this))
    , canDelete_(holidayRights().canDelete()) {
    setObjectName(QStringLiteral("holidayManage"));
    connect(back_, &QToolButton::clicked, this,
            [] { spawn(selectedAppDrawerMenu().moveToWidget(emptyPlaceholderPage())); });
    // The add button joins the bar's actions only with the create right; otherwise add_ stays
    // null, as addButton() promises.
    AppBarSubPage::Parts parts{back_, {}, nullptr};
    if (holidayRights().canCreate()) {
        add_ = barButton(QStringLiteral("holidayAddButton"),
                         holidayPixmap(HolidayGlyph::addCircle, 24, Qt::white, devicePixelRatioF()),
                         QStringLiteral("Add Holiday"));
        connect(add_, &QToolButton::clicked, this, [] {
            // Passing this page's own kind makes the add page come back here when it is left.
            spawn(selectedAppDrawerMenu().moveToWidget(HolidayAdd::descriptor(PageKinds::HolidayManage)));
        });
        parts.actions << add_;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBarSubPage(QStringLiteral("Holiday Calendar"), QStringLiteral("Manage Holidays"),
                                        parts, this));
    // The rows 16 from the edges and 8 apart, in the list's order.
    rows_->setObjectName(QStringLiteral("holidayRows"));
    rows_->setSpacing(8);
    rows_->setPadding(QMargins(16, 16, 16, 16));
    RowKind tile;
    tile.height = HolidayTile::kHeight;
    tile.selectable = false;
    // The list reuses tiles, so the signal is connected once, at creation. The tile sends the
    // holiday it is bound to at the time of the press, which keeps the connection right after any
    // number of rebinds.
    tile.create = [this](QWidget* parent) -> QWidget* {
        auto* row = new HolidayTile(canDelete_, parent);
        connect(row, &HolidayTile::removeRequested, this,
                [this](const HolidayModel& holiday) { spawn(askToRemove(holiday)); });
        return row;
    };
    // The cast holds because create above makes nothing but HolidayTile for this row kind.
    tile.bind = [this](QWidget* row, const QModelIndex& index, bool) {
        static_cast<HolidayTile*>(row)->bind(model_->at(index.row()));
    };
    rows_->setRowKind(0, std::move(tile));
    rows_->setModel(model_);
    body_->addWidget(empty_);
    body_->addWidget(error_);
    body_->addWidget(rows_);
    // "Try again" calls loadHolidays() directly, so it starts a load without the checks that
    // ensureLoaded() makes.
    connect(error_, &ListErrorView::retryRequested, this, [this] { spawn(holidays_->loadHolidays()); });
    column->addWidget(body_, 1);
    // The list outlives pages and may already hold rows, so the first body is chosen now rather
    // than at the next change.
    render();
}

PageDescriptor HolidayManage::descriptor() {
    return PageDescriptor(PageKinds::HolidayManage);
}

bool HolidayManage::isEmptyStateShown() const {
    return body_->currentWidget() == empty_;
}

bool HolidayManage::isErrorShown() const {
    return body_->currentWidget() == error_;
}

QList<HolidayTile*> HolidayManage::tiles() const {
    return rows_->boundWidgets<HolidayTile>();
}

// Showing the page is what retries a failed load; once a load has succeeded, or while one is
// running, this call does nothing.
void HolidayManage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    holidays_->ensureLoaded();
}

// The error view needs both a failure and an empty list. If a reload fails while five rows are
// held, those five stay on the page and the failure is not shown here.
void HolidayManage::render() {
    const QList<HolidayModel>& holidays = holidays_->state();
    model_->setRecords(holidays);
    const std::optional<QString>& failure = holidays_->loadError();
    if (holidays.isEmpty() && failure) {
        error_->setBackEndMessage(*failure);
        body_->setCurrentWidget(error_);
        return;
    }
    body_->setCurrentWidget(holidays.isEmpty() ? empty_ : static_cast<QWidget*>(rows_));
}

// The holiday is taken by value: the signal passes a reference into the tile, and the tile may be
// bound to another holiday while the question is open. The copy keeps the title asked about and
// the id deleted together.
QCoro::Task<> HolidayManage::askToRemove(HolidayModel holiday) {
    QPointer<HolidayManage> self(this);
    QPointer<RootWindow> root = RootWindow::of(this);
    // The window is tested first, so the guard is not begun when there is nowhere to ask; a second
    // press during a removal ends here.
    if (!root || !removing_.tryBegin()) {
        co_return;
    }
    const QString question =
        QStringLiteral("Remove \"") + holiday.title + QStringLiteral("\" from the holiday calendar?");
    const bool confirmed = co_await root->dialogs().confirm(QStringLiteral("Remove Holiday"), question,
                                                            QStringLiteral("Remove"));
    // The page or its window may be gone once the answer arrives, so no member may be touched
    // before this test.
    if (!self || !root) {
        co_return;
    }
    // Nothing was sent, so the guard is released by cancel() and not by one of the two outcomes of
    // a delete.
    if (!confirmed) {
        removing_.cancel();
        co_return;
    }
    root->loading().show(QStringLiteral("Removing..."));
    const BaseResult result = co_await holidays_->deleteHoliday(holiday.id);
    // The overlay belongs to the window, not the page, so it is taken down before the page is
    // tested; the other order would leave it up when the page has gone.
    if (root) {
        root->loading().dismiss();
    }
    if (!self) {
        co_return;
    }
    // No row is removed here, because deleteHoliday() has already dropped the entry from the
    // shared list.
    if (result.status == 1) {
        removing_.succeeded();
        co_return;
    }
    // The callback holds its own copy of the message, since result ends with this coroutine.
    removing_.failed([this, message = result.message] { CCNotifiers(this).showErrorMessage(message); });
}

} // namespace qv
