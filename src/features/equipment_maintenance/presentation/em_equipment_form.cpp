/*
 * Builds the equipment form shared by the add and edit pages and runs its save. The constructor
 * fills fields, choices and specification rows from a starting record; subclasses keep the
 * pictures, give the base record and do the sending. The selected location and room ids are the
 * state that the dropdowns, the checks and record() share, and they may change whenever a list
 * loads. A save checks the form, gathers record(), awaits send() and on success moves to the
 * return page. Subclasses must call picturesChanged() at the end of their own constructor.
 */
#include "features/equipment_maintenance/presentation/em_equipment_form.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "features/equipment_maintenance/providers/equipment_main.h"
#include "features/equipment_maintenance/widgets/em_card_header.h"
#include "features/equipment_maintenance/widgets/em_dropdown.h"
#include "features/equipment_maintenance/widgets/em_form_parts.h"
#include "features/equipment_maintenance/widgets/em_image_rows.h"
#include "features/home/menu/menu_icon.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/camera/photo_glyphs.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/plain_label.h"
#include "widgets/forms/form.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/loading_overlay_service.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int kFootHeight = 64;
const QString kSaveFailed =
    QStringLiteral("An error has occured while processing the request. Please try again later.");

// "12" gives 12; empty or non-numeric text gives 0, the id the checks treat as no choice.
qint64 idOf(const QString& text) {
    bool ok = false;
    const qint64 id = text.toLongLong(&ok);
    return ok ? id : 0;
}

