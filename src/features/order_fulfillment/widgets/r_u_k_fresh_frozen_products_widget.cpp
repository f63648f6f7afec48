/*
 * Builds and reads the inputs of a tracking dialog whose record is either a date or a serial / lot
 * number. buildInputs loads the record into working copies (selectionType_, dateType_, date_), and
 * the controls change those copies, not the record. Each change of segment or date type clears old
 * messages and calls showInputs, which works out the visible rows from the copies. On Apply,
 * validateInputs has to pass before commit builds a new record from the copies and the text still
 * in the line edits.
 */
#include "features/order_fulfillment/widgets/r_u_k_fresh_frozen_products_widget.h"

#include "core/async/spawn.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/theme/app_theme.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// The values follow the member order of TrackingFieldKind, so a new member there shifts them. The
// single true is changeClearsMessages, and the last icon gives the dialog a snowflake while the
// kind's own icon is the tag.
TrackingFieldKind freshFrozenKind() {
    return {QStringLiteral("freshFrozen"),
            TrackingIcon::tag,
            QStringLiteral("Fresh / Frozen Tracking"),
            QStringLiteral("Tracking info is required"),
            QStringLiteral("Please fix the following:"),
            true,
            QStringLiteral("Close"),
            TrackingIcon::snowflake};
}

// Date types of the drop-down, in its order.
const QList<std::pair<qint64, QString>>& dateTypes() {
    // The numbers go into the record as productionDateType, so they must stay stable even if the
    // texts or the order change. The entry with 0 has to stay first, because buildInputs falls
    // back to index 0.
    static const QList<std::pair<qint64, QString>> types{{0, QStringLiteral("— None Selected —")},
                                                         {1, QStringLiteral("Production Date")},
                                                         {2, QStringLiteral("Best Before")},
                                                         {9, QStringLiteral("Others")}};
    return types;
}

// A label over an input, as one block that shows and hides together.
QWidget* labelled(const QString& label, QWidget* input, QWidget* parent) {
    // The block becomes the owner of the input, so callers may pass an input without a parent.
    // Hiding the block hides label and input in one step.
    auto* block = new QWidget(parent);
    auto* layout = new QVBoxLayout(block);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(label, block));
    input->setParent(block);
    layout->addWidget(input);
    return block;
}

} // namespace

// Only the kind, the record and the callback are handed on here; the inputs are built later,
// through buildInputs.
RUKFreshFrozenProductsWidget::RUKFreshFrozenProductsWidget(NonRUKTrackingModel value, OnChanged onChanged,
                                                           QWidget* parent)
    : NonRUKRecordField(freshFrozenKind(), std::move(value), std::move(onChanged), parent) {}

void RUKFreshFrozenProductsWidget::buildInputs(TrackingDialogFrame* frame, QVBoxLayout* inputs) {
    // Any stored value other than 1 opens on the date side: a 5 becomes 0, so one of the two
    // segments is checked.
    selectionType_ = current_.selectionType == 1 ? 1 : 0;
    dateType_ = current_.productionDateType;
    date_ = current_.selectedDate;
    const AppColorScheme& colors = AppTheme::current().colors;

    auto* segments = new QHBoxLayout;
    segments->setSpacing(0);
    auto* group = new QButtonGroup(frame);
    const QList<std::tuple<qint64, QString, QString, TrackingIcon>> choices{
        {0, QStringLiteral("Date"), QStringLiteral("freshFrozenSegmentDate"), TrackingIcon::calendar},
        {1, QStringLiteral("Serial / Lot #"), QStringLiteral("freshFrozenSegmentSerial"), TrackingIcon::tag}};
    for (const auto& [value, text, name, icon] : choices) {
        auto* segment = new QPushButton(trackingIcon(icon, 16, colors.primary), text, frame);
        segment->setObjectName(name);
        segment->setCheckable(true);
        // The check state is set before the group's signal is connected, so opening the dialog
        // does not count as a change.
        segment->setChecked(value == selectionType_);
        segment->setCursor(Qt::PointingHandCursor);
        segment->setStyleSheet(QStringLiteral("QPushButton { padding: 6px 14px; border: 1px solid %1; }"
                                              "QPushButton:checked { background: %2; color: %3; }")
                                   .arg(colors.outline.name(), colors.secondaryContainer.name(),
                                        colors.onSecondaryContainer.name()));
        // The choice's value doubles as the button id, which is why the click handler can store
        // the id directly as selectionType_.
        group->addButton(segment, int(value));
        segments->addWidget(segment, 1);
    }
    group->setExclusive(true);
    inputs->addLayout(segments);
    // idClicked reports clicks only, not calls to setChecked. The date and the typed texts are
    // left alone here, so switching to the other segment and back loses nothing.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        selectionType_ = id;
        inputChanged();
        showInputs();
    });

    // One container holds the three date rows, so the whole date side can be hidden without
    // touching each row's own state.
    dateArea_ = new QWidget(frame);
    auto* dateLayout = new QVBoxLayout(dateArea_);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    auto* type = new QComboBox;
    type->setObjectName(QStringLiteral("freshFrozenDateType"));
    for (const auto& [value, text] : dateTypes()) {
        type->addItem(text, value);
    }
    // findData gives -1 for an unknown kind. A stored 2 gives index 2, a stored 9 gives index 3,
    // and a stored 5 falls back to index 0.
    const int at = type->findData(dateType_);
    type->setCurrentIndex(at < 0 ? 0 : at);
    dateType_ = type->currentData().toLongLong(); // a kind the list lacks counts as none chosen
    dateLayout->addWidget(labelled(QStringLiteral("Date Type"), type, dateArea_));
    description_ = new QLineEdit(current_.dateDescription);
    description_->setObjectName(QStringLiteral("freshFrozenDescription"));
    description_->setPlaceholderText(QStringLiteral("Enter date description"));
    descriptionRow_ = labelled(QStringLiteral("Description"), description_, dateArea_);
    dateLayout->addWidget(descriptionRow_);
    dateButton_ = trackingDateButton(QStringLiteral("freshFrozenDate"), nullptr);
    dateRow_ = labelled(QStringLiteral("Date"), dateButton_, dateArea_);
    dateLayout->addWidget(dateRow_);
    inputs->addWidget(dateArea_);

    serial_ = new QLineEdit(current_.serialLotNumber);
    serial_->setObjectName(QStringLiteral("freshFrozenSerial"));
    serial_->setPlaceholderText(QStringLiteral("Enter serial or lot #"));
    serialRow_ = labelled(QStringLiteral("Serial / Lot #"), serial_, frame);
    inputs->addWidget(serialRow_);

    // Connected after the first setCurrentIndex and after all rows exist, so the handler runs only
    // for later changes.
    connect(type, &QComboBox::currentIndexChanged, this, [this, type](int index) {
        dateType_ = type->itemData(index).toLongLong();
        inputChanged();
        showInputs();
    });
    // textEdited fires for the user's typing and not for setText. The text itself is not copied
    // here; validateInputs and commit read it from the line edits.
    connect(description_, &QLineEdit::textEdited, this, [this] { inputChanged(); });
    connect(serial_, &QLineEdit::textEdited, this, [this] { inputChanged(); });
    connect(dateButton_, &QPushButton::clicked, this, [this] { spawn(pickDate()); });
    showInputs();
}

