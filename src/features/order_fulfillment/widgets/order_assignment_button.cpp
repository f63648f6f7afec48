/*
 * Draws the button that starts an assignment and runs the chain behind it: a click fetches the
 * users, openDialog() shows them as cards, a card's button asks for confirmation, and assign()
 * sends the choice and reloads the order. The button's look is not set by that chain but comes
 * back through the order view provider, whose change calls render(). Each network call suspends a
 * coroutine, so widgets are held in QPointers and tested again after the wait. The loading overlay
 * belongs to the root window and outlasts the button.
 */
#include "features/order_fulfillment/widgets/order_assignment_button.h"

#include "core/async/spawn.h"
#include "core/json/json.h"
#include "core/state/provider_container.h"
#include "core/time/date_time.h"
#include "core/utils/ccommon.h"
#include "features/auth/data/login_auth_service.h"
#include "features/orders/data/order_fulfillment_service.h"
#include "features/orders/model/r_u_k_order_enum.h"
#include "features/orders/providers/ruk_order_view.h"
#include "features/orders/widgets/order_colors.h"
#include "features/orders/widgets/order_glyphs.h"
#include "widgets/elements/plain_label.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/common_dialogs.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/notices/modal_popup.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"
#include "widgets/theme/theme_kind.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

namespace {

// The card's icon and name keep these fixed colours, while its buttons take theirs from the theme.
const QColor kIconColor = QColor::fromRgba(0xFF44474A);
const QColor kTextColor = QColor::fromRgba(0xFF1A1C1E);
constexpr int kWideWindow = 800;
constexpr int kWideList = 740;
constexpr int kNarrowList = 360;
constexpr int kNarrowWindow = 400;
// The list takes this share of the window's height: 540 in a window 900 high.
constexpr double kListHeightShare = 0.6;
// The dialog card's padding at both sides, and a little window edge beside it.
constexpr int kDialogChrome = 2 * 24 + 2 * 4;

const QString kLoading = QStringLiteral("Loading...");

// Built outside the coroutines: g++ 12 cannot keep a braced JSON literal in a coroutine frame.
QString usersParameters() {
    ordered_json params;
    params["MenuCode"] = "ORF_ORDER_FULLFILLMENT";
    return json::writeCompactText(params);
}

// The value sent as "EmployeeID" is the chosen user's ID, not the EmployeeID field of the model.
// assign() passes it that way, and the "(me)" card compares the same ID with the order's assignee.
QString assignParameters(qint64 orderId, qint64 userId) {
    ordered_json params;
    params["UpdateType"] = "Assign";
    params["OrderID"] = orderId;
    params["EmployeeID"] = userId;
    return json::writeCompactText(params);
}

QString reloadParameters(qint64 orderId) {
    ordered_json params;
    params["ID"] = orderId;
    return json::writeCompactText(params);
}

QString fullName(const QString& first, const QString& last) {
    return first + QLatin1Char(' ') + last;
}

// False once the list is destroyed, when no popup holds it, or when its popup has finished.
// assign() asks again after each wait, because the user can close the dialog meanwhile.
bool isOpen(const QPointer<QWidget>& dialog) {
    const ModalPopup* popup = dialog ? ModalPopup::of(dialog) : nullptr;
    return popup && !popup->isFinished();
}

void dismissLoading(const QPointer<RootWindow>& root) {
    if (root) {
        root->loading().dismiss();
    }
}

// The style sheet is built from the theme by a function, so the colours can be worked out anew
// when the theme changes.
QPushButton* cardButton(const QString& text, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QStringLiteral("assignCardButton"));
    button->setCursor(Qt::PointingHandCursor);
    followThemeStyleSheet(button, [](const AppTheme& t) {
        return QStringLiteral("QPushButton { background: transparent; color: %1; padding: 0 10px; min-height: 32px; }"
                              "QPushButton:hover { background: %2; }")
            .arg(t.colors.primary.name(), t.colors.surfaceContainerHighest.name());
    });
    return button;
}

} // namespace

