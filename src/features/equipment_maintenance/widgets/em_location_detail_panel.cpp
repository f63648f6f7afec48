/*
 * Fills the detail panel of one location with its rooms, work orders and maintenance schedules,
 * each loading and failing on its own. A section watches a provider and renders by one shared
 * rule: error, spinner or rows. The section body is a stack of a permanent spinner page and one
 * replaceable content page, and a retry invalidates the watch so the state comes round again.
 * Rooms nest the same pattern, since each room with equipment gets a card with its own watch.
 * Section widgets must exist before their watches are rendered.
 */
#include "features/equipment_maintenance/widgets/em_location_detail_panel.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "core/utils/ccommon.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/providers/equipment_location.h"
#include "features/equipment_maintenance/providers/pm_schedule_by_location.h"
#include "features/equipment_maintenance/providers/rooms_by_location.h"
#include "features/equipment_maintenance/providers/top_equipment_by_room.h"
#include "features/equipment_maintenance/providers/work_order_by_location.h"
#include "features/equipment_maintenance/widgets/em_place_panel_parts.h"
#include "features/equipment_maintenance/widgets/em_place_posters.h"
#include "features/equipment_maintenance/widgets/em_work_order_status.h"
#include "features/equipment_maintenance/widgets/hover_poster.h"
#include "features/equipment_maintenance/widgets/section_widgets.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/elements/elided_label.h"
#include "widgets/elements/plain_label.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

namespace {

// Shared by the equipment rows and the row of other rooms, so posters have the same height in
// both.
constexpr qreal kPosterRowHeight = 226;

QWidget* listDivider() {
    auto* line = new QWidget;
    line->setObjectName(QStringLiteral("emListDivider"));
    line->setFixedHeight(1);
    // Needed for the palette's Window colour to be painted at all; a plain child widget otherwise
    // shows its parent's background.
    line->setAutoFillBackground(true);
    followThemeColor(line, QPalette::Window, [](const AppTheme& t) {
        // Takes the first colour the theme really defines: outlineVariant, then onSurface, and
        // grey when neither is valid.
        for (const QColor& c : {t.colors.outlineVariant, t.colors.onSurface}) {
            if (c.isValid()) {
                return c;
            }
        }
        return QColor(Qt::gray);
    });
    return line;
}

// The state of a family's value as a section shows it.
template <typename Notifier, typename Show>
void renderSection(EmSectionBody& body, const Notifier* notifier, Show show, std::function<void()> failed) {
    // With no notifier the body keeps the page it has.
    if (!notifier) {
        return;
    }
    const auto& state = notifier->state();
    // The order decides which page wins. An error is shown even if the state is also loading, and
    // a reload shows the spinner even if an older value is still there. Only a settled value
    // reaches show, so the callbacks need not test for one.
    if (state.hasError()) {
        failed();
    } else if (state.isLoading() || !state.hasValue()) {
        body.showLoading();
    } else {
        show(state.value());
    }
}

} // namespace

// The spinner page is added once and stays for the life of the section, while showContent swaps
// the other page.
EmSectionBody::EmSectionBody(QWidget* parent)
    : QStackedWidget(parent) {
    spinner_ = new QWidget(this);
    spinner_->setObjectName(QStringLiteral("emSectionSpinner"));
    auto* centre = new QHBoxLayout(spinner_);
    centre->setContentsMargins(0, 12, 0, 12);
    auto* spinner = new Spinner(AppTheme::current().colors.primary, 28);
    // The spinner keeps the colour it was given, so a theme change has to set it again.
    followTheme(spinner, [spinner] { spinner->setColor(AppTheme::current().colors.primary); });
    centre->addWidget(spinner, 0, Qt::AlignCenter);
    // The first page added to a stacked widget becomes the current one, so a new section starts
    // out loading.
    addWidget(spinner_);
    // Vertically the section may not grow past its size hint, so spare height in the panel does
    // not stretch it.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    // Pages differ in height; this makes the surrounding layout ask for the size again after a
    // switch.
    connect(this, &QStackedWidget::currentChanged, this, [this] { updateGeometry(); });
}

