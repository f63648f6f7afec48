/*
 * Shows one work order for reading, with edit, delete and assign controls as far as the user's
 * rights go. The constructor makes the frame, then build creates the cards from _model and hands
 * them to the card flow; each labelled row passes through _detailRow, which notes its value widget
 * for valueOf. An assignment sends a changed copy and, on success alone, puts it in place of
 * _model and builds the cards again. Edit, assignment and deletion share busy_, so one does not
 * start on top of another. The back arrow and a finished deletion both lead to pageAfter.
 */
#include "features/equipment_maintenance/presentation/em_work_order_view.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/providers/work_order_delete.h"
#include "features/equipment_maintenance/providers/work_order_update.h"
#include "features/equipment_maintenance/widgets/em_assign_work_order_button.h"
#include "features/equipment_maintenance/widgets/em_bottom_navbar.h"
#include "features/equipment_maintenance/widgets/em_chip_wrap.h"
#include "features/equipment_maintenance/widgets/em_glyphs.h"
#include "features/equipment_maintenance/widgets/em_titled_card.h"
#include "features/equipment_maintenance/widgets/em_work_order_parts.h"
#include "features/equipment_maintenance/widgets/em_work_order_rows.h"
#include "features/equipment_maintenance/widgets/pm_section_render.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/plain_label.h"
#include "widgets/elements/text_fit.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QFontMetricsF>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace qv {

namespace {

constexpr int kViewRightColumn = 360;
constexpr int kViewMargin = 16;
// One fixed width for the labels of all detail rows, so their values line up across the cards.
constexpr int kViewLabelWidth = 150;
const QColor kViewDoneGreen = QColor::fromRgba(0xFF2E7D32);
const QString kViewNone = QStringLiteral("—");

// The colour function is kept and may run again when the theme changes, so it captures `muted` by
// value.
PlainLabel* viewText(const QString& text, const QFont& font, QWidget* parent, bool muted = false) {
    auto* label = new PlainLabel(text, parent);
    label->setFont(font);
    label->setWordWrap(true);
    followThemeColor(label, QPalette::WindowText, [muted](const AppTheme& t) {
        return muted ? t.colors.onSurfaceVariant : t.colors.onSurface;
    });
    return label;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("woDivider"));
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    // The line is the background of a frame one pixel high. "border: none" drops the frame's own
    // drawing, which would otherwise cover that pixel.
    followThemeStyleSheet(line, [](const AppTheme& t) {
        return QStringLiteral("background: %1; border: none;").arg(t.colors.outlineVariant.name());
    });
    return line;
}

QWidget* nameChip(const QString& name, QWidget* parent) {
    auto* chip = new PlainLabel(name, parent);
    chip->setObjectName(QStringLiteral("woTechnicianChip"));
    chip->setFont(AppFonts::font(Typeface::nunitoSans, 16));
    // QColor::name() gives "#rrggbb" without the alpha part, so the theme colours come out opaque
    // here.
    followThemeStyleSheet(chip, [](const AppTheme& t) {
        return QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid %3; border-radius: 8px;"
                              " padding: 2px 8px; }")
            .arg(t.colors.surface.name(), t.colors.onSurface.name(), t.colors.outlineVariant.name());
    });
    return chip;
}

} // namespace

EmWorkOrderViewBadge::EmWorkOrderViewBadge(QString status, QColor color, QWidget* parent)
    : QWidget(parent)
    , status_(std::move(status))
    , color_(color)
    , font_(AppFonts::font(Typeface::nunitoSans, 11 * 4.0 / 3.0, 700)) {
    setObjectName(QStringLiteral("woStatusBadge"));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize EmWorkOrderViewBadge::sizeHint() const {
    // Adds 10 pixels on the left and right and 4 above and below, measured with the font that
    // paintEvent uses. A text height of 19.2 is rounded up to 20 and gives 28. The fixed size
    // policy makes the layout keep to this size.
    return {fittedTextWidth(font_, status_) + 20, int(std::ceil(QFontMetricsF(font_).height())) + 8};
}

void EmWorkOrderViewBadge::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = color_;
    // Alpha runs to 255, so the fill has about 12 percent of the status colour and the border
    // about 39 percent, while the text is drawn in full.
    fill.setAlpha(30);
    QColor border = color_;
    border.setAlpha(100);
    p.setPen(QPen(border, 0.8));
    p.setBrush(fill);
    // The pen is 0.8 wide and centred on the outline. Moving the outline in by half of that, 0.4,
    // keeps the outer half of the border from being cut off at the widget's edge.
    const QRectF pill = QRectF(rect()).adjusted(0.4, 0.4, -0.4, -0.4);
    // Half the height gives fully round ends: a badge 28 high has a pill of 27.2 and a radius of
    // 13.6. Above a pill height of 40 the radius stays at 20.
    p.drawRoundedRect(pill, std::min<qreal>(20, pill.height() / 2), std::min<qreal>(20, pill.height() / 2));
    p.setPen(color_);
    p.setFont(font_);
    p.drawText(rect(), Qt::AlignCenter, status_);
}

