/*
 * Lets a user pick technicians for a work order and hands the chosen names to the page. A press
 * runs _onTap, which fetches the user list if the user may assign anyone, then _showDialog, which
 * adds the signed-in user and shows an EmTechnicianChecklist. The checklist keeps its selection as
 * names in chosen_ and redraws its boxes from it after a change. The coroutines can outlive the
 * button, so they check a QPointer after waiting before they touch members. The button's label
 * changes only when the page calls setAssignedNames.
 */
#include "features/equipment_maintenance/widgets/em_assign_work_order_button.h"

#include "core/async/spawn.h"
#include "core/json/json.h"
#include "core/utils/ccommon.h"
#include "features/auth/data/login_auth_service.h"
#include "features/equipment_maintenance/widgets/em_glyphs.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"
#include "widgets/theme/theme_kind.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int kListWidth = 400;
constexpr double kListHeightShare = 0.6;
// The dialog card's padding at both sides and a little window edge beside it.
constexpr int kDialogChrome = 2 * 24 + 2 * 4;

// Trimming removes the space left over when one part is empty: "" and "Lee" give "Lee". The result
// is also the key by which the checklist stores and matches a person.
QString personName(const QString& first, const QString& last) {
    return (first + QLatin1Char(' ') + last).trimmed();
}

// Built outside the coroutines: g++ 12 cannot keep a braced JSON literal in a coroutine frame.
QString usersParameters() {
    ordered_json params;
    params["MenuCode"] = EMAssignWorkOrderButton::kUsersMenuCode;
    return json::writeCompactText(params);
}

// Gives the signed-in user the same type as the fetched users, so both can go into one candidate
// list; nullopt when nobody is signed in.
std::optional<MobileUserModel> signedInUser() {
    if (!CCommon::currentUser) {
        return std::nullopt;
    }
    const UserInfoModel& me = *CCommon::currentUser;
    bool numeric = false;
    const qint64 employeeId = me.EmployeeID.trimmed().toLongLong(&numeric);
    MobileUserModel user;
    user.ID = me.ID;
    // An employee number that is empty or not a whole number, such as "E12", becomes 0.
    user.EmployeeID = numeric ? employeeId : 0;
    user.FirstName = me.FirstName;
    user.LastName = me.LastName;
    user.CreatedDate = DateTime::now();
    user.IsEnabled = true;
    user.ProfileCode = me.ProfileCode;
    return user;
}

// Keeps the order of first appearance, which a set would lose: A, B, A becomes A, B.
QStringList withoutDuplicates(const QStringList& names) {
    QStringList unique;
    for (const QString& name : names) {
        if (!unique.contains(name)) {
            unique << name;
        }
    }
    return unique;
}

} // namespace

EmTechnicianChecklist::EmTechnicianChecklist(QWidget* window, QList<MobileUserModel> candidates,
                                             const QString& myName, const QStringList& chosen,
                                             QWidget* parent)
    : QWidget(parent)
    , window_(window)
    , chosen_(withoutDuplicates(chosen))
    , clearAll_(new QPushButton(QStringLiteral("Clear All"), this))
    , list_(new QListWidget(this)) {
    setObjectName(QStringLiteral("emTechnicianChecklist"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    clearAll_->setObjectName(QStringLiteral("technicianClearAll"));
    // Drawn as its label only: on the filled look its primary icon would vanish into the fill.
    setThemeKind(clearAll_, ThemeKind::textButton);
    clearAll_->setCursor(Qt::PointingHandCursor);
    clearAll_->setIcon(emGlyphIcon(EmGlyph::clear, 18, AppTheme::current().colors.primary));
    connect(clearAll_, &QPushButton::clicked, this, [this] {
        chosen_.clear();
        showChosen();
    });
    // Its room is kept while it is hidden, so the rows stay put under the pointer as it comes and goes.
    QSizePolicy keepRoom = clearAll_->sizePolicy();
    keepRoom.setRetainSizeWhenHidden(true);
    clearAll_->setSizePolicy(keepRoom);
    column->addWidget(clearAll_, 0, Qt::AlignRight);
    list_->setObjectName(QStringLiteral("technicianList"));
    list_->setFrameShape(QFrame::NoFrame);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setStyleSheet(QStringLiteral("QListWidget::item { padding: 8px 4px; }"));
    const QIcon engineer =
        emGlyphIcon(EmGlyph::construction, 20, AppTheme::current().colors.onSurfaceVariant);
    // names_ gets the plain name at the row's index, because the shown text may carry "  (me)" and
    // would not match an entry of chosen_. Selection goes by name, so rows with equal names are
    // ticked together.
    for (const MobileUserModel& user : candidates) {
        const QString name = personName(user.FirstName, user.LastName);
        auto* item =
            new QListWidgetItem(engineer, name == myName ? name + QStringLiteral("  (me)") : name, list_);
        // Without the selectable flag a press does not highlight the row; the check box alone
        // shows its state.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        names_ << name;
    }
    // Connected after the rows are built, so filling the list toggles nothing. showChosen also
    // changes check states and thereby emits this signal; showing_ keeps those changes from being
    // taken for the user's.
    connect(list_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!showing_) {
            boxTicked_ = true;
            toggle(names_.value(list_->row(item)), item->checkState() == Qt::Checked);
        }
    });
    // A press anywhere on the row ticks it, as on the box; a press on the box has ticked it already.
    connect(list_, &QListWidget::itemPressed, this, [this] { boxTicked_ = false; });
    // On the box the order is press, itemChanged, click: the flag set by itemChanged makes the
    // click return here, or it would undo the tick. Beside the box no itemChanged comes first, so
    // the click does the toggling.
    connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (std::exchange(boxTicked_, false)) {
            return;
        }
        const int row = list_->row(item);
        toggle(names_.value(row), !chosen_.contains(names_.value(row)));
    });
    column->addWidget(list_, 1);
    // Resize events go to the window itself, so the checklist has to filter them there to follow
    // its size.
    if (window_) {
        window_->installEventFilter(this);
    }
    fitWindow();
    showChosen();
}

