/*
 * Builds the sections of the filter sheet and ties them to a draft of the screen's filters. Each
 * control changes the draft inside setState, and the sections are then built anew from it, so a
 * control shows the draft and keeps no choice of its own. The draft is shared by the closures
 * given to the sheet, which keeps the references held by the controls valid while the sheet is
 * open. Only the apply closure copies the draft into the screen's state. The assignable users are
 * loaded before the sheet opens, and the state is watched by a QPointer because it may go away
 * during either wait.
 */
#include "features/order_fulfillment/presentation/of_filter_sheet.h"

#include "features/auth/data/login_auth_service.h"
#include "features/order_fulfillment/presentation/of_tab_screen_state.h"
#include "features/order_fulfillment/providers/fulfillment_list_notifier.h"
#include "features/order_fulfillment/widgets/of_badge.h"
#include "features/order_fulfillment/widgets/of_chip_wrap.h"
#include "features/order_fulfillment/widgets/of_sheet_section.h"
#include "widgets/filter/filter_sheet.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/current_theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <memory>

namespace qv::of_filter_sheet {

namespace {

using SetState = FilterSheet::SetState;

// value is the key stored in the draft, text is what the combo box shows for it.
struct SortField {
    QString value, text;
};

QList<SortField> sortFields(bool withAssignee) {
    QList<SortField> fields{{"createdDate", "Date Created"}, {"shipDate", "Ship Date"},
                            {"referenceNumber", "Reference #"}};
    // Inserted between "Reference #" and "Status", so the entries keep their order with and
    // without it. Without the assignee filter, sorting by assignee is not offered either.
    if (withAssignee) {
        fields.append(SortField{"assignedToName", "Assigned To"});
    }
    fields.append(SortField{"orderStatus", "Status"});
    fields.append(SortField{"priority", "Priority"});
    return fields;
}

// A choice chip; with a colour pair, its background is the light colour and, selected, the dark one.
QPushButton* choiceChip(const QString& objectName, const QString& label, bool selected,
                        std::optional<OFBadge::Look> colours, std::function<void()> onPress) {
    auto* chip = new QPushButton(label);
    chip->setObjectName(objectName);
    chip->setCheckable(true);
    chip->setChecked(selected);
    chip->setCursor(Qt::PointingHandCursor);
    const AppColorScheme& scheme = CurrentTheme::instance().theme().colors;
    // A pair is used both ways round: light background with dark text at rest, dark background
    // with light text when checked. Without a pair the theme's surface and primary colours play
    // these parts.
    const QColor background = colours ? colours->background : scheme.surface;
    const QColor selectedBackground = colours ? colours->foreground : scheme.primary;
    const QColor text = colours ? colours->foreground : scheme.onSurface;
    const QColor selectedText = colours ? colours->background : scheme.onPrimary;
    chip->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %5; "
                                       "border-radius: 8px; padding: 5px 12px; }"
                                       "QPushButton:checked { background: %3; color: %4; border-color: %3; }")
                            .arg(background.name(), text.name(), selectedBackground.name(), selectedText.name(),
                                 scheme.outlineVariant.name()));
    // Qt has already flipped a checkable button by the time clicked arrives, so the handler puts
    // the old state back first. A press that changes nothing in the draft, such as one on the last
    // remaining status, then leaves the chip looking as before.
    QObject::connect(chip, &QPushButton::clicked, chip, [chip, selected, onPress = std::move(onPress)] {
        chip->setChecked(selected); // the rebuilt section shows the new choice
        onPress();
    });
    return chip;
}

// "All" and one chip per value; pressing a value selects it or, when selected, clears the choice.
QWidget* singleChoice(const QString& prefix, std::optional<qint64>& value, const QList<qint64>& ids,
                      const std::function<QString(qint64)>& label,
                      const std::function<std::optional<OFBadge::Look>(qint64)>& colours, const SetState& setState) {
    // The chips keep a reference to the optional inside the draft, so the draft has to outlive
    // them and may only be changed in place, never replaced by another object.
    QList<QWidget*> chips;
    chips << choiceChip(prefix + QStringLiteral("All"), QStringLiteral("All"), !value.has_value(), std::nullopt,
                        [&value, setState] { setState([&value] { value.reset(); }); });
    for (qint64 id : ids) {
        chips << choiceChip(prefix + QString::number(id), label(id), value == id, colours(id),
                            [&value, id, setState] {
                                setState([&value, id] {
                                    // Compared when pressed, not when built: with 3 chosen,
                                    // pressing 3 gives no choice and pressing 5 gives 5.
                                    value = value == id ? std::nullopt : std::optional<qint64>(id);
                                });
                            });
    }
    return new OFChipWrap(chips);
}

// Looks only for the six ids that have a chip. Further ids in the list do not matter: both 1 to 6
// and 1 to 9 count as all, while 1 to 5 does not.
bool holdsAllShown(const QList<qint64>& statuses) {
    for (qint64 id = 1; id <= 6; ++id) {
        if (!statuses.contains(id)) {
            return false;
        }
    }
    return true;
}