// Sets every row from the working copies, so it can be called after any change and in any order.
// The rows inside dateArea_ get their state even while the serial side is chosen, and they appear
// correctly when the date side returns.
void RUKFreshFrozenProductsWidget::showInputs() {
    // The guarded pointers are null before the first dialog is built and after its widgets are
    // gone. The description row, date row and date button live inside dateArea_, so its test
    // covers them too.
    if (!dateArea_ || !serialRow_) {
        return;
    }
    dateArea_->setVisible(selectionType_ == 0);
    descriptionRow_->setVisible(dateType_ == NonRUKTrackingModel::kOtherDateKind);
    dateRow_->setVisible(dateType_ == 1 || dateType_ == 2);
    serialRow_->setVisible(selectionType_ == 1);
    setTrackingDateText(dateButton_, date_);
}

// Checks only what the chosen side shows and returns at most one message; an empty list lets the
// save go on. Text left on the hidden side is not looked at.
QStringList RUKFreshFrozenProductsWidget::validateInputs() {
    if (selectionType_ == 1) {
        // A line edit that no longer exists counts as empty, and so does text of spaces alone.
        if (!serial_ || serial_->text().trimmed().isEmpty()) {
            return {QStringLiteral("Serial / Lot # is required.")};
        }
        return {};
    }
    if (dateType_ == NonRUKTrackingModel::kOtherDateKind) {
        if (!description_ || description_->text().trimmed().isEmpty()) {
            return {QStringLiteral("Date description is required.")};
        }
        return {};
    }
    // With type 2 and no date the answer is "Please select a date."; with type 0 the code falls
    // through to the request for a date type.
    if (dateType_ == 1 || dateType_ == 2) {
        return date_.isEmpty() ? QStringList{QStringLiteral("Please select a date.")} : QStringList{};
    }
    return {QStringLiteral("Please select a date type.")};
}

// Starts from an empty record, so values of the side not chosen are dropped. With selectionType_
// 1, dateType_ 2, a picked date and the text " L77 ", the record gets type 0, no date and the
// serial "L77". It does no checks of its own and relies on validateInputs having passed.
void RUKFreshFrozenProductsWidget::commit() {
    const bool serial = selectionType_ == 1;
    const bool other = !serial && dateType_ == NonRUKTrackingModel::kOtherDateKind;
    NonRUKTrackingModel record;
    record.selectionType = selectionType_;
    record.productionDateType = serial ? 0 : dateType_;
    record.dateDescription = other && description_ ? description_->text().trimmed() : QString();
    record.selectedDate = !serial && !other ? date_ : QString();
    record.serialLotNumber = serial && serial_ ? serial_->text().trimmed() : QString();
    store(record);
}

} // namespace qv