AssignUserList::AssignUserList(QWidget* window, const UserInfoModel& me, qint64 assigneeId,
                               QList<MobileUserModel> users, QWidget* parent)
    : QWidget(parent)
    , window_(window)
    , me_(me)
    , assigneeId_(assigneeId)
    , users_(std::move(users)) {
    setObjectName(QStringLiteral("assignUserList"));
    // The signed-in user has the "(me)" card; the list names them once.
    if (me_.ID != 0) {
        // Compared by ID, so the names need not match. With an ID of 0 the list stays as it was
        // given.
        users_.removeIf([this](const MobileUserModel& user) { return user.ID == me_.ID; });
    }
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("assignUserScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    cards_ = new QWidget(scroll);
    cards_->setObjectName(QStringLiteral("assignUserCards"));
    column_ = new QVBoxLayout(cards_);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(8);
    scroll->setWidget(cards_);
    outer->addWidget(scroll);
    if (window_) {
        window_->installEventFilter(this);
    }
    rebuild();
}

// EmployeeID arrives as text; blank or non-numeric text becomes 0. The assignment itself needs the
// ID, and the names serve the card, the question and the success message.
MobileUserModel AssignUserList::userFrom(const UserInfoModel& me) {
    MobileUserModel user;
    user.ID = me.ID;
    user.EmployeeID = me.EmployeeID.trimmed().toLongLong();
    user.FirstName = me.FirstName;
    user.LastName = me.LastName;
    user.CreatedDate = DateTime::now();
    user.IsEnabled = true;
    return user;
}

void AssignUserList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Installed again, so it runs before the dialog's own filter lays the card out for the new size.
    if (window_) {
        // Qt runs the filter installed last first, and installing one that is already there moves
        // it to the front instead of adding it twice.
        window_->installEventFilter(this);
    }
}

// Qt has already given the window its new geometry when the resize event arrives, so rebuild() can
// read size() here. The event is passed on, not consumed, so the window and its other filters
// still get it.
bool AssignUserList::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize) {
        rebuild();
    }
    return QWidget::eventFilter(watched, event);
}

// Sets the size on each call but builds the cards anew only when the narrow layout switches on or
// off, so dragging the window's edge does not recreate them at each step.
void AssignUserList::rebuild() {
    const QSize window = window_ ? window_->size() : QSize(kWideWindow, kWideWindow);
    // Narrower than asked only where the window cannot hold the dialog's card around the list.
    const int wanted = window.width() >= kWideWindow ? kWideList : kNarrowList;
    // The chrome is 56, so a window of 800 leaves 744 and the full 740 fits. A window of 400
    // leaves 344, less than the 360 wanted, and the list becomes 344 wide.
    setFixedSize(std::min(wanted, window.width() - kDialogChrome),
                 static_cast<int>(window.height() * kListHeightShare));
    const bool narrow = window.width() <= kNarrowWindow;
    // builtNarrow_ starts at -1, which equals neither 0 nor 1, so the first call gets past this
    // test and builds the cards.
    if (static_cast<int>(narrow) == builtNarrow_) {
        return;
    }
    builtNarrow_ = narrow;
    // takeAt() hands over the layout item but not its widget, so both are deleted. The stretch at
    // the end has no widget, and deleting null does nothing.
    while (QLayoutItem* item = column_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    column_->addWidget(card(userFrom(me_), true, narrow));
    for (const MobileUserModel& user : users_) {
        column_->addWidget(card(user, false, narrow));
    }
    // Takes up the spare height, so a few cards stay at the top at their own height.
    column_->addStretch(1);
}

// The card is a child of cards_, and the caller puts it in the column. Both layouts use the same
// name and action widgets; narrow decides whether they stand side by side or stacked.
QWidget* AssignUserList::card(const MobileUserModel& user, bool isMe, bool narrow) {
    auto* card = new QFrame(cards_);
    card->setObjectName(isMe ? QStringLiteral("assignMeCard") : QStringLiteral("assignUserCard"));
    setThemeKind(card, ThemeKind::card);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 10, 12, 10);
    row->setSpacing(12);
    auto* icon = new QLabel(card);
    icon->setPixmap(orderGlyphPixmap(OrderGlyph::person, 24, kIconColor, devicePixelRatioF()));
    row->addWidget(icon, 0, Qt::AlignTop);

    auto* name = new PlainLabel(fullName(user.FirstName, user.LastName) + (isMe ? QStringLiteral(" (me)") : QString()),
                                card);
    name->setObjectName(QStringLiteral("assignCardName"));
    name->setWordWrap(true);
    name->setFont(AppTheme::current().text.bodyLarge.font);
    name->setStyleSheet(QStringLiteral("color: %1;").arg(kTextColor.name()));

    QWidget* action = nullptr;
    // Just the signed-in user's card can show "Assigned" in place of its button. Another user's
    // card keeps "Assign" even if the order is theirs.
    if (isMe && me_.ID == assigneeId_) {
        auto* assigned = new PlainLabel(QStringLiteral("Assigned"), card);
        assigned->setObjectName(QStringLiteral("assignCardAssigned"));
        assigned->setFont(AppFonts::font(Typeface::nunitoSans, 12));
        assigned->setStyleSheet(QStringLiteral("color: %1;").arg(order_colors::blueGrey.name()));
        action = assigned;
    } else {
        auto* button = cardButton(isMe ? QStringLiteral("Assign to Me") : QStringLiteral("Assign"), card);
        // The user is captured by value: for the "(me)" card the argument is a temporary that is
        // gone before any click. choose_ is read at the click, so the handler can be set after the
        // cards are built.
        connect(button, &QPushButton::clicked, this, [this, user] {
            if (choose_) {
                choose_(user);
            }
        });
        action = button;
    }
    if (narrow) {
        auto* stack = new QVBoxLayout;
        stack->setSpacing(4);
        stack->addWidget(name);
        stack->addWidget(action, 0, Qt::AlignLeft);
        row->addLayout(stack, 1);
    } else {
        row->addWidget(name, 1);
        row->addWidget(action, 0, Qt::AlignVCenter);
    }
    return card;
}