bool EmTechnicianChecklist::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_ && event->type() == QEvent::Resize) {
        fitWindow();
    }
    // The resize is only observed; passing on the base result lets the window handle it as usual.
    return QWidget::eventFilter(watched, event);
}

void EmTechnicianChecklist::fitWindow() {
    const QSize window = window_ ? window_->size() : QSize(kListWidth + kDialogChrome, 800);
    // The chrome takes 56, so a window 360 wide gives 304 and one 1000 wide is capped at 400.
    // Neither side goes below 120, however small the window.
    setFixedSize(std::max(120, std::min(kListWidth, window.width() - kDialogChrome)),
                 std::max(120, static_cast<int>(window.height() * kListHeightShare)));
}

// Removing the name first keeps it from appearing twice. A name unticked and ticked again moves to
// the end: A, B becomes B, A.
void EmTechnicianChecklist::toggle(const QString& name, bool on) {
    chosen_.removeAll(name);
    if (on) {
        chosen_ << name;
    }
    showChosen();
}

// Brings the boxes and "Clear All" in line with chosen_. Names without a row stay in chosen_, so
// "Clear All" can be visible while no box is ticked.
void EmTechnicianChecklist::showChosen() {
    showing_ = true;
    for (int row = 0; row < list_->count(); ++row) {
        list_->item(row)->setCheckState(chosen_.contains(names_.at(row)) ? Qt::Checked : Qt::Unchecked);
    }
    showing_ = false;
    clearAll_->setVisible(!chosen_.isEmpty());
}

EMAssignWorkOrderButton::EMAssignWorkOrderButton(QStringList assignedNames, OnChanged onChanged,
                                                 bool canAssignAny, bool canAssignSelf, QWidget* parent)
    : QWidget(parent)
    , assignedNames_(std::move(assignedNames))
    , onChanged_(std::move(onChanged))
    , canAssignAny_(canAssignAny)
    , canAssignSelf_(canAssignSelf)
    , button_(new QPushButton(this)) {
    setObjectName(QStringLiteral("emAssignWorkOrderButton"));
    button_->setObjectName(QStringLiteral("assignTechniciansButton"));
    button_->setCursor(Qt::PointingHandCursor);
    // The pixmap and the style sheet both have their colours fixed when built, so both are made
    // anew from the current theme in one callback.
    followTheme(button_, [this] {
        const AppColorScheme& c = AppTheme::current().colors;
        button_->setIcon(
            QIcon(emGlyphPixmap(EmGlyph::construction, 18, c.primary, button_->devicePixelRatioF())));
        button_->setStyleSheet(
            QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2;"
                           " border-radius: 8px; padding: 8px 14px; text-align: left; }")
                .arg(c.primary.name(), c.outline.name()));
    });
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(button_);
    row->addStretch(1);
    button_->setText(labelFor(assignedNames_));
    connect(button_, &QPushButton::clicked, this, [this] { spawn(_onTap()); });
}