QString countText(qsizetype n) {
    // Only 1 is singular: "0 images", "1 image", "2 images".
    return QString::number(n) + QStringLiteral(" image") + (n == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

// Ids and rows are copied from the starting record, which is not kept. A null return page is
// replaced by the equipment list, so saveEquipment can move there without testing.
EmEquipmentForm::EmEquipmentForm(Texts texts, const EmEquipmentModel& start, PageDescriptor returnPage,
                                 QWidget* parent)
    : QWidget(parent)
    , selectedLocationId_(QString::number(start.locationId))
    , selectedRoomId_(QString::number(start.roomId))
    , electricalRows_(start.electricalSpecification)
    , mechanicalRows_(start.mechanicalSpecification)
    , returnPage_(returnPage.isNull() ? PageDescriptor(PageKinds::EMEquipments) : std::move(returnPage))
    , locations_(ProviderContainer::instance(), equipmentLocationDrpDwnListProvider, this,
                 [this] { refreshLocations(); })
    , rooms_(ProviderContainer::instance(), equipmentRoomDrpDwnListProvider, this, [this] { refreshRooms(); })
    , form_(new Form(Validation::onSubmit, this)) {
    // Once the user changed anything, every field is checked again at every change.
    connect(form_, &Form::edited, this, [this] { form_->validate(); });
    back_ = new QToolButton;
    back_->setObjectName(QStringLiteral("equipmentFormBack"));
    back_->setIcon(QIcon(glyphPixmap(MenuGlyph::arrowBack, 24, Qt::white, devicePixelRatioF())));
    back_->setIconSize({24, 24});
    back_->setAutoRaise(true);
    back_->setToolTip(QStringLiteral("Back"));
    // Leads to the equipment list whatever returnPage_ is; that page is used only after a
    // successful save.
    connect(back_, &QToolButton::clicked, this,
            [] { spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(PageKinds::EMEquipments))); });
    auto* bar = new AppBarSubPage(QStringLiteral("Equipment Maintenance"), texts.subtitle, {.leading = back_}, this);

    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("equipmentFormScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    // The content follows the width of the viewport, which is why the horizontal scroll bar can be
    // switched off.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content_ = new QWidget;
    columns_ = new QBoxLayout(QBoxLayout::TopToBottom, content_);
    columns_->setContentsMargins(16, 16, 16, 16);
    columns_->setSpacing(16);
    left_ = new QVBoxLayout;
    left_->setSpacing(16);
    right_ = new QVBoxLayout;
    right_->setSpacing(16);
    // The left column takes all spare width. The right one has no stretch and is as wide as the
    // fixed width placeSections gives its sections.
    columns_->addLayout(left_, 1);
    columns_->addLayout(right_, 0);
    scroll_->setWidget(content_);

    // Every edit in the rows goes to a virtual handler. The subclass changes its own list, and
    // picturesChanged then hands the result back to the rows.
    images_ = new EmImageRows(EmImageRows::Options{});
    connect(images_, &EmImageRows::added, this, [this](const EMImageModel& image) { pictureAdded(image); });
    connect(images_, &EmImageRows::replaced, this,
            [this](int index, const EMImageModel& image) { pictureReplaced(index, image); });
    connect(images_, &EmImageRows::removed, this, [this](int index) { pictureRemoved(index); });
    connect(images_, &EmImageRows::moved, this, [this](int from, int to) { pictureMoved(from, to); });
    // The editors report their complete row list at each change, so record() can read the members
    // without asking the widgets.
    electrical_ = new ElectricalSpecsEdit(start.id, electricalRows_,
                                          [this](const QList<EmElectricalSpecsModel>& rows) { electricalRows_ = rows; });
    mechanical_ = new MechanicalSpecsEdit(start.id, mechanicalRows_,
                                          [this](const QList<EmMechanicalSpecsModel>& rows) { mechanicalRows_ = rows; });

    detailsSection_ =
        section(QStringLiteral("detailsSection"), EmFormGlyph::wrench, QStringLiteral("Equipment Details"),
                buildDetails(start, texts.firstEntry));
    // The title is provisional; its label is kept in imagesTitle_ so picturesChanged can write the
    // real count.
    imagesSection_ = section(QStringLiteral("imagesSection"), EmFormGlyph::image, QStringLiteral("Images (0/3)"),
                             images_, &imagesTitle_);
    electricalSection_ = section(QStringLiteral("electricalSection"), EmFormGlyph::bolt,
                                 QStringLiteral("Electrical Specifications"), electrical_);
    mechanicalSection_ = section(QStringLiteral("mechanicalSection"), EmFormGlyph::gear,
                                 QStringLiteral("Mechanical Specifications"), mechanical_);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(bar);
    page->addWidget(scroll_, 1);
    page->addWidget(buildFoot(texts.saveLabel));

    // Must come before the first refresh. showEntries does not pass the wanted id on but reads
    // back what the dropdown shows, so without this a loaded list would replace the record's
    // location and room with the first entry.
    location_->setCurrentId(selectedLocationId_);
    room_->setCurrentId(selectedRoomId_);
    // Every location and every room, the record's included, even when the last page narrowed the
    // rooms to its location.
    locations_->startForPage();
    rooms_->startForPage();
    // Shows whatever state the lists are in now, without waiting for their next change.
    refreshLocations();
    refreshRooms();
    // Needs all four sections; it gives them their first place in the columns.
    placeSections();
}

// Wraps content in a titled card. The card becomes the parent of content and so owns it, which
// lets callers pass widgets made without one. titleLabel is optional and receives the title's
// label for callers that change the text later.
QWidget* EmEquipmentForm::section(const QString& name, EmFormGlyph icon, const QString& title, QWidget* content,
                                  QLabel** titleLabel) {
    QFrame* card = emCardFrame(name, content_);
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(14);
    EmCardHeaderLook look;
    look.titleFont = AppFonts::font(Typeface::nunitoSans, 15, 700);
    look.spacing = 10;
    look.titleName = name + QStringLiteral("Title");
    auto* band = new EmCardHeader(
        name + QStringLiteral("Header"),
        [icon](const QColor& color, qreal dpr) { return emFormGlyph(icon, 20, color, dpr); }, title, nullptr,
        look, card);
    if (titleLabel) {
        *titleLabel = band->title();
    }
    column->addWidget(band);
    auto* inner = new QVBoxLayout;
    inner->setContentsMargins(16, 0, 16, 0);
    content->setParent(card);
    inner->addWidget(content);
    column->addLayout(inner);
    return card;
}

QWidget* EmEquipmentForm::buildDetails(const EmEquipmentModel& start, const QString& firstEntry) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    // A given first entry names the "0" choice in both dropdowns; without one, each asks for its
    // own kind of selection.
    location_ = new EmDropdown(QStringLiteral("locationDropdown"),
                               firstEntry.isEmpty() ? QStringLiteral("Select a Location") : firstEntry, box);
    room_ = new EmDropdown(QStringLiteral("roomDropdown"), firstEntry.isEmpty() ? QStringLiteral("Select a Room") : firstEntry,
                           box);
    locationField_ = new LabeledField(QStringLiteral("Location"), location_, box);
    // Tests the stored id instead of the widget, because the stored id is what gets saved. "0" is
    // refused, so the first entry cannot be saved, even when it is labelled "unassigned".
    locationField_->setCheck([this] {
        return selectedLocationId_.isEmpty() || selectedLocationId_ == QStringLiteral("0")
                   ? QStringLiteral("Please choose a location")
                   : QString();
    });
    roomField_ = new LabeledField(QStringLiteral("Room"), room_, box);
    roomField_->setCheck([this] {
        return selectedRoomId_.isEmpty() || selectedRoomId_ == QStringLiteral("0") ? QStringLiteral("Please choose a room")
                                                                                   : QString();
    });
    connect(location_, &EmDropdown::chosen, this, [this](const QString& id) {
        selectedLocationId_ = id;
        // A room of another location must never be saved with this one: the room is chosen again.
        selectedRoomId_ = QStringLiteral("0");
        room_->setCurrentId(selectedRoomId_);
        // Comes after the ids are stored: an edit makes the form check again, and the checks read
        // those ids.
        locationField_->markEdited();
        // Not awaited. While the narrowed list loads, the room id is already "0", so the room
        // check holds back a save.
        spawn(rooms_->refreshList(id));
    });
    connect(room_, &EmDropdown::chosen, this, [this](const QString& id) {
        selectedRoomId_ = id;
        roomField_->markEdited();
    });
    form_->add(locationField_);
    form_->add(roomField_);
    column->addWidget(locationField_);
    column->addWidget(roomField_);

    const QColor iconColor = AppTheme::current().colors.onSurfaceVariant;
    name_ = emOutlinedLineEdit(QStringLiteral("equipmentNameField"), EmFormGlyph::label, start.name, iconColor);
    auto* nameField = new LabeledField(QStringLiteral("Equipment Name"), name_, box);
    // "Pump" passes with 4 characters, "Fan" fails with 3. The text is not trimmed, so blanks
    // count towards the length.
    nameField->setTextRule([](const QString& text) {
        if (text.isEmpty()) {
            return QStringLiteral("Please enter a name");
        }
        return text.size() < 4 ? QStringLiteral("name must be at least 4 characters long") : QString();
    });
    form_->add(nameField);
    column->addWidget(nameField);

    description_ = new QPlainTextEdit(start.description);
    description_->setObjectName(QStringLiteral("equipmentDescriptionField"));
    // Tab moves to the next field instead of being typed into the text.
    description_->setTabChangesFocus(true);
    const int line = description_->fontMetrics().lineSpacing();
    // Room for three lines plus 20 pixels: a line spacing of 16 gives a height of 68.
    description_->setFixedHeight(3 * line + 20);
    auto* descriptionField = new LabeledField(QStringLiteral("Description"), description_, box);
    form_->add(descriptionField);
    column->addWidget(descriptionField);

    // Each row points at the member that receives its line edit, which record() reads later. These
    // fields get no rule here, so they may stay empty.
    const struct {
        QLineEdit** edit;
        const char* name;
        const char* label;
        EmFormGlyph icon;
        QString text;
    } plain[] = {
        {&brand_, "equipmentBrandField", "Make/Brand", EmFormGlyph::business, start.brand},
        {&serial_, "equipmentSerialField", "Serial", EmFormGlyph::numbers, start.serial},
        {&model_, "equipmentModelField", "Model", EmFormGlyph::deviceHub, start.model},
    };
    for (const auto& p : plain) {
        *p.edit = emOutlinedLineEdit(QString::fromLatin1(p.name), p.icon, p.text, iconColor);
        auto* field = new LabeledField(QString::fromLatin1(p.label), *p.edit, box);
        form_->add(field);
        column->addWidget(field);
    }
    return box;
}

