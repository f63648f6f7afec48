/*
 * Provides the fields that the add and edit pages of a room share, and keeps the chosen location
 * apart from the drop-down that shows it. The location list arrives from a watched provider, and
 * showLocations() redraws the drop-down from that state and from the kept choice. A pick by the
 * user goes through choose() and an edited room through fill(); both write the same id and text.
 * The field checks read these, and typed() merges them with the texts and images into the room to
 * send.
 */
#include "features/equipment_maintenance/presentation/em_room_form.h"

#include "core/state/provider_container.h"
#include "features/equipment_maintenance/widgets/em_dropdown.h"
#include "features/equipment_maintenance/widgets/em_form_parts.h"
#include "widgets/elements/plain_label.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/app_theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qv {

namespace {

// The item's standard user data already holds the entry's value, so the id needs a role of its
// own.
constexpr int kIdRole = Qt::UserRole + 1;
// 13 rows of 36 px make 468 px; a 14th would make 504 and pass the limit.
constexpr int kMenuRows = 13; // 36 px rows: the menu stays within 500 high
const QString kNoLocation = QStringLiteral("Select a Location");

} // namespace

EmRoomForm::EmRoomForm(EmPlaceFormLook look, PageDescriptor returnPage, QWidget* parent)
    : EmPlaceForm(std::move(look), std::move(returnPage), parent)
    , locations_(ProviderContainer::instance(), equipmentLocationDrpDwnListProvider, this,
                 [this] { showLocations(); }) {
    const AppColorScheme& colors = AppTheme::current().colors;
    locationBox_ = new QWidget;
    auto* boxColumn = new QVBoxLayout(locationBox_);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->setSpacing(6);
    auto* status = new QHBoxLayout;
    status->setSpacing(8);
    locationSpinner_ = new Spinner(colors.primary, 20, locationBox_);
    locationSpinner_->setObjectName(QStringLiteral("emRoomLocationSpinner"));
    status->addWidget(locationSpinner_);
    locationProblem_ = new PlainLabel(locationBox_);
    locationProblem_->setObjectName(QStringLiteral("emRoomLocationProblem"));
    locationProblem_->setWordWrap(true);
    QPalette red = locationProblem_->palette();
    red.setColor(QPalette::WindowText, colors.error);
    locationProblem_->setPalette(red);
    status->addWidget(locationProblem_, 1);
    boxColumn->addLayout(status);

    // The drop-down of the other maintenance forms: its list stays inside the window.
    location_ = new EmComboBox;
    location_->setObjectName(QStringLiteral("emRoomLocationField"));
    location_->setEditable(false);
    emFitInputHeight(location_);
    location_->setMaxVisibleItems(kMenuRows);
    location_->setStyleSheet(
        QStringLiteral("QComboBox[qvError=\"true\"] { border: 2px solid %1; }").arg(colors.error.name()));
    // activated fires when the user picks an entry, not when code changes the index, so refilling
    // the list can't overwrite the kept choice.
    connect(location_, &QComboBox::activated, this, &EmRoomForm::choose);
    auto* locationField = new LabeledField(QStringLiteral("Select Location"), location_, locationBox_);
    // An empty result means the field is valid. Both parts are needed: an entry whose id isn't a
    // number leaves a text without an id, and that is refused too.
    locationField->setCheck([this] {
        return locationText_.isEmpty() || !locationId_ ? QStringLiteral("Please select a location")
                                                       : QString();
    });
    form().add(locationField);
    boxColumn->addWidget(locationField);

    LabeledField* name =
        textField(QStringLiteral("emRoomNameField"), QStringLiteral("Enter Name"), QString(), 1,
                  [this](const QString& text) {
                      if (text.isEmpty()) {
                          return QStringLiteral("Please enter a Room name");
                      }
                      // With a minimum of 3, "ab" is refused and "abc" passes on to the next
                      // check.
                      if (text.size() < kMinLength) {
                          return QStringLiteral("Room name must be at least 3 characters long");
                      }
                      // Asked last, so a name that is empty or too short gets its own message
                      // first. The text is the same one both pages give as their duplicateReply.
                      return rejectedMessage(text, QStringLiteral("Room Name already Exists"));
                  });
    LabeledField* description = textField(QStringLiteral("emRoomDescriptionField"),
                                          QStringLiteral("Enter Description"), QString(), 1, {});
    // The casts rely on textField() having made a QLineEdit for these two fields; with another
    // editor type they would be undefined behaviour.
    name_ = static_cast<QLineEdit*>(name->editor());
    description_ = static_cast<QLineEdit*>(description->editor());
    fields_ = {locationBox_, name, description};
    locations_->startForPage();
    // Draws the state as it is now, so the field is right even if the provider reports nothing
    // more.
    showLocations();
}

