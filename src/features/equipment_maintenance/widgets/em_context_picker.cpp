/*
 * Runs the location, room and equipment fields as one chain over chosen_, the values the form
 * reads. A choice updates chosen_, emits contextChanged and starts the fetch for the next field;
 * each fetch stores its list and loading flag and calls render(). render() asks the three
 * ...Widget() methods what each field should show, and place() swaps a widget only when its key
 * differs. start() must be called once after construction, as nothing is fetched before it.
 */
#include "features/equipment_maintenance/widgets/em_context_picker.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "features/equipment_maintenance/providers/em_rows.h"
#include "features/equipment_maintenance/widgets/em_context_fields.h"
#include "features/equipment_maintenance/widgets/em_form_parts.h"
#include "widgets/elements/plain_label.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QVBoxLayout>

namespace qv {

namespace {

// Turns a list into text for a widget key, such as "3=Hall,5=Lab". The names are included as well
// as the ids, so a renamed entry also leads to a new drop-down.
QString idsOf(const QList<DropdownItemModel>& items) {
    QStringList ids;
    for (const DropdownItemModel& item : items) {
        ids << item.id + QLatin1Char('=') + item.text;
    }
    return ids.join(QLatin1Char(','));
}

// Returns the first item with the id. The select methods take an item with an empty id as no match
// and ignore the call.
DropdownItemModel itemWithId(const QList<DropdownItemModel>& items, const QString& id) {
    for (const DropdownItemModel& item : items) {
        if (item.id == id) {
            return item;
        }
    }
    return DropdownItemModel::empty();
}

} // namespace

// In edit mode preset_ stays empty, so no field is locked and clearing always takes effect.
// preset_ is copied from start before chosen_ moves it away, which holds because preset_ is
// declared first.
EmContextPicker::EmContextPicker(Mode mode, EmAssetValues start, QWidget* parent, std::optional<Seed> seed)
    : QWidget(parent)
    , mode_(mode)
    , seed_(seed.value_or(mode == Mode::add ? Seed::presets : Seed::cascade))
    , preset_(mode == Mode::add ? start : EmAssetValues{})
    , chosen_(std::move(start)) {
    setObjectName(QStringLiteral("emContextPicker"));
    // What the first fetches will load under the presets.
    if (mode_ == Mode::add && preset_.locationId != 0) {
        // The flags are set before the first render(), so a field about to load does not first
        // appear as an empty drop-down. With location 4 and room 7 preset and the presets seed,
        // rooms stay false because that list is not fetched, and equipment becomes true.
        roomsLoading_ = preset_.roomId == 0 || seed_ == Seed::cascade;
        equipmentLoading_ = preset_.roomId != 0;
    }
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    // Each field gets a layout of its own, so a replaced widget comes back in the same place in
    // the column.
    for (Slot* slot : {&location_, &room_, &equipmentSlot_}) {
        slot->layout = new QVBoxLayout;
        slot->layout->setContentsMargins(0, 0, 0, 0);
        column->addLayout(slot->layout);
    }
    render();
}

void EmContextPicker::start() {
    if (std::exchange(started_, true)) {
        return;
    }
    if (seed_ == Seed::cascade) {
        spawn(seedCascade());
        return;
    }
    // A preset location is shown locked and needs no list, so the locations are fetched only when
    // none is preset. The true argument keeps the values chosen_ started with.
    if (preset_.locationId != 0 && preset_.roomId != 0) {
        spawn(loadEquipment(QString::number(preset_.roomId), true));
    } else if (preset_.locationId != 0) {
        spawn(loadRooms(QString::number(preset_.locationId), true));
    } else {
        spawn(loadLocations());
    }
}

// Watched from here on, so the holder's first read is this reload: one request, whether the holder
// is new or outlived the page before. The drop-down shows a failure; nothing else needs it.
QCoro::Task<> EmContextPicker::loadLocations() {
    locations_ = Watch<EquipmentLocationDrpDwnList>(ProviderContainer::instance(), equipmentLocationDrpDwnListProvider,
                                                    this, [this] { render(); });
    co_await awaitShownInState(locations_->build());
}

// Loads the lists one after another, as each needs the id chosen in the field before. The picker
// can be destroyed during a wait, so self is tested before a member is touched. chosen_ is read
// again after each wait: if the user picks another location in edit mode while the rooms load, the
// room is cleared and the chain can stop there.
QCoro::Task<> EmContextPicker::seedCascade() {
    QPointer<EmContextPicker> self(this);
    co_await loadLocations();
    if (!self || chosen_.locationId <= 0) {
        co_return;
    }
    co_await loadRooms(QString::number(chosen_.locationId), true);
    if (!self || chosen_.roomId <= 0) {
        co_return;
    }
    co_await loadEquipment(QString::number(chosen_.roomId), true);
}

// Fetches the rooms of a location. keepChoice is true for the first fetches, where the room is
// already part of the record or preset, and false after a user's choice, which makes the old room
// and equipment invalid. The id is taken by value because the coroutine outlives the caller's
// string.
QCoro::Task<> EmContextPicker::loadRooms(QString locationId, bool keepChoice) {
    QPointer<EmContextPicker> self(this);
    const Generation::Ticket fetch = roomFetches_.next();
    roomsLoading_ = true;
    if (!keepChoice) {
        roomItems_.clear();
        equipmentItems_.clear();
        clearRoom();
        clearEquipment();
        equipmentFetches_.dropPending(); // the equipment of the room just cleared is no longer wanted
        // The dropped equipment fetch returns without lowering its flag, so it is lowered here;
        // otherwise the field would go on showing as loading.
        equipmentLoading_ = false;
        emit contextChanged();
    }
    render();
    QList<DropdownItemModel> items; // none when the answer cannot be read
    try {
        items = co_await ProviderContainer::instance().read(equipmentRoomDrpDwnListProvider).refreshList(locationId);
    } catch (const std::exception&) {
    }
    // self comes first, since the ticket check reads a member. An outdated fetch also leaves
    // roomsLoading_ alone, because the newer fetch still needs it. A failed read that is the
    // latest goes on with an empty list and ends the loading state.
    if (!self || !roomFetches_.isLatest(fetch)) {
        co_return;
    }
    roomItems_ = items;
    roomsLoading_ = false;
    render();
}

// Works as loadRooms() does, one step further down: only the equipment is cleared, and no later
// field depends on it.
QCoro::Task<> EmContextPicker::loadEquipment(QString roomId, bool keepChoice) {
    QPointer<EmContextPicker> self(this);
    const Generation::Ticket fetch = equipmentFetches_.next();
    equipmentLoading_ = true;
    if (!keepChoice) {
        equipmentItems_.clear();
        clearEquipment();
        emit contextChanged();
    }
    render();
    QList<DropdownItemModel> items; // none when the answer cannot be read
    try {
        items = co_await ProviderContainer::instance().read(equipmentDrpDwnListProvider).refreshByRoom(roomId);
    } catch (const std::exception&) {
    }
    if (!self || !equipmentFetches_.isLatest(fetch)) {
        co_return;
    }
    equipmentItems_ = items;
    equipmentLoading_ = false;
    render();
}

// A preset room stays in chosen_, so the locked field and the value that is saved remain the same.
void EmContextPicker::clearRoom() {
    if (preset_.roomId > 0) {
        return;
    }
    chosen_.roomId = 0;
    chosen_.roomName.clear();
}

void EmContextPicker::clearEquipment() {
    if (preset_.equipmentId > 0) {
        return;
    }
    chosen_.equipmentId = 0;
    chosen_.equipmentName.clear();
}

void EmContextPicker::selectLocation(const QString& id) {
    // Before start() the watch is not active and must not be dereferenced; without a loaded list
    // there is nothing to match the id against.
    if (!locations_.isActive() || !locations_->state().hasValue()) {
        return;
    }
    const DropdownItemModel item = itemWithId(locations_->state().value(), id);
    if (item.id.isEmpty()) {
        return;
    }
    locationEdited_ = true;
    chosen_.locationId = item.id.toLongLong();
    chosen_.locationName = item.text;
    // Listeners are told twice for one choice: here with the new location and the former room
    // still in place, and again from loadRooms() once room and equipment are cleared.
    emit contextChanged();
    spawn(loadRooms(item.id, false));
}

void EmContextPicker::selectRoom(const QString& id) {
    const DropdownItemModel item = itemWithId(roomItems_, id);
    if (item.id.isEmpty()) {
        return;
    }
    chosen_.roomId = item.id.toLongLong();
    chosen_.roomName = item.text;
    emit contextChanged();
    spawn(loadEquipment(item.id, false));
}

// The last step of the chain, so nothing is fetched. In edit mode the key holds the chosen id and
// render() builds the field anew; in add mode the key is unchanged and the drop-down stays.
void EmContextPicker::selectEquipment(const QString& id) {
    const DropdownItemModel item = itemWithId(equipmentItems_, id);
    if (item.id.isEmpty()) {
        return;
    }
    chosen_.equipmentId = item.id.toLongLong();
    chosen_.equipmentName = item.text;
    emit contextChanged();
    render();
}

// The cast gives null while the slot holds a locked, loading, progress or error widget, or
// nothing.
LabeledField* EmContextPicker::locationField() const {
    return qobject_cast<LabeledField*>(location_.widget);
}

bool EmContextPicker::validateLocation() {
    if (LabeledField* field = locationField()) {
        return field->validate();
    }
    if (!hasLocation()) {
        CCNotifiers(this).showErrorMessage(kLocationRequired);
        return false;
    }
    return true;
}

// Can be called after any change of state: the makers are cheap to hand over and run only when
// place() finds a new key.
void EmContextPicker::render() {
    place(location_, locationWidget());
    place(room_, roomWidget());
    place(equipmentSlot_, equipmentWidget());
}

// A choice whose key is the one on screen keeps its widget (and the focus and popup in it).
void EmContextPicker::place(Slot& slot, const Choice& choice) {
    const QString& key = choice.key;
    const auto& make = choice.make;
    if (slot.widget && slot.key == key) {
        return;
    }
    // Read before the old widget is hidden, since hiding it moves the focus elsewhere. The focus
    // is given back only if the new widget contains a combo box, so a loading placeholder does not
    // receive it.
    const bool hadFocus = slot.widget && slot.widget->isAncestorOf(QApplication::focusWidget());
    if (slot.widget) {
        slot.widget->hide();
        // Deletion is deferred because this can run inside the old combo's own activated signal:
        // the handler calls onChosen, which leads through render() to here, and then still uses
        // the old field.
        slot.widget->deleteLater();
    }
    slot.widget = make();
    slot.key = key;
    slot.widget->setProperty("contextKey", key);
    slot.layout->addWidget(slot.widget);
    if (hadFocus) {
        if (auto* combo = slot.widget->findChild<QComboBox*>()) {
            combo->setFocus(Qt::OtherFocusReason);
        }
    }
}

// Makes a labelled combo box with an icon. It has no parent yet; adding it to the slot's layout in
// place() gives it one.
QWidget* EmContextPicker::dropdown(const QString& name, const QString& label, EmGlyph icon,
                                   const QList<DropdownItemModel>& items, qint64 chosen,
                                   std::function<void(const QString&)> onChosen, bool required) {
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new EmGlyphIcon(icon, 20, [](const AppTheme& t) { return t.colors.onSurfaceVariant; }, box));
    auto* combo = new QComboBox(box);
    combo->setObjectName(name);
    combo->setPlaceholderText(label);
    emFitInputHeight(combo);
    // The width is reckoned from 8 characters and not from the longest entry, so long names do not
    // widen the form.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(8);
    for (const DropdownItemModel& item : items) {
        combo->addItem(item.text, item.id);
    }
    // An id below 1 means no choice. findData() gives -1 for an id that is not in the list, and
    // index -1 shows the placeholder, while chosen_ keeps its value.
    combo->setCurrentIndex(chosen >= 1 ? combo->findData(QString::number(chosen)) : -1);
    row->addWidget(combo, 1);
    auto* field = new LabeledField(label, box);
    if (required) {
        // The check reads chosen_ when it runs, not when the field is built, so it sees later
        // choices.
        field->setCheck([this] { return chosen_.locationId == 0 ? kLocationRequired : QString(); });
    }
    // activated is emitted for a user's choice only, so setting the index in code above does not
    // start a fetch.
    connect(combo, &QComboBox::activated, field, [combo, onChosen = std::move(onChosen), field](int index) {
        const QString id = combo->itemData(index).toString();
        field->markEdited();
        onChosen(id);
        // Checked again only if it was validated before, so no error appears early. It comes after
        // onChosen, when chosen_ already holds the new location.
        if (field->wasValidated()) {
            field->validate();
        }
    });
    return field;
}