QWidget* EmEquipmentForm::buildFoot(const QString& saveLabel) {
    const AppColorScheme& colors = AppTheme::current().colors;
    auto* foot = new QWidget(this);
    foot->setObjectName(QStringLiteral("equipmentFormFoot"));
    foot->setFixedHeight(kFootHeight);
    // Lets the style sheet paint the background and border of this plain widget.
    foot->setAttribute(Qt::WA_StyledBackground);
    // The selector names this one object, so its border and background do not spread to the chip
    // or the button.
    followThemeStyleSheet(foot, [](const AppTheme& t) {
        return QStringLiteral("#equipmentFormFoot { background: %1; border-top: 1px solid %2; }")
            .arg(t.colors.surface.name(), t.colors.outlineVariant.name());
    });
    auto* row = new QHBoxLayout(foot);
    row->setContentsMargins(16, 10, 16, 10);
    auto* chip = emCardFrame(QStringLiteral("imageCountChip"), foot);
    auto* chipRow = new QHBoxLayout(chip);
    chipRow->setContentsMargins(10, 4, 10, 4);
    chipRow->setSpacing(6);
    auto* chipIcon = new QLabel(chip);
    chipIcon->setPixmap(photoGlyph(PhotoGlyph::photoLibrary, 18, colors.onSurfaceVariant, devicePixelRatioF()));
    chipRow->addWidget(chipIcon);
    // Starts at zero and is corrected by the first picturesChanged().
    countLabel_ = new PlainLabel(countText(0), chip);
    countLabel_->setObjectName(QStringLiteral("imageCountLabel"));
    chipRow->addWidget(countLabel_);
    row->addWidget(chip);
    row->addStretch(1);
    save_ = new QPushButton(emFormGlyphIcon(EmFormGlyph::save, 20, colors.onPrimary), saveLabel, foot);
    save_->setObjectName(QStringLiteral("equipmentSaveButton"));
    save_->setMinimumSize(160, 44);
    emStylePrimaryButton(save_);
    connect(save_, &QPushButton::clicked, this, [this] { spawn(saveEquipment()); });
    row->addWidget(save_);
    return foot;
}