void EmSectionBody::keepFocusInPlace() {
    // A focused child hidden with its page would hand focus on, and the scroll area would follow it
    // away from the section; the section itself holds it while it reloads.
    QWidget* focused = QApplication::focusWidget();
    // Acts only when the focus is inside the page about to go. Focus elsewhere in the window is
    // left alone.
    if (focused && currentWidget() && currentWidget()->isAncestorOf(focused)) {
        setFocus(Qt::OtherFocusReason);
    }
}

// The old content stays in the stack behind the spinner. content_ can therefore be set while
// loading, and readers of the content have to test isLoadingShown as well.
void EmSectionBody::showLoading() {
    keepFocusInPlace();
    setCurrentWidget(spinner_);
}

// Takes ownership of the page through the stack and must get a new widget each time: passing the
// current page again would schedule it for deletion while it is shown.
void EmSectionBody::showContent(QWidget* content) {
    // Has to come before the old page is removed, while the focused child can still be found in
    // it.
    keepFocusInPlace();
    if (content_) {
        removeWidget(content_);
        // removeWidget only takes the page out of the stack, so it is deleted here. The deletion
        // waits for the event loop because the call may come from a button on that very page, such
        // as the retry of an error.
        content_->deleteLater();
    }
    content_ = content;
    addWidget(content_);
    setCurrentWidget(content_);
}

bool EmSectionBody::isLoadingShown() const {
    return currentWidget() == spinner_;
}

// Looks for an empty or error message as the page itself or directly inside a SectionPanel.
// Messages deeper in a page are not found, and a page of rows or a loading section gives an empty
// string.
QString EmSectionBody::messageText() const {
    if (!content_ || isLoadingShown()) {
        return {};
    }
    if (const auto* empty = qobject_cast<const InlineEmpty*>(content_)) {
        return empty->message();
    }
    if (const auto* error = qobject_cast<const InlineError*>(content_)) {
        return error->message();
    }
    if (const auto* panel = qobject_cast<const SectionPanel*>(content_)) {
        if (const auto* empty = qobject_cast<const InlineEmpty*>(panel->child())) {
            return empty->message();
        }
        if (const auto* error = qobject_cast<const InlineError*>(panel->child())) {
            return error->message();
        }
    }
    return {};
}

EmPanelListSection::EmPanelListSection(QString emptyText, QString failureText, QWidget* parent)
    : EmSectionBody(parent)
    , emptyText_(std::move(emptyText))
    , failureText_(std::move(failureText)) {}

// onTap gets the position in rows. An empty list shows the section's empty text and never calls
// it.
void EmPanelListSection::showRows(const QList<Row>& rows, std::function<void(int)> onTap) {
    if (rows.isEmpty()) {
        showEmptyText();
        return;
    }
    auto* list = new QWidget;
    list->setObjectName(QStringLiteral("emPanelListRows"));
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Rows past kMaxRows are left out from the end, so the position on screen is still the
    // position in the caller's list.
    const int shown = std::min<int>(int(rows.size()), kMaxRows);
    for (int i = 0; i < shown; ++i) {
        // Dividers stand between rows only: three rows get two.
        if (i > 0) {
            column->addWidget(listDivider());
        }
        const Row& row = rows.at(i);
        // Each row holds its own copy of the callback with its index, so the caller's function
        // object need not live on.
        column->addWidget(new ListRow(row.title, row.subtitle, row.accent, [onTap, i] { onTap(i); }));
    }
    showContent(new SectionPanel(list));
}

void EmPanelListSection::showEmptyText() {
    showContent(new SectionPanel(new InlineEmpty(emptyText_)));
}

void EmPanelListSection::showFailure(std::function<void()> retry) {
    showContent(new SectionPanel(new InlineError(failureText_, std::move(retry))));
}