QWidget* sortSection(OFFilterDraft& draft, bool withAssignee, const SetState& setState) {
    auto* box = new QWidget();
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* fields = new QComboBox(box);
    fields->setObjectName(QStringLiteral("ofSortField"));
    for (const SortField& field : sortFields(withAssignee)) {
        fields->addItem(field.text, field.value);
    }
    // A sort key that is not among the entries gives -1, which leaves the box blank and the draft
    // unchanged.
    fields->setCurrentIndex(fields->findData(draft.sortField));
    // activated is sent for the user's choice only, so setting the index above does not write to
    // the draft or start a rebuild.
    QObject::connect(fields, &QComboBox::activated, box, [fields, &draft, setState](int index) {
        const QString chosen = fields->itemData(index).toString();
        setState([&draft, chosen] { draft.sortField = chosen.isEmpty() ? QStringLiteral("createdDate") : chosen; });
    });
    row->addWidget(fields, 1);
    // One of two: pressing the direction already chosen sets it again, so there is no state
    // without a direction.
    for (const auto& [value, text] : {std::pair{QStringLiteral("ASC"), QStringLiteral("↑ ASC")},
                                      std::pair{QStringLiteral("DESC"), QStringLiteral("↓ DESC")}}) {
        row->addWidget(choiceChip(QStringLiteral("ofSort") + value, text, draft.sortDirection == value, std::nullopt,
                                  [&draft, value, setState] { setState([&draft, value] { draft.sortDirection = value; }); }));
    }
    return box;
}

QWidget* statusSection(OFFilterDraft& draft, const SetState& setState) {
    QList<QWidget*> chips;
    const bool all = holdsAllShown(draft.orderStatusFilter);
    chips << choiceChip(QStringLiteral("ofStatusAll"), QStringLiteral("All"), all, std::nullopt, [&draft, all, setState] {
        // Pressing "All" while it is on cannot empty the list, so it falls back to status 1 alone;
        // otherwise it selects the six shown.
        setState([&draft, all] { draft.orderStatusFilter = all ? QList<qint64>{1} : QList<qint64>{1, 2, 3, 4, 5, 6}; });
    });
    for (qint64 id = 1; id <= 6; ++id) {
        const RukOrderStatusType status = RukOrderStatusType::fromId(id);
        const bool selected = draft.orderStatusFilter.contains(id);
        chips << choiceChip(QStringLiteral("ofStatus%1").arg(id), status.label(), selected,
                            OFStatusBadge::lookOf(status), [&draft, id, selected, setState] {
                                setState([&draft, id, selected] {
                                    if (!selected) {
                                        // Appended at the end, so the list follows the order of
                                        // the presses: from 1 and 4, pressing 2 gives 1, 4, 2. The
                                        // status chip of the list screen names them in that order.
                                        draft.orderStatusFilter.append(id);
                                    } else if (draft.orderStatusFilter.size() > 1) {
                                        // The last status left stays in the list, so the user
                                        // cannot choose to filter by none.
                                        draft.orderStatusFilter.removeAll(id);
                                    }
                                });
                            });
    }
    return new OFChipWrap(chips);
}

QWidget* assigneeSection(OFFilterDraft& draft, const OFTabScreenState& state, const SetState& setState) {
    // A spinner in a box of fixed height holds the place of the combo box while the users are on
    // their way.
    if (state.loadingUsers) {
        auto* box = new QWidget();
        box->setFixedHeight(40);
        auto* row = new QHBoxLayout(box);
        row->addWidget(new Spinner(CurrentTheme::instance().theme().colors.primary, 24, box), 0, Qt::AlignCenter);
        return box;
    }
    auto* users = new QComboBox();
    users->setObjectName(QStringLiteral("ofAssignedTo"));
    // The empty id marks "no assignee filter"; the handler below turns it back into an unset
    // optional.
    users->addItem(QStringLiteral("All users"), QString());
    for (const MobileUserModel& user : state.assignableUsers) {
        users->addItem(user.FirstName + QLatin1Char(' ') + user.LastName, QString::number(user.ID));
    }
    // The ids are kept as text because the draft holds the filter as text, and findData compares
    // like with like. An id that is not in the list gives -1, which is lifted to 0, the "All
    // users" entry.
    users->setCurrentIndex(draft.assignedToFilter ? std::max(0, users->findData(*draft.assignedToFilter)) : 0);
    QObject::connect(users, &QComboBox::activated, users, [users, &draft, setState](int index) {
        const QString id = users->itemData(index).toString();
        setState([&draft, id] { draft.assignedToFilter = id.isEmpty() ? std::nullopt : std::optional<QString>(id); });
    });
    return users;
}

} // namespace