EmWorkOrderView::EmWorkOrderView(PageDescriptor returnPage, EMWorkOrderModel workOrder, QWidget* parent)
    : QWidget(parent)
    , returnPage_(std::move(returnPage))
    , _model(std::move(workOrder))
    , back_(emBarButton(QStringLiteral("woViewBack"), EmGlyph::arrowBack, QStringLiteral("Back"))) {
    setObjectName(QStringLiteral("emWorkOrderView"));
    setAutoFillBackground(true);
    followThemeColor(this, QPalette::Window, [](const AppTheme& t) { return t.colors.surfaceContainerHighest; });
    // The rights are read once, here. The edit and delete buttons are made or left out for the
    // whole life of the page, and edit_ and delete_ are set only when the right is there.
    const UserProfileAccessModel rights =
        CCommon::getUserProfileMenuAccessByMenuCode(kWorkOrderManageCode, QStringLiteral("EQM"));
    // Without a current user the id passed to the ownership checks is 0.
    const qint64 userId = CCommon::currentUser ? CCommon::currentUser->ID : 0;
    AppBarSubPage::Parts parts{back_, {}, nullptr};
    // The back arrow does not wait for busy_. Leaving during an assignment is allowed, and assign
    // checks after its wait whether the page still exists.
    connect(back_, &QToolButton::clicked, this,
            [this] { spawn(selectedAppDrawerMenu().moveToWidget(pageAfter())); });
    if (rights.canEditOwnedById(_model.createdById, userId)) {
        edit_ = emBarButton(QStringLiteral("woViewEdit"), EmGlyph::edit, QStringLiteral("Edit"));
        connect(edit_, &QToolButton::clicked, this, [this] {
            // A press is dropped while an assignment or deletion runs, since _model may be about
            // to change. It is read at the moment of the press, so the edit page gets the copy
            // last saved here.
            if (!busy_.isBusy()) {
                // returnPage_ is passed on as it is, even when null; the fallback to the list is
                // made by pageAfter.
                spawn(selectedAppDrawerMenu().moveToWidget(emWorkOrderEditPage(returnPage_, _model)));
            }
        });
        parts.actions << edit_;
    }
    if (rights.canDeleteOwnedById(_model.createdById, userId)) {
        delete_ = emBarButton(QStringLiteral("woViewDelete"), EmGlyph::bin, QStringLiteral("Delete"));
        connect(delete_, &QToolButton::clicked, this, &EmWorkOrderView::_confirmDelete);
        parts.actions << delete_;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A work order without a number still gets a title in the app bar.
    const QString subtitle = _model.workOrderNumber.isEmpty() ? QStringLiteral("Work Order") : _model.workOrderNumber;
    column->addWidget(new AppBarSubPage(QStringLiteral("Equipment Maintenance"), subtitle, parts, this));
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("woViewScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(scroll_);
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(kViewMargin, kViewMargin, kViewMargin, 24);
    flow_ = new EmWorkOrderCardFlow(kViewRightColumn, content);
    outer->addWidget(flow_);
    scroll_->setWidget(content);
    // Has to follow setWidget, which turns the fill of the content on; otherwise the content would
    // cover the page's themed background.
    content->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll_, 1);
    column->addWidget(new EMBottomNavbar({}, this));
    // Comes last because build hands its cards to flow_ and fits them to the page.
    build();
}

PageDescriptor EmWorkOrderView::descriptor(PageDescriptor returnPage, EMWorkOrderModel workOrder) {
    // The maker owns copies of the return page and the work order and passes copies on, so it can
    // build the page more than once and does not depend on the page that created the descriptor.
    return PageDescriptor(PageKinds::EmWorkOrderView, {},
                          [returnPage = std::move(returnPage), workOrder = std::move(workOrder)](const PageDescriptor&) {
                              return std::make_unique<EmWorkOrderView>(returnPage, workOrder);
                          });
}

// The comparison ignores case, so "In Progress" and "in progress" both give the primary colour. A
// status not listed, an empty one included, falls through to the outline colour. The colour is
// read from the current theme at the call, and the badge keeps what it was given until the cards
// are built again.
QColor EmWorkOrderView::_statusColor(const QString& status) {
    const AppColorScheme& c = AppTheme::current().colors;
    const QString s = status.toLower();
    if (s == QStringLiteral("open")) {
        return c.error;
    }
    if (s == QStringLiteral("in progress")) {
        return c.primary;
    }
    if (s == QStringLiteral("closed") || s == QStringLiteral("completed")) {
        return kViewDoneGreen;
    }
    return c.outline;
}

// 5 March 2025 becomes "2025-03-05"; a missing date becomes the dash that also stands for empty
// texts.
QString EmWorkOrderView::_fmt(const std::optional<DateTime>& date) {
    return date ? emWorkOrderLocalDay(*date).toString(QStringLiteral("yyyy-MM-dd")) : kViewNone;
}

// Gives the text on screen, so an empty field comes back as the dash. The result is empty for a
// label that has no row and for a value that is not a label widget, such as the assign button or
// the chips.
QString EmWorkOrderView::valueOf(const QString& label) const {
    const QPointer<QWidget> value = values_.value(label);
    if (auto* text = qobject_cast<QLabel*>(value.data())) {
        return text->text();
    }
    return {};
}

void EmWorkOrderView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The loading modal is dealt with on the first show alone, while the cards are fitted on each
    // show.
    if (!std::exchange(shownOnce_, true)) {
        autoHideLoadingModal(this);
    }
    fitCards();
}