OrderAssignmentButton::OrderAssignmentButton(RukOrderModel order,
                                             std::function<void(const MobileUserModel&)> onAssigned,
                                             QWidget* parent)
    : QWidget(parent)
    , order_(std::move(order))
    , onAssigned_(std::move(onAssigned))
    , button_(new QPushButton(this)) {
    setObjectName(QStringLiteral("orderAssignmentButton"));
    button_->setObjectName(QStringLiteral("assignUserButton"));
    setThemeKind(button_, ThemeKind::elevatedButton);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(button_);
    row->addStretch(1);
    connect(button_, &QPushButton::clicked, this, [this] { spawn(loadUsers()); });
    // Select picks these three fields out of the held order and compares them with Assignment's
    // operator==, so a change elsewhere in the order causes no redraw.
    assignment_ = Select<Assignment>(
        ProviderContainer::instance(), rukOrderViewProvider, this,
        [](const RukOrderView& view) {
            const RukOrderModel& o = view.order();
            return Assignment{o.assignedTo, o.assignedToName, o.orderStatus};
        },
        [this](const Assignment& a) { render(a); });
    // Draws the value held at construction; the callback above serves later changes.
    render(assignment_.value());
}

// The assignee is held as text. " 42 " gives 42, while blank or non-numeric text gives 0, which
// render() treats as unassigned.
qint64 OrderAssignmentButton::assigneeIdOf(const Assignment& assignment) {
    return assignment.assignedTo.trimmed().toLongLong();
}

void OrderAssignmentButton::render(const Assignment& assignment) {
    const qint64 assignee = assigneeIdOf(assignment);
    const bool shipped = assignment.orderStatus == RukOrderStatusType(RukOrderStatusType::shipped).id();
    button_->setText(assignee == 0 ? QStringLiteral("Assign User") : QStringLiteral("re-assign"));
    // Hidden just when the order is both assigned and shipped. An unassigned order keeps its
    // button whatever its status.
    button_->setVisible(assignee == 0 || !shipped);
}