void EmRoomForm::showLocations() {
    if (!location_) {
        return; // the holder told of its first load before the fields were made
    }
    const AsyncValue<QList<DropdownItemModel>>& state = locations_->state();
    const bool loading = state.isLoading();
    // Loading wins over an error, so a retry after a failure shows the spinner and hides the old
    // message.
    const bool failed = !loading && state.hasError();
    locationSpinner_->setVisible(loading);
    locationProblem_->setVisible(failed);
    if (failed) {
        locationProblem_->setText(state.error().isEmpty() ? kListFailed : state.error());
    }
    location_->setEnabled(!loading && !failed);
    // Clearing loses no choice, since that lives in locationId_ and locationText_ and is looked up
    // again below.
    location_->clear();
    if (loading || failed || !state.hasValue()) {
        // While there is no list, the placeholder still names the kept location, so an edited room
        // doesn't look as if it had none.
        location_->setPlaceholderText(locationText_.isEmpty() ? kNoLocation : locationText_);
        return;
    }
    int chosen = -1;
    for (const DropdownItemModel& entry : state.value()) {
        location_->addItem(entry.text, entry.value);
        location_->setItemData(location_->count() - 1, entry.id, kIdRole);
        // Matches by id, because names may repeat, and the first match is kept.
        if (chosen < 0 && locationId_ && entry.id.toLongLong() == *locationId_) {
            chosen = location_->count() - 1;
        }
    }
    location_->setPlaceholderText(locationText_.isEmpty() ? kNoLocation : locationText_);
    // Set explicitly because adding items to an empty combo box can make the first one current.
    // With -1 nothing is selected and the placeholder shows.
    location_->setCurrentIndex(chosen);
}

void EmRoomForm::choose(int index) {
    if (index < 0) {
        return;
    }
    bool ok = false;
    // The id is stored as the entry gave it and parsed here. If that fails, the location counts as
    // not chosen and the field's check stops the save.
    const qint64 id = location_->itemData(index, kIdRole).toString().toLongLong(&ok);
    locationText_ = location_->itemText(index);
    locationId_ = ok ? std::optional<qint64>(id) : std::nullopt;
}

// Needs the fields to exist. The location is stored before showLocations() runs, so its entry is
// selected now if the list is loaded, or by a later report if it isn't.
void EmRoomForm::fill(const EmRoomModel& room) {
    locationText_ = room.locationName;
    locationId_ = room.locationId;
    name_->setText(room.name);
    description_->setText(room.description);
    showLocations();
}

EmRoomModel EmRoomForm::typed(const EmRoomModel& base) const {
    const qint64 locationId = locationId_.value_or(0);
    EmRoomModel room = base.copyWith({.locationId = locationId,
                                      .name = name_->text(),
                                      .description = description_->text(),
                                      .imageList = images()});
    // If the base has location 4 and 7 is chosen, the name follows the choice; if 4 is still
    // chosen, the base's own name stays. A base with id 0, a room not yet stored, gets an empty
    // name instead.
    if (locationId != base.locationId) {
        room.locationName = base.id == 0 ? QString() : locationText_;
    }
    return room;
}

QString EmRoomForm::nameText() const {
    return name_->text();
}

} // namespace qv