QString EMAssignWorkOrderButton::labelFor(const QStringList& names) {
    if (names.isEmpty()) {
        return QStringLiteral("Select Technicians");
    }
    if (names.size() == 1) {
        return names.first();
    }
    return QString::number(names.size()) + QStringLiteral(" Technicians");
}

// Only the stored names and the label change; onChanged_ is not called, so the page can call this
// from its own handler without a loop.
void EMAssignWorkOrderButton::setAssignedNames(QStringList names) {
    assignedNames_ = std::move(names);
    button_->setText(labelFor(assignedNames_));
}

QCoro::Task<> EMAssignWorkOrderButton::_onTap() {
    // One list fetch or dialog at a time: a second press while one is open does nothing.
    if (std::exchange(busy_, true)) {
        co_return;
    }
    // Becomes null if the button is deleted during a wait; busy_ may be reset only while it is
    // still set.
    QPointer<EMAssignWorkOrderButton> self(this);
    // A user who may not assign anyone skips the fetch, and the dialog offers at most that user.
    if (!canAssignAny_) {
        co_await _showDialog({});
        if (self) {
            busy_ = false;
        }
        co_return;
    }
    QPointer<RootWindow> root = RootWindow::of(this);
    if (root) {
        root->loading().show(QStringLiteral("Loading users..."));
    }
    QList<MobileUserModel> users;
    bool failed = false;
    try {
        LoginAuthService service;
        const ApiResult reply = co_await service.assignedUsersSelect(usersParameters());
        // Another status leaves the list empty without counting as a failure, so the dialog still
        // opens. Only an exception, from the call or from parsing, sets failed.
        if (reply.bresp.status == 1) {
            users = MobileUserModel::fromJsonList(json::parse(reply.apiResponse));
        }
    } catch (...) {
        failed = true;
    }
    // Dismissed before the check of self, because the overlay belongs to the root window and would
    // stay up if the button were gone.
    if (root) {
        root->loading().dismiss();
    }
    if (!self) {
        co_return;
    }
    if (failed) {
        // Released on this path too, so the next press can try the fetch again.
        busy_ = false;
        CCNotifiers(this).showErrorMessage(kErrorMessage);
        co_return;
    }
    co_await _showDialog(std::move(users));
    if (self) {
        busy_ = false;
    }
}

QCoro::Task<> EMAssignWorkOrderButton::_showDialog(QList<MobileUserModel> users) {
    QPointer<EMAssignWorkOrderButton> self(this);
    QPointer<RootWindow> root = RootWindow::of(this);
    if (!root) {
        co_return;
    }
    const std::optional<MobileUserModel> me = signedInUser();
    const QString myName = me ? personName(me->FirstName, me->LastName) : QString();
    QList<MobileUserModel> candidates;
    // Compared by ID, so a signed-in user who is already in the fetched list does not get a second
    // row. Otherwise they come first, if canAssignSelf_ allows it.
    const bool meFetched = me && std::any_of(users.begin(), users.end(),
                                             [&](const MobileUserModel& u) { return u.ID == me->ID; });
    if (canAssignSelf_ && me && !meFetched) {
        candidates << *me;
    }
    candidates << users;
    auto* checklist = new EmTechnicianChecklist(root, candidates, myName, assignedNames_);
    // The "Done" action holds this guarded pointer instead of the raw one, so it yields an empty
    // list if the checklist no longer exists.
    QPointer<EmTechnicianChecklist> content(checklist);
    DialogOptions spec;
    spec.title = QStringLiteral("Assign Technicians");
    spec.content = checklist;
    spec.actions = {DialogAction{QStringLiteral("Cancel"), {}},
                    DialogAction{QStringLiteral("Done"), [content]() -> std::optional<QVariant> {
                                     return QVariant(content ? content->chosen() : QStringList());
                                 }}};
    const std::optional<QVariant> answer = co_await root->dialogs().showDialog(std::move(spec));
    // No answer leaves the names as they were. An empty list from "Done" is an answer and goes on
    // to the page, which is how all technicians are removed.
    if (!self || !answer) {
        co_return;
    }
    // A copy: the page may replace this button while it takes the names.
    const OnChanged onChanged = onChanged_;
    if (onChanged) {
        onChanged(answer->toStringList());
    }
}

} // namespace qv