void EmEquipmentForm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Runs at every resize but returns early unless the width has crossed the two-column limit.
    placeSections();
}

// Moves the four sections between the layouts; they stay the same widgets, with what was typed and
// where the focus is.
void EmEquipmentForm::placeSections() {
    const bool two = width() >= kTwoColumnsFrom;
    // The count test lets the first call through: the left column is still empty then, even if the
    // stored mode already matches the width.
    if (two == twoColumns_ && left_->count() > 0) {
        return;
    }
    twoColumns_ = two;
    for (QWidget* s : {detailsSection_, imagesSection_, electricalSection_, mechanicalSection_}) {
        left_->removeWidget(s);
        right_->removeWidget(s);
    }
    // With the sections taken out, only the stretches of the last layout remain. Deleting a layout
    // item leaves widgets alone; left in place, the stretches would pile up at each switch.
    while (QLayoutItem* item = left_->takeAt(0)) {
        delete item;
    }
    while (QLayoutItem* item = right_->takeAt(0)) {
        delete item;
    }
    left_->addWidget(detailsSection_);
    left_->addWidget(imagesSection_);
    // In one column the order is details, images, electrical, mechanical; in two, the
    // specifications move to the right.
    QVBoxLayout* specs = two ? right_ : left_;
    specs->addWidget(electricalSection_);
    specs->addWidget(mechanicalSection_);
    left_->addStretch(1);
    // Skipped in one column, where the right layout is empty and a stretch would claim height
    // below the left one.
    if (two) {
        right_->addStretch(1);
    }
    columns_->setDirection(two ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (QWidget* s : {electricalSection_, mechanicalSection_}) {
        if (two) {
            s->setFixedWidth(kRightColumnWidth);
        } else {
            // A fixed width sets both minimum and maximum, so both have to be released for the
            // section to fill a single column.
            s->setMinimumWidth(0);
            s->setMaximumWidth(QWIDGETSIZE_MAX);
        }
    }
}

void EmEquipmentForm::refreshLocations() {
    // The list callbacks are registered before buildDetails makes the dropdowns, so a call may
    // come too early; the constructor refreshes again at its end.
    if (location_) {
        showEntries(location_, locations_->state(), selectedLocationId_);
    }
}

void EmEquipmentForm::refreshRooms() {
    if (room_) {
        showEntries(room_, rooms_->state(), selectedRoomId_);
    }
}

// A choice that the loaded entries do not hold is shown as the first entry ("0"), and so it is
// what the form holds and saves: never an id the user cannot see.
void EmEquipmentForm::showEntries(EmDropdown* dropdown, const AsyncValue<QList<DropdownItemModel>>& entries,
                                  QString& selected) {
    // Loading and failed states are shown too, but the selection changes only with a usable list.
    // With "7" selected and entries "0", "3" and "5", the dropdown falls back to "0", and the
    // field's check then refuses a save.
    dropdown->setEntries(entries);
    if (!entries.isLoading() && entries.hasValue() && !entries.hasError()) {
        selected = dropdown->comboBox()->currentData().toString();
        dropdown->setCurrentId(selected);
    }
}

void EmEquipmentForm::picturesChanged() {
    // Read afresh from the subclass, so the rows, the section title and the foot's count agree.
    const QList<EMImageModel> shown = pictures();
    images_->setImages(shown);
    imagesTitle_->setText(QStringLiteral("Images (%1/%2)").arg(shown.size()).arg(kMaxImages));
    countLabel_->setText(countText(shown.size()));
}

EmEquipmentModel EmEquipmentForm::record() const {
    // Starting from the subclass's record keeps values that have no field here, such as the id of
    // an edited equipment. Texts are taken untrimmed.
    EmEquipmentModel r = baseRecord();
    r.locationId = idOf(selectedLocationId_);
    r.roomId = idOf(selectedRoomId_);
    r.name = name_->text();
    r.description = description_->toPlainText();
    r.brand = brand_->text();
    r.serial = serial_->text();
    r.model = model_->text();
    r.imageList = pictures();
    r.electricalSpecification = electricalRows_;
    r.mechanicalSpecification = mechanicalRows_;
    return r;
}

QCoro::Task<> EmEquipmentForm::saveEquipment() {
    // The order matters: a click during a running save ends before the form is checked again, and
    // tryBegin comes last so that a failed check does not leave the form marked busy.
    if (saving_.isBusy() || !form_->validateAndReveal() || !saving_.tryBegin()) {
        co_return;
    }
    // The page or its window may be destroyed while the request runs, so both are watched through
    // guarded pointers and tested after the wait.
    QPointer<EmEquipmentForm> self(this);
    RootWindow* root = RootWindow::of(this);
    QPointer<RootWindow> rootGuard(root);
    if (root) {
        root->loading().show(QStringLiteral("Processing..."));
    }
    // Record and return page are copied before the wait, because members must not be read
    // afterwards if the form is gone.
    const EmEquipmentModel sent = record();
    const PageDescriptor returnPage = returnPage_;
    const BaseResult result = co_await send(sent);
    if (result.status == 1) {
        // afterSuccess is awaited before the move, so the edit page's thumbnails are already
        // evicted when the next page opens. The move itself happens even if the form no longer
        // exists.
        if (self) {
            co_await self->afterSuccess(sent);
        }
        spawn(selectedAppDrawerMenu().moveToWidget(returnPage));
    }
    // The overlay belongs to the window, so it has to be removed after success and failure alike,
    // also when the form is gone.
    if (rootGuard) {
        rootGuard->loading().dismiss();
    }
    // Everything below uses members of the form.
    if (!self) {
        co_return;
    }
    if (result.status == 1) {
        saving_.succeeded();
        co_return;
    }
    // Any status other than 1 ends here with the same general message; the text typed so far stays
    // in the fields.
    saving_.failed([this] { CCNotifiers(this).showErrorMessage(kSaveFailed); });
}

} // namespace qv