QWidget* EmContextPicker::progressBar(const QString& name) {
    auto* bar = new QProgressBar;
    bar->setObjectName(name);
    // A range of 0 to 0 makes Qt show a busy bar without a percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(4);
    return bar;
}

// Picks the location field for the current state. In add mode a failed list keeps the loading
// field, while edit mode shows a progress bar or the error text.
EmContextPicker::Choice EmContextPicker::locationWidget() {
    if (mode_ == Mode::add && preset_.locationId >= 1) {
        return {QStringLiteral("locked"),
                [this] { return new CtxLockedField(preset_.locationName, EmGlyph::location); }};
    }
    // Until start() the locations are not read: they show as loading.
    const AsyncValue<QList<DropdownItemModel>> state =
        locations_.isActive() ? locations_->state() : AsyncValue<QList<DropdownItemModel>>::loading();
    const QList<DropdownItemModel> items = state.hasValue() ? state.value() : QList<DropdownItemModel>{};
    const auto choose = [this](const QString& id) { selectLocation(id); };
    if (mode_ == Mode::add) {
        if (state.isLoading() || state.hasError() || !state.hasValue()) {
            return {QStringLiteral("loading"), [] { return new CtxLoadingField; }};
        }
        return {QStringLiteral("ctx_location|") + idsOf(items), [=, this] {
                    // Built again when the list is read again: it keeps showing the chosen location.
                    return dropdown(QStringLiteral("pmCtxLocation"), QStringLiteral("Select location *"),
                                    EmGlyph::location, items, chosen_.locationId, choose, true);
                }};
    }
    if (state.isLoading()) {
        return {QStringLiteral("progress"), [this] { return progressBar(QStringLiteral("pmCtxLocationProgress")); }};
    }
    if (state.hasError()) {
        const QString message = QStringLiteral("Error loading locations: ") + state.error();
        // The message is part of the key, so a different error replaces the text on screen.
        return {QStringLiteral("error|") + message, [message]() -> QWidget* {
                    auto* text = new PlainLabel(message);
                    text->setObjectName(QStringLiteral("pmCtxLocationError"));
                    text->setWordWrap(true);
                    followThemeColor(text, QPalette::WindowText, [](const AppTheme& t) { return t.colors.error; });
                    return text;
                }};
    }
    const qint64 chosen = chosen_.locationId;
    // The chosen id is part of the edit key, so a new choice gives a new drop-down, for example
    // "pm_edit_location_4|3=Hall,4=Lab".
    return {QStringLiteral("pm_edit_location_%1|").arg(chosen) + idsOf(items), [=, this] {
                return dropdown(QStringLiteral("pmCtxLocation"), editLocationLabel_, EmGlyph::location,
                                items, chosen, choose, false);
            }};
}