QCoro::Task<> loadAssignableUsers(OFTabScreenState& state) {
    if (!state.assignableUsers.isEmpty() || state.loadingUsers) {
        co_return;
    }
    // The parameter is a plain reference, which may dangle once the coroutine has been suspended,
    // so after the wait the state is reached through this pointer only.
    QPointer<OFTabScreenState> self(&state);
    // Set before the wait, so that a second call meanwhile returns at the top instead of sending
    // another request.
    state.loadingUsers = true;
    QList<MobileUserModel> users;
    try {
        LoginAuthService service;
        const ApiResult reply = co_await service.assignedUsersSelect(QStringLiteral(R"({"MenuCode":"ORF_ORDER_FULLFILLMENT"})"));
        if (reply.bresp.status == 1) {
            users = MobileUserModel::fromJsonList(json::parse(reply.apiResponse));
        }
    } catch (...) { // silent: the next opening asks again
    }
    // Runs after success and failure alike. On failure users is still empty and the flag is
    // cleared, which is what lets the next call through the check at the top.
    if (self) {
        self->assignableUsers = users;
        self->loadingUsers = false;
    }
}

QCoro::Task<> show(QWidget* screen, OFTabScreenState& state, std::function<void()> onApply) {
    QPointer<QWidget> shown(screen);
    QPointer<OFTabScreenState> self(&state);
    // Taken once, so the sort entries, the sheet's size and the assignee section agree for as long
    // as the sheet is open.
    const bool withAssignee = state.hasAssigneeFilter();
    if (withAssignee) {
        co_await loadAssignableUsers(state);
    }
    // Either may have been destroyed during the load; the references must not be touched before
    // this check.
    if (!shown || !self) {
        co_return;
    }
    // Copied after the wait, so the draft starts from the filters as they are when the sheet
    // opens.
    auto draft = std::make_shared<OFFilterDraft>(state.filters);
    const FilterSheet::Sizes sizes = withAssignee ? FilterSheet::Sizes{0.65, 0.45, 0.92} : FilterSheet::Sizes{0.6, 0.4, 0.92};
    // Named first: the sheet keeps these past the end of this statement.
    std::function<void()> apply = [self, draft, onApply] {
            if (self) {
                // The filters are in place before onApply runs, since it reads them from the
                // state. If the state is gone, neither step happens.
                self->filters = *draft;
                onApply();
            }
    };
    std::function<void(const SetState&)> clearAll = [draft](const SetState& setState) {
        // Assigns into the existing draft, so the references held by the controls stay valid. The
        // screen's filters remain as they were until the draft is applied.
        setState([draft] { *draft = OFFilterDraft::initial(); });
    };
    std::function<QList<QWidget*>(const SetState&)> sectionsOf = [self, draft, withAssignee](const SetState& setState) {
            QList<QWidget*> sections;
            sections << new OFSheetSection(QStringLiteral("Sort By"), sortSection(*draft, withAssignee, setState));
            QList<qint64> shipIds;
            for (const RukOrderShipMethodType& method : RukOrderShipMethodType::values()) {
                // Methods with an id of 0 or below get no chip; the lack of a choice is what "All"
                // stands for.
                if (method.id() > 0) {
                    shipIds << method.id();
                }
            }
            sections << new OFSheetSection(
                QStringLiteral("Truck / Ship Method"),
                singleChoice(QStringLiteral("ofShip"), draft->shipMethodFilter, shipIds,
                             [](qint64 id) { return RukOrderShipMethodType::fromID(id).label(); },
                             [](qint64) { return std::optional<OFBadge::Look>(); }, setState));
            QList<qint64> priorityIds;
            for (const RukOrderPriorityType& priority : RukOrderPriorityType::values()) {
                priorityIds << priority.id();
            }
            sections << new OFSheetSection(
                QStringLiteral("Priority"),
                singleChoice(QStringLiteral("ofPriority"), draft->priorityFilter, priorityIds,
                             [](qint64 id) { return RukOrderPriorityType::fromId(id).label(); },
                             [](qint64 id) {
                                 return std::optional<OFBadge::Look>(OFPriorityBadge::lookOf(RukOrderPriorityType::fromId(id)));
                             },
                             setState));
            sections << new OFSheetSection(QStringLiteral("Order Status"), statusSection(*draft, setState));
            // Asked again at each build, because the state may have gone while the sheet is open
            // and assigneeSection reads its users.
            if (withAssignee && self) {
                sections << new OFSheetSection(QStringLiteral("Assigned To"), assigneeSection(*draft, *self, setState));
            }
            // 20 after each section, 8 after the last.
            for (QWidget* section : sections) {
                section->setContentsMargins(0, 0, 0, section == sections.last() ? 8 : 20);
            }
            return sections;
        };
    co_await FilterSheet::show(screen, sizes, std::move(apply), std::move(clearAll), std::move(sectionsOf));
}

} // namespace qv::of_filter_sheet