// While the spinner is up the earlier rows still exist behind it, but they are not reported.
QList<ListRow*> EmPanelListSection::rows() const {
    return content() && !isLoadingShown() ? content()->findChildren<ListRow*>() : QList<ListRow*>();
}

int EmPanelListSection::dividerCount() const {
    return content() && !isLoadingShown()
               ? int(content()->findChildren<QWidget*>(QStringLiteral("emListDivider")).size())
               : 0;
}

// The opener is kept as a plain pointer and not owned, so it must live as long as the card and its
// buttons can be used.
EmRoomEquipmentCard::EmRoomEquipmentCard(EmRoomModel room, PageDescriptor returnPage, EmRecordOpener* opener,
                                         QWidget* parent)
    : QWidget(parent)
    , room_(std::move(room))
    , returnPage_(std::move(returnPage))
    , opener_(opener) {
    setObjectName(QStringLiteral("emRoomEquipmentCard"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("emRoomCardBar"));
    bar->setFixedSize(4, 30);
    bar->setAutoFillBackground(true);
    followThemeColor(bar, QPalette::Window, [](const AppTheme& t) { return t.colors.primary; });
    header->addWidget(bar, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto* title = new ElidedLabel(room_.name);
    title->setObjectName(QStringLiteral("emRoomCardTitle"));
    title->setFont(AppFonts::font(Typeface::barlowCondensed, 16, 700));
    followThemeColor(title, QPalette::WindowText, [](const AppTheme& t) { return t.colors.onSurface; });
    auto* count = new PlainLabel(QString::number(room_.countEquipment) + QStringLiteral(" equipment"));
    count->setObjectName(QStringLiteral("emRoomCardCount"));
    count->setFont(AppFonts::font(Typeface::nunitoSans, 12));
    followThemeColor(count, QPalette::WindowText,
                     [](const AppTheme& t) { return t.colors.onSurfaceVariant; });
    texts->addWidget(title);
    texts->addWidget(count);
    header->addLayout(texts, 1);
    viewAll_ = new QPushButton(QStringLiteral("View All"));
    viewAll_->setObjectName(QStringLiteral("emRoomCardViewAll"));
    viewAll_->setCursor(Qt::PointingHandCursor);
    viewAll_->setFont(AppFonts::font(Typeface::nunitoSans, 13, 700));
    followThemeStyleSheet(viewAll_, [](const AppTheme& t) {
        return QStringLiteral(
                   "QPushButton { background: transparent; color: %1; border: none; padding: 6px 10px; }")
            .arg(t.colors.primary.name());
    });
    // The room's id and the return page are read from the card at the click, so the signal needs
    // no copies of them.
    connect(viewAll_, &QPushButton::clicked, this, [this] { opener_->openRoom(room_.id, returnPage_); });
    header->addWidget(viewAll_, 0, Qt::AlignVCenter);
    column->addLayout(header);
    body_ = new EmSectionBody;
    column->addWidget(body_);
    // The watch is made after body_, because its callback renders into it.
    watch_ = Watch<TopEquipmentByRoom>(ProviderContainer::instance(), topEquipmentByRoomProvider(room_.id),
                                       this, [this] { render(); });
    // Shows the state the provider has already, without waiting for a change: cached equipment
    // appears at once, otherwise the spinner stays.
    render();
}

QString EmRoomEquipmentCard::titleText() const {
    // Relies on the object name given in the constructor. The result of findChild is not tested,
    // so the name must be changed in both places; countText depends on its own label in the same
    // way.
    return findChild<ElidedLabel*>(QStringLiteral("emRoomCardTitle"))->text();
}

QString EmRoomEquipmentCard::countText() const {
    return findChild<PlainLabel*>(QStringLiteral("emRoomCardCount"))->text();
}

HoverScrollRow* EmRoomEquipmentCard::posterRow() const {
    // The cast gives null when the content is a message instead of a row of posters.
    return qobject_cast<HoverScrollRow*>(body_->content());
}

void EmRoomEquipmentCard::render() {
    renderSection(
        *body_, watch_.get(),
        [this](const QList<EmEquipmentModel>& rows) {
            equipment_ = rows;
            // A room is given a card for its equipment count, but the list is loaded separately
            // and can still turn out empty.
            if (rows.isEmpty()) {
                body_->showContent(new InlineEmpty(QStringLiteral("No equipment in this room")));
                return;
            }
            QPointer<EmRoomEquipmentCard> self(this);
            body_->showContent(new HoverScrollRow(
                int(rows.size()),
                [self, rows](int i) {
                    // The id is copied into the click handler, which then needs neither the list
                    // nor the index.
                    return emEquipmentPosterData(rows.at(i), [self, id = rows.at(i).id] {
                        // A poster's handler can be called after the card is gone; the guarded
                        // pointer turns that into no action.
                        if (self) {
                            self->opener_->openEquipment(id, self->returnPage_);
                        }
                    });
                },
                nullptr, kPosterRowHeight));
        },
        [this] {
            body_->showContent(
                new InlineError(QStringLiteral("Failed to load equipment"), [this] { watch_.invalidate(); }));
        });
}

EmLocationRoomsSection::EmLocationRoomsSection(qint64 locationId, PageDescriptor returnPage,
                                               EmRecordOpener* opener, QWidget* parent)
    : EmSectionBody(parent)
    , returnPage_(std::move(returnPage))
    , opener_(opener) {
    setObjectName(QStringLiteral("emLocationRoomsSection"));
    // The location id is needed only to choose the provider and is not stored.
    watch_ = Watch<RoomsByLocation>(ProviderContainer::instance(), roomsByLocationProvider(locationId), this,
                                    [this] { render(); });
    render();
}

// Searches the whole content page, which is rebuilt at each render, so the returned pointers are
// good only until the next one.
QList<EmRoomEquipmentCard*> EmLocationRoomsSection::equipmentCards() const {
    return content() && !isLoadingShown() ? content()->findChildren<EmRoomEquipmentCard*>()
                                          : QList<EmRoomEquipmentCard*>();
}

// Null while loading and also when no room without equipment exists, as the row is then not built.
HoverScrollRow* EmLocationRoomsSection::otherRoomsRow() const {
    return content() && !isLoadingShown()
               ? content()->findChild<HoverScrollRow*>(QStringLiteral("emOtherRoomsRow"))
               : nullptr;
}

bool EmLocationRoomsSection::hasOtherRoomsHeader() const {
    return content() && !isLoadingShown() &&
           content()->findChild<SectionHeader*>(QStringLiteral("emOtherRoomsHeader"));
}

// Sorts the rooms into two groups in the order they came. Counts of 4, 0 and 2 give two cards and
// one poster under "Other Rooms"; if all are 0, the message stands above the posters; an empty
// list leaves the message alone.
void EmLocationRoomsSection::render() {
    renderSection(
        *this, watch_.get(),
        [this](const QList<EmRoomModel>& rows) {
            rooms_ = rows;
            auto* box = new QWidget;
            box->setObjectName(QStringLiteral("emLocationRooms"));
            auto* column = new QVBoxLayout(box);
            column->setContentsMargins(0, 0, 0, 0);
            column->setSpacing(0);
            QList<EmRoomModel> others;
            bool anyWithEquipment = false;
            for (const EmRoomModel& room : rows) {
                if (room.countEquipment > 0) {
                    anyWithEquipment = true;
                    // Every card starts a watch on its own room, so a location with ten equipped
                    // rooms follows ten equipment lists. A new render makes new cards and with
                    // them new watches.
                    column->addWidget(new EmRoomEquipmentCard(room, returnPage_, opener_));
                    column->addSpacing(20);
                } else {
                    others << room;
                }
            }
            if (!anyWithEquipment) {
                column->addWidget(
                    new InlineEmpty(QStringLiteral("No rooms with equipment at this location")));
            }
            if (!others.isEmpty()) {
                auto* header = new SectionHeader(QStringLiteral("Other Rooms"), EmGlyph::grid);
                header->setObjectName(QStringLiteral("emOtherRoomsHeader"));
                column->addWidget(header);
                column->addSpacing(10);
                // Guards the poster handlers as in the equipment card, since they reach the opener
                // and the return page through the section.
                QPointer<EmLocationRoomsSection> self(this);
                auto* row = new HoverScrollRow(
                    int(others.size()),
                    [self, others](int i) {
                        return emRoomPosterData(others.at(i), [self, id = others.at(i).id] {
                            if (self) {
                                self->opener_->openRoom(id, self->returnPage_);
                            }
                        });
                    },
                    nullptr, kPosterRowHeight);
                row->setObjectName(QStringLiteral("emOtherRoomsRow"));
                column->addWidget(row);
            }
            // The page is filled completely before it is shown, so the stack changes once per
            // render.
            showContent(box);
        },
        [this] {
            showContent(
                new InlineError(QStringLiteral("Failed to load rooms"), [this] { watch_.invalidate(); }));
        });
}

// The base class gets the menu code, the texts and the page kind; build is called in the body
// because it reads location_, which is set only after the base. The callbacks capture the panel
// itself, so they must not be used after it is gone.
EmLocationDetailPanel::EmLocationDetailPanel(EmLocationModel location, PageDescriptor returnPage,
                                             std::function<void()> onClose, bool embedded, QWidget* parent)
    : EmPlaceDetailPanel({QStringLiteral("EQM_EM_LOCATION_MANAGE"), QStringLiteral("Location Details"),
                          QStringLiteral("Delete Location"), QStringLiteral("Location deleted."),
                          PageKinds::EmLocationManage},
                         std::move(returnPage), std::move(onClose), parent)
    , location_(std::move(location)) {
    setObjectName(QStringLiteral("emLocationDetailPanel"));
    build(
        embedded, location_.name, EmAssetValues{0, QString(), location_.id, location_.name, 0, QString()},
        [this] { return emLocationEditPage(returnOrList(), location_); },
        location_.imageList.value_or(QList<EMImageModel>()),
        {
            {QStringLiteral("Name"), location_.name},
            {QStringLiteral("Code"), location_.code},
            {QStringLiteral("Description"), location_.description},
            {QStringLiteral("Created By"), location_.createdBy},
            {QStringLiteral("Date Created"),
             location_.createdDate.date().toString(QStringLiteral("yyyy-MM-dd"))},
        },
        [this](QVBoxLayout* column) { addSections(column); });
}

// Creates the three sections first and then the two watches of this panel, since rendering writes
// into workOrders_ and schedules_ at once. The rooms section brings its own watch.
void EmLocationDetailPanel::addSections(QVBoxLayout* column) {
    // Gives each section the same frame: a gap of 24, the header, a gap of 10 and the body, added
    // to the column in the order of the calls.
    const auto section = [column](const QString& title, EmGlyph glyph, QWidget* body) {
        column->addSpacing(24);
        column->addWidget(new SectionHeader(title, glyph));
        column->addSpacing(10);
        column->addWidget(body);
    };
    rooms_ = new EmLocationRoomsSection(location_.id, returnPage(), opener());
    section(QStringLiteral("Rooms"), EmGlyph::room, rooms_);
    workOrders_ = new EmPanelListSection(QStringLiteral("No work orders for this location"),
                                         QStringLiteral("Failed to load work orders"));
    workOrders_->setObjectName(QStringLiteral("emLocationWorkOrders"));
    section(QStringLiteral("Work Orders"), EmGlyph::wrench, workOrders_);
    schedules_ = new EmPanelListSection(QStringLiteral("No PM schedules for this location"),
                                        QStringLiteral("Failed to load PM schedules"));
    schedules_->setObjectName(QStringLiteral("emLocationSchedules"));
    section(QStringLiteral("Preventive Maintenance"), EmGlyph::eventRepeat, schedules_);

    workOrderWatch_ =
        Watch<WorkOrderByLocation>(ProviderContainer::instance(), workOrderByLocationProvider(location_.id),
                                   this, [this] { renderWorkOrders(); });
    // The first rendering is done by hand, so a list already loaded is shown without waiting for a
    // change.
    renderWorkOrders();
    scheduleWatch_ =
        Watch<PmScheduleByLocation>(ProviderContainer::instance(), pmScheduleByLocationProvider(location_.id),
                                    this, [this] { renderSchedules(); });
    renderSchedules();
}

// Keeps the shown models next to the rows made from them, because the list section knows only
// texts, colours and positions.
void EmLocationDetailPanel::renderWorkOrders() {
    renderSection(
        *workOrders_, workOrderWatch_.get(),
        [this](const QList<EMWorkOrderModel>& rows) {
            // Cut to the limit the section itself applies, so model and row counts agree and every
            // tapped index is valid in workOrderRows_.
            workOrderRows_ = rows.mid(0, EmPanelListSection::kMaxRows);
            QList<EmPanelListSection::Row> shown;
            for (const EMWorkOrderModel& w : workOrderRows_) {
                shown << EmPanelListSection::Row{w.workOrderNumber,
                                                 w.priorityName + QStringLiteral(" · ") + w.assignedTo,
                                                 emWorkOrderStatusColor(w.status)};
            }
            workOrders_->showRows(shown, [this](int i) {
                // moveToWidget gives a task that a click handler cannot await, so spawn runs it on
                // its own. The model is read at the tap; rows and workOrderRows_ are replaced in
                // the same render, so the index fits.
                spawn(selectedAppDrawerMenu().moveToWidget(
                    emWorkOrderViewPage(returnPage(), workOrderRows_.at(i))));
            });
        },
        [this] { workOrders_->showFailure([this] { workOrderWatch_.invalidate(); }); });
}

// Follows the same steps as renderWorkOrders, with scheduleRows_ in place of workOrderRows_.
void EmLocationDetailPanel::renderSchedules() {
    renderSection(
        *schedules_, scheduleWatch_.get(),
        [this](const QList<EmPMScheduleModel>& rows) {
            scheduleRows_ = rows.mid(0, EmPanelListSection::kMaxRows);
            QList<EmPanelListSection::Row> shown;
            // Schedules have no colour by status: all rows of one render share the primary colour.
            const QColor primary = AppTheme::current().colors.primary;
            for (const EmPMScheduleModel& s : scheduleRows_) {
                // A schedule without a title gets a general one, so its row still has a first line
                // to read.
                shown << EmPanelListSection::Row{s.title.isEmpty() ? QStringLiteral("PM Schedule") : s.title,
                                                 s.recurrenceType + QStringLiteral(" · ") + s.priority,
                                                 primary};
            }
            schedules_->showRows(shown, [this](int i) {
                // The schedule view takes the model first and the return page second, the reverse
                // of the work order view.
                spawn(selectedAppDrawerMenu().moveToWidget(
                    emPMScheduleViewPage(scheduleRows_.at(i), returnPage())));
            });
        },
        [this] { schedules_->showFailure([this] { scheduleWatch_.invalidate(); }); });
}

QCoro::Task<BaseResult> EmLocationDetailPanel::sendDelete() {
    // Copied into the coroutine, so the request does not depend on the panel's members once it is
    // under way.
    const qint64 id = location_.id;
    // Holding the notifier keeps it alive while the reply is awaited.
    auto holder =
        std::make_shared<Watch<EquipmentLocation>>(ProviderContainer::instance(), equipmentLocationProvider);
    // The first star opens the shared pointer, the second the watch, which gives the notifier. The
    // result is returned as it is, without any message or navigation here.
    co_return co_await (**holder).deleteLocation(id);
}

} // namespace qv