// The order of the tests matters in add mode: a preset wins over all else, a missing location
// comes before loading, and the list is shown last.
EmContextPicker::Choice EmContextPicker::roomWidget() {
    const auto choose = [this](const QString& id) { selectRoom(id); };
    const QList<DropdownItemModel> items = roomItems_;
    const qint64 chosen = chosen_.roomId;
    if (mode_ == Mode::add) {
        if (preset_.roomId > 0) {
            return {QStringLiteral("locked"), [this] { return new CtxLockedField(preset_.roomName, EmGlyph::room); }};
        }
        if (chosen_.locationId == 0) {
            return {QStringLiteral("disabled"), [] {
                        return new CtxDisabledField(QStringLiteral("Select a location first"), EmGlyph::room);
                    }};
        }
        if (roomsLoading_) {
            return {QStringLiteral("loading"), [] { return new CtxLoadingField; }};
        }
        // The location's id is in the key so that two locations with equal lists, such as two
        // empty ones, do not share a drop-down. The chosen room is left out, so picking one keeps
        // the widget.
        return {QStringLiteral("ctx_room_%1|").arg(chosen_.locationId) + idsOf(items), [=, this] {
                    return dropdown(QStringLiteral("pmCtxRoom"), QStringLiteral("Select room"), EmGlyph::room, items,
                                    chosen, choose, false);
                }};
    }
    if (roomsLoading_) {
        return {QStringLiteral("progress"), [this] { return progressBar(QStringLiteral("pmCtxRoomProgress")); }};
    }
    // The list text is appended after both arg() calls, so a percent sign followed by a digit in a
    // room's name is not taken for a placeholder.
    return {QStringLiteral("pm_edit_room_%1_%2|").arg(chosen_.locationId).arg(chosen) + idsOf(items), [=, this] {
                return dropdown(QStringLiteral("pmCtxRoom"), QStringLiteral("Room"), EmGlyph::room, items, chosen,
                                choose, false);
            }};
}