QCoro::Task<> OrderAssignmentButton::loadUsers() {
    QPointer<OrderAssignmentButton> self(this);
    QPointer<RootWindow> root = RootWindow::of(this);
    // Read before the first wait, so the dialog goes by the assignee held at the click.
    const qint64 assigneeId = assigneeIdOf(assignment_.value());
    if (root) {
        root->loading().show(kLoading);
    }
    QList<MobileUserModel> users;
    try {
        LoginAuthService service;
        const ApiResult reply = co_await service.assignedUsersSelect(usersParameters());
        // With another status the list stays empty, and the dialog still opens with the "(me)"
        // card alone. Anything thrown while asking for or reading the reply ends in the handler
        // below instead.
        if (reply.bresp.status == 1) {
            users = MobileUserModel::fromJsonList(json::parse(reply.apiResponse));
        }
    } catch (...) {
        dismissLoading(root);
        if (self) {
            CCNotifiers(self).showErrorMessage(kErrorMessage);
        }
        co_return;
    }
    dismissLoading(root);
    if (self) {
        co_await self->openDialog(std::move(users), assigneeId);
    }
}

QCoro::Task<> OrderAssignmentButton::openDialog(QList<MobileUserModel> users, qint64 assigneeId) {
    QPointer<OrderAssignmentButton> self(this);
    // This wait can outlast the button or the window, so both are tested below before a member
    // such as order_ is read.
    const UserInfoModel me = (co_await CCommon::getUserInfo()).value_or(UserInfoModel::empty());
    QPointer<RootWindow> root = self ? RootWindow::of(self) : nullptr;
    if (!self || !root) {
        co_return;
    }
    auto* list = new AssignUserList(root, me, assigneeId, std::move(users));
    // The chosen user is confirmed, then assigned while the dialog stays open.
    list->setOnChoose([self, dialog = QPointer<QWidget>(list), root, orderId = order_.id,
                       onAssigned = onAssigned_](const MobileUserModel& user) {
        confirm(
            dialog, QStringLiteral("Assign User"),
            QStringLiteral("Assign ") + fullName(user.FirstName, user.LastName) + QLatin1Char('?'),
            [self, dialog, root, orderId, onAssigned, user] {
                // Runs when the question is confirmed, maybe after the button is gone. That is why
                // assign() is static and gets copies and QPointers instead of using this.
                spawn(assign(self, dialog, root, orderId, user, onAssigned));
            },
            QStringLiteral("Ok"));
    });
    DialogOptions spec;
    spec.title = QStringLiteral("Select a user to assign");
    spec.content = list;
    spec.actions = {DialogAction{QStringLiteral("Close"), {}}};
    co_await root->dialogs().showDialog(std::move(spec));
}

// The parameters are taken by value because a coroutine keeps them in its frame, where a reference
// could dangle after the first wait. Each co_return comes after dismissLoading(), or the overlay
// would stay up.
QCoro::Task<> OrderAssignmentButton::assign(QPointer<OrderAssignmentButton> self, QPointer<QWidget> dialog,
                                            QPointer<RootWindow> root, qint64 orderId, MobileUserModel user,
                                            std::function<void(const MobileUserModel&)> onAssigned) {
    if (root) {
        root->loading().show(kLoading);
    }
    ApiResult reply = ApiResult::empty();
    try {
        OrderFulfillmentService service;
        reply = co_await service.orderUpdate(assignParameters(orderId, user.ID));
    } catch (...) {
        dismissLoading(root);
        if (isOpen(dialog)) {
            CCNotifiers(dialog).showErrorMessage(kErrorMessage);
        }
        co_return;
    }
    if (!isOpen(dialog) || reply.bresp.status != 1) {
        dismissLoading(root);
        co_return;
    }
    // A failed reload changes nothing here: the assignment itself was recorded.
    co_await ProviderContainer::instance().read(rukOrderViewProvider).loadOrder(reloadParameters(orderId));
    dismissLoading(root);
    if (self && onAssigned) {
        // Called after the reload, and dropped when the button is gone.
        onAssigned(user);
    }
    if (isOpen(dialog)) {
        // Finishing the popup also ends the wait on showDialog() in openDialog(). It is tested
        // again because the reload gave the user time to close it.
        ModalPopup::of(dialog)->finish(std::nullopt);
    }
    if (root) {
        // Shown on the root window, since the dialog has just been closed.
        CCNotifiers(root).showSuccessMessage(QStringLiteral("Order successfully assigned to ") +
                                             fullName(user.FirstName, user.LastName));
    }
}

} // namespace qv