void EmWorkOrderView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitCards();
}

void EmWorkOrderView::fitCards() {
    // The page's width, not the viewport's: a scroll bar coming and going must not switch the layout.
    flow_->setAvailableWidth(width() - 2 * kViewMargin);
}

void EmWorkOrderView::build() {
    // Emptied first, because a row that is left out this time would otherwise keep its entry from
    // the build before.
    values_.clear();
    EmWorkOrderCardFlow::Cards cards;
    QWidget* details = detailsCard();
    QWidget* scheduling = schedulingCard();
    QWidget* resolution = resolutionCard();
    QWidget* procedure = procedureCard();
    // The same widgets are entered twice: in left, right and under for the wide layout, and in
    // oneColumn for the narrow one. A new card needs a place in both. The resolution card stands
    // below the details when wide, but after the scheduling card when narrow.
    cards.left << details;
    cards.right << scheduling;
    cards.oneColumn << details << scheduling;
    // resolutionCard and procedureCard return null when they have nothing to show, and a null must
    // not get into the lists.
    if (resolution) {
        cards.left << resolution;
        cards.oneColumn << resolution;
    }
    if (procedure) {
        cards.under << procedure;
        cards.oneColumn << procedure;
    }
    flow_->setCards(std::move(cards));
    fitCards();
}

// Wraps a value of whatever kind with its label. The label is the key in values_, so a second row
// with the same label would take over the entry of the first.
QWidget* EmWorkOrderView::_detailRow(const QString& label, QWidget* value, QWidget* parent) {
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("woDetailRow"));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(8);
    PlainLabel* name = viewText(label, AppFonts::font(Typeface::nunitoSans, 13, 600), row, true);
    name->setFixedWidth(kViewLabelWidth);
    // Aligned to the top, so the label stays beside the first line when a long value wraps.
    line->addWidget(name, 0, Qt::AlignTop);
    // The value may have been made with the card as its parent; from here on it belongs to the row
    // and is destroyed with it.
    value->setParent(row);
    line->addWidget(value, 1);
    values_.insert(label, value);
    return row;
}