EmContextPicker::Choice EmContextPicker::equipmentWidget() {
    const auto choose = [this](const QString& id) { selectEquipment(id); };
    const QList<DropdownItemModel> items = equipmentItems_;
    const qint64 chosen = chosen_.equipmentId;
    if (mode_ == Mode::add) {
        // A preset equipment is shown locked before anything else, with or without a room: it is
        // what the page saves.
        if (preset_.equipmentId > 0) {
            return {QStringLiteral("locked"),
                    [this] { return new CtxLockedField(preset_.equipmentName, EmGlyph::equipment); }};
        }
        // Takes the chosen room, or the preset one when none is chosen; 0 means there is neither,
        // and the field asks for a room first.
        const qint64 room = chosen_.roomId >= 1 ? chosen_.roomId : preset_.roomId;
        if (room == 0) {
            return {QStringLiteral("disabled"), [] {
                        return new CtxDisabledField(QStringLiteral("Select a room first"), EmGlyph::equipment);
                    }};
        }
        if (equipmentLoading_) {
            return {QStringLiteral("loading"), [] { return new CtxLoadingField; }};
        }
        return {QStringLiteral("ctx_equip_%1|").arg(room) + idsOf(items), [=, this] {
                    return dropdown(QStringLiteral("pmCtxEquipment"), QStringLiteral("Select equipment"),
                                    EmGlyph::equipment, items, chosen, choose, false);
                }};
    }
    if (equipmentLoading_) {
        return {QStringLiteral("progress"), [this] { return progressBar(QStringLiteral("pmCtxEquipmentProgress")); }};
    }
    return {QStringLiteral("pm_edit_equip_%1_%2|").arg(chosen_.roomId).arg(chosen) + idsOf(items), [=, this] {
                return dropdown(QStringLiteral("pmCtxEquipment"), QStringLiteral("Equipment"), EmGlyph::equipment,
                                items, chosen, choose, false);
            }};
}

} // namespace qv