// Callers may pass an empty text as it is; the dash is put in here.
QWidget* EmWorkOrderView::_detailText(const QString& label, const QString& text, QWidget* parent) {
    PlainLabel* value = viewText(text.isEmpty() ? kViewNone : text, AppFonts::font(Typeface::nunitoSans, 14), parent);
    value->setObjectName(QStringLiteral("woDetailValue"));
    return _detailRow(label, value, parent);
}

void EmWorkOrderView::addBlocks(QVBoxLayout* layout, const QList<EmPMSectionModel>& blocks, int spacing,
                                QWidget* parent) {
    // No box is made for an empty list, as even an empty one would add the layout's spacing to the
    // card.
    if (blocks.isEmpty()) {
        return;
    }
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("woBlocks"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    for (const EmPMSectionModel& block : blocks) {
        column->addWidget(new PmSectionRender(block, box));
    }
    layout->addWidget(box);
}

// Asked again in each build, and so not tied to the rights read in the constructor.
bool EmWorkOrderView::_canAssignAny() const {
    return emWorkOrderCanAssignAny();
}

bool EmWorkOrderView::_canAssignSelf() const {
    return emWorkOrderCanAssignSelf(_model.status);
}

QWidget* EmWorkOrderView::detailsCard() {
    auto* card = new EmTitledCard(EmGlyph::eventNote, QStringLiteral("Work Order Details"), {}, 10, this);
    card->setObjectName(QStringLiteral("woDetailsCard"));
    QVBoxLayout* body = card->body();
    auto* head = new QHBoxLayout;
    head->setSpacing(12);
    PlainLabel* number = viewText(_model.workOrderNumber, AppFonts::font(Typeface::barlowCondensed, 22, 700), card);
    number->setObjectName(QStringLiteral("woNumber"));
    head->addWidget(number, 1);
    head->addWidget(new EmWorkOrderViewBadge(_model.status, _statusColor(_model.status), card), 0, Qt::AlignVCenter);
    body->addLayout(head);
    body->addWidget(divider(card));
    body->addWidget(_detailText(QStringLiteral("Equipment ID"), QString::number(_model.equipmentId), card));
    // Location and Room lose their row when empty, while the rows for request type, priority and
    // people stay and show a dash.
    if (!_model.locationName.isEmpty()) {
        body->addWidget(_detailText(QStringLiteral("Location"), _model.locationName, card));
    }
    if (!_model.roomName.isEmpty()) {
        body->addWidget(_detailText(QStringLiteral("Room"), _model.roomName, card));
    }
    body->addWidget(_detailText(QStringLiteral("Request Type"), _model.requestTypeName, card));
    body->addWidget(_detailText(QStringLiteral("Priority"), _model.priorityName, card));
    body->addWidget(_detailText(QStringLiteral("Requested By"), _model.requestedBy, card));
    body->addWidget(_detailText(QStringLiteral("Assigned To"), _model.assignedTo, card));
    const bool canAssignSelf = _canAssignSelf();
    const bool canAssignAny = _canAssignAny();
    // The "Assigned Technicians" row takes one of three forms: the assign button for a user who
    // may assign, a dash when nobody is assigned, or a chip for each name. All three use
    // assignedToStaged, whereas "Assigned To" above shows the separate assignedTo text.
    if (canAssignAny || canAssignSelf) {
        assign_ = new EMAssignWorkOrderButton(
            _model.assignedToStaged, [this](const QStringList& names) { _doAssign(names); }, canAssignAny,
            canAssignSelf, card);
        body->addWidget(_detailRow(QStringLiteral("Assigned Technicians"), assign_, card));
    } else if (_model.assignedToStaged.isEmpty()) {
        body->addWidget(_detailText(QStringLiteral("Assigned Technicians"), QString(), card));
    } else {
        QList<QWidget*> chips;
        for (const QString& name : _model.assignedToStaged) {
            chips << nameChip(name, card);
        }
        auto* wrap = new EmChipWrap(chips, card);
        wrap->setObjectName(QStringLiteral("woTechnicianChips"));
        body->addWidget(_detailRow(QStringLiteral("Assigned Technicians"), wrap, card));
    }
    // The divider, caption, text and blocks of the issue go in together, so a work order without
    // an issue text ends its card with the technicians.
    if (!_model.issueDescription.isEmpty()) {
        body->addWidget(divider(card));
        PlainLabel* caption = viewText(QStringLiteral("Issue Description"),
                                       AppFonts::font(Typeface::nunitoSans, 12, 600), card, true);
        caption->setObjectName(QStringLiteral("woIssueCaption"));
        body->addWidget(caption);
        PlainLabel* issue = viewText(_model.issueDescription, AppFonts::font(Typeface::nunitoSans, 14), card);
        issue->setObjectName(QStringLiteral("woIssueText"));
        body->addWidget(issue);
        addBlocks(body, _model.issueDetailSections, 8, card);
    }
    return card;
}

QWidget* EmWorkOrderView::schedulingCard() {
    auto* card = new EmTitledCard(EmGlyph::clock, QStringLiteral("Scheduling & Cost"), {}, 10, this);
    card->setObjectName(QStringLiteral("woSchedulingCard"));
    QVBoxLayout* body = card->body();
    body->addWidget(_detailText(QStringLiteral("Scheduled Start"), _fmt(_model.scheduledStart), card));
    body->addWidget(_detailText(QStringLiteral("Actual Start"), _fmt(_model.actualStart), card));
    body->addWidget(_detailText(QStringLiteral("Actual End"), _fmt(_model.actualEnd), card));
    body->addWidget(
        _detailText(QStringLiteral("Estimated Cost"), QLatin1Char('$') + QString::number(_model.estimatedCost), card));
    const QString actualCost = emJsonText(_model.actualCost);
    // The cost is a JSON value, and null means that none was recorded. A recorded 0 is not null,
    // so it is shown with the dollar sign and not as a dash.
    body->addWidget(_detailText(QStringLiteral("Actual Cost"),
                                _model.actualCost.is_null() ? kViewNone : QLatin1Char('$') + actualCost, card));
    body->addWidget(
        _detailText(QStringLiteral("Downtime"), QString::number(_model.downtimeMinutes) + QStringLiteral(" min"), card));
    auto* followup = new QWidget(card);
    auto* line = new QHBoxLayout(followup);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(6);
    const bool yes = _model.requiresFollowup;
    line->addWidget(new EmGlyphIcon(yes ? EmGlyph::checklist : EmGlyph::clear, 18, [yes](const AppTheme& t) {
        return yes ? t.colors.primary : t.colors.outline;
    }, followup));
    PlainLabel* answer = viewText(yes ? QStringLiteral("Yes") : QStringLiteral("No"),
                                  AppFonts::font(Typeface::nunitoSans, 14), followup);
    line->addWidget(answer, 1);
    body->addWidget(_detailRow(QStringLiteral("Requires Follow-up"), followup, card));
    // Must follow _detailRow, which entered the whole box of icon and text under this label. The
    // entry is replaced by the text alone, so valueOf can return "Yes" or "No".
    values_.insert(QStringLiteral("Requires Follow-up"), answer);
    return card;
}

QWidget* EmWorkOrderView::resolutionCard() {
    // Tests for JSON null, not for empty text: an empty string counts as present and gets its row.
    const bool hasRootCause = !_model.rootCause.is_null();
    const bool hasCorrective = !_model.correctiveAction.is_null();
    // A root cause, a corrective action or blocks of either bring the card up. A closing person or
    // date alone does not, so those two rows appear only together with one of the others.
    if (!hasRootCause && !hasCorrective && _model.rootCauseSections.isEmpty() &&
        _model.correctiveActionSections.isEmpty()) {
        return nullptr;
    }
    auto* card = new EmTitledCard(EmGlyph::wrench, QStringLiteral("Resolution & Closure"), {}, 10, this);
    card->setObjectName(QStringLiteral("woResolutionCard"));
    QVBoxLayout* body = card->body();
    // Captures by reference, which holds because it is called only within this method. Text and
    // blocks are independent: with a null text the blocks still appear, without the labelled row.
    const auto part = [&](const QString& label, bool present, const ordered_json& text,
                          const QList<EmPMSectionModel>& blocks) {
        auto* box = new QWidget(card);
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        if (present) {
            column->addWidget(_detailText(label, emJsonText(text), box));
        }
        addBlocks(column, blocks, 8, box);
        body->addWidget(box);
    };
    part(QStringLiteral("Root Cause"), hasRootCause, _model.rootCause, _model.rootCauseSections);
    part(QStringLiteral("Corrective Action"), hasCorrective, _model.correctiveAction, _model.correctiveActionSections);
    body->addWidget(_detailText(QStringLiteral("Closed By"), emJsonText(_model.closedBy), card));
    body->addWidget(_detailText(QStringLiteral("Closed Date"), emJsonText(_model.closedDate), card));
    return card;
}

QWidget* EmWorkOrderView::procedureCard() {
    if (_model.sections.isEmpty()) {
        return nullptr;
    }
    auto* card = new EmTitledCard(EmGlyph::checklist, QStringLiteral("Maintenance Procedure"), {}, 10, this);
    card->setObjectName(QStringLiteral("woProcedureCard"));
    addBlocks(card->body(), _model.sections, 12, card);
    return card;
}

// A page opened without a return page falls back to the work-order list, so there is a target in
// either case.
PageDescriptor EmWorkOrderView::pageAfter() const {
    return returnPage_.isNull() ? PageDescriptor(PageKinds::EmWorkOrderMain) : returnPage_;
}

// The button's callback is a plain function and cannot await, so the task is started here and runs
// on its own.
void EmWorkOrderView::_doAssign(const QStringList& names) {
    spawn(assign(names));
}

// The names are taken by value because the coroutine goes on after its caller has returned; a
// reference could then point to a list that no longer exists.
QCoro::Task<> EmWorkOrderView::assign(QStringList names) {
    // A press during a running assignment or deletion ends here without a message.
    if (!busy_.tryBegin()) {
        co_return;
    }
    // Both are taken before the wait, during which the user may leave the page or the window may
    // close.
    QPointer<EmWorkOrderView> self(this);
    QPointer<RootWindow> root = RootWindow::of(this);
    // Only the names are set, so the copy keeps the other fields of the work order. _model itself
    // stays as it is until the update has succeeded.
    EMWorkOrderModel::Changes changes;
    changes.assignedToStaged = names;
    const EMWorkOrderModel copy = _model.copyWith(changes);
    const BaseResult result = co_await emUnderOverlay(
        root, QStringLiteral("Assigning..."), ProviderContainer::instance().read(workOrderUpdateProvider).update(copy));
    // This has to come before any use of a member. If the page is gone the outcome is not
    // reported, though the update has already been sent.
    if (!self) {
        co_return;
    }
    // Any status other than 1 is a failure. The old model and cards stay, so the page still shows
    // the names from before. The message is copied into the callback, which may run after this
    // coroutine and its result have ended.
    if (result.status != 1) {
        busy_.failed([this, message = result.message] { CCNotifiers(this).showErrorMessage(message); });
        co_return;
    }
    busy_.succeeded();
    // The model is replaced before build, which reads it. The list of names belongs to the
    // coroutine, so it can still be used for the message after the button that sent it has been
    // replaced.
    _model = copy;
    build();
    // The names "A" and "B" give "Assigned to A, B."; an empty list means the assignment was taken
    // back and has its own text.
    CCNotifiers(this).showSuccessMessage(names.isEmpty() ? QStringLiteral("Assignment cleared.")
                                                         : QStringLiteral("Assigned to ") +
                                                               names.join(QStringLiteral(", ")) + QLatin1Char('.'));
}

void EmWorkOrderView::_confirmDelete() {
    const QString question = QStringLiteral("Are you sure you want to delete \"") + _model.workOrderNumber +
                             QStringLiteral("\"? This cannot be undone.");
    // busy_ is handed over, so the deletion is held by the same guard as edit and assignment. The
    // work and the target page are passed as functions and are worked out when they are called,
    // not when the question is asked.
    spawn(emConfirmThenRemove(busy_, this,
                              {QStringLiteral("Delete Work Order"), question, [this] { return deleteWorkOrder(); },
                               QStringLiteral("Work order deleted."), [this] { return pageAfter(); }}));
}

// The window and the id are read before the wait, and nothing of the page is touched after it. The
// result goes back as it came; judging it is left to the caller.
QCoro::Task<BaseResult> EmWorkOrderView::deleteWorkOrder() {
    QPointer<RootWindow> root = RootWindow::of(this);
    co_return co_await emUnderOverlay(
        root, QStringLiteral("Deleting..."),
        ProviderContainer::instance().read(workOrderDeleteProvider).deleteWorkOrder(_model.id));
}

} // namespace qv
