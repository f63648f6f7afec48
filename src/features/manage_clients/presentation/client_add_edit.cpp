/*
 * Builds the page for adding or editing a client and saves it. The client being edited lives in
 * the watched ClientForm state: a control writes its change there, and the watch calls render(),
 * which compares the state's Shape with the one on screen. A different Shape rebuilds the
 * sections; the same one keeps the widgets, so typing does not lose the focus. save() reads that
 * same state, checks the lists and then the fields, and awaits the form's own save. A handler can
 * therefore cause the removal of the widget that called it, which is why old widgets are deleted
 * later.
 */
#include "features/manage_clients/presentation/client_add_edit.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "features/home/menu/menu_icon.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "features/manage_clients/presentation/client_icons.h"
#include "features/manage_clients/presentation/clients_list.h"
#include "widgets/forms/form.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

namespace {

// Key of the page argument that carries the client to edit; descriptor() leaves it out for a new
// client.
const QString kExistingKey = ClientAddEdit::kExisting;

// The title is read as rich text, so characters such as & or < in it would count as markup. Text
// and underline share one colour through the repeated %1.
QLabel* sectionHeader(ClientGlyph glyph, const QString& title, QWidget* parent) {
    const AppColorScheme& colors = AppTheme::current().colors;
    auto* header = new QLabel(parent);
    header->setTextFormat(Qt::RichText);
    header->setObjectName(QStringLiteral("clientSection"));
    header->setText(title);
    header->setFont(AppFonts::font(Typeface::nunitoSans, 15, 700));
    header->setStyleSheet(
        QStringLiteral("color: %1; border-bottom: 2px solid %1; padding: 4px 0;").arg(colors.primary.name()));
    Q_UNUSED(glyph);
    return header;
}

// The error flag recolours icon, text and border together, so a button turns into a warning once a
// save was tried with its list empty. The colour is fixed when the button is made; a change needs
// a rebuild.
QPushButton* outlinedButton(const QString& name, const QString& text, bool error, QWidget* parent) {
    const AppColorScheme& colors = AppTheme::current().colors;
    const QColor color = error ? colors.error : colors.primary;
    auto* button = new QPushButton(
        QIcon(clientPixmap(ClientGlyph::add, 18, color, parent->devicePixelRatioF())), text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; color: %1; border-radius: 8px;"
                                         " padding: 10px; background: transparent; }")
                              .arg(color.name()));
    return button;
}

QLabel* errorLine(const QString& name, const QString& text, QWidget* parent) {
    auto* line = new QLabel(text, parent);
    line->setObjectName(name);
    line->setFont(AppFonts::font(Typeface::nunitoSans, 12));
    line->setStyleSheet(QStringLiteral("color: %1;").arg(AppTheme::current().colors.error.name()));
    return line;
}

// The border is bound to the object name through the # selector. Without it the style would also
// reach the labels and other frames inside the card.
QWidget* card(const QString& name, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    const AppColorScheme& colors = AppTheme::current().colors;
    frame->setStyleSheet(QStringLiteral("#%1 { border: 1px solid %2; border-radius: 12px; }")
                             .arg(name, colors.outlineVariant.name()));
    return frame;
}

// Equal stretch factors give both widgets half the width. The row has no parent yet: the caller
// must add it to a layout, which then owns it.
QHBoxLayout* sideBySide(QWidget* left, QWidget* right) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(left, 1);
    row->addWidget(right, 1);
    return row;
}

} // namespace

ClientAddEdit::ClientAddEdit(std::optional<ClientModel> existing, QWidget* parent)
    : QWidget(parent)
    , existing_(std::move(existing))
    , form_(ProviderContainer::instance(), clientFormProvider, this, [this] { render(); })
    , back_(new QToolButton) {
    setObjectName(QStringLiteral("clientAddEdit"));
    const AppColorScheme& colors = AppTheme::current().colors;

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("clientAddEditBar"));
    // A plain child widget does not paint its palette's window colour by itself; without this the
    // white titles would stand on the page's background.
    bar->setAutoFillBackground(true);
    QPalette barPalette = bar->palette();
    barPalette.setColor(QPalette::Window, colors.primary);
    bar->setPalette(barPalette);
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(8, 4, 16, 4);
    back_->setObjectName(QStringLiteral("clientBackButton"));
    back_->setIcon(QIcon(glyphPixmap(MenuGlyph::arrowBack, 24, Qt::white, devicePixelRatioF())));
    back_->setIconSize(QSize(24, 24));
    back_->setAutoRaise(true);
    back_->setToolTip(QStringLiteral("Back"));
    // The handler captures nothing, so the move to the list does not rely on this page staying
    // alive while it runs.
    connect(back_, &QToolButton::clicked, this,
            [] { spawn(selectedAppDrawerMenu().moveToWidget(ClientsList::descriptor())); });
    // The button was made without a parent; adding it to the bar's layout makes the bar its owner.
    barRow->addWidget(back_);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(0);
    auto* area = new QLabel(QStringLiteral("Manage Clients"), bar);
    area->setObjectName(QStringLiteral("clientAddEditArea"));
    area->setFont(AppFonts::font(Typeface::nunitoSans, 12));
    auto* title =
        new QLabel(existing_ ? QStringLiteral("Edit Client") : QStringLiteral("Add New Client"), bar);
    title->setObjectName(QStringLiteral("clientAddEditTitle"));
    title->setFont(AppFonts::font(Typeface::nunitoSans, 18, 700));
    for (QLabel* label : {area, title}) {
        label->setStyleSheet(QStringLiteral("color: white;"));
        titles->addWidget(label);
    }
    barRow->addLayout(titles, 1);

    auto* scroll = new QScrollArea(this);
    scroll_ = scroll;
    scroll->setObjectName(QStringLiteral("clientFormScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the width of the view, which the page needs because the horizontal
    // scroll bar is turned off below.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    content_ = new QWidget;
    sections_ = new QVBoxLayout(content_);
    sections_->setContentsMargins(16, 16, 16, 16);
    sections_->setSpacing(12);
    scroll->setWidget(content_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(bar);
    column->addWidget(scroll, 1);

    // Editing and creating are separate rights. Without the one that applies, save_ and spinner_
    // stay null, so later code must test save_ before using either.
    const UserProfileAccessModel rights = ClientsList::rights();
    if (existing_ ? rights.canEdit() : rights.canCreate()) {
        auto* bottom = new QWidget(this);
        auto* bottomRow = new QHBoxLayout(bottom);
        bottomRow->setContentsMargins(16, 8, 16, 16);
        save_ = new QPushButton(
            QIcon(clientPixmap(ClientGlyph::check, 20, colors.onPrimary, devicePixelRatioF())),
            existing_ ? QStringLiteral("Save Changes") : QStringLiteral("Save Client"), bottom);
        save_->setObjectName(QStringLiteral("clientSaveButton"));
        save_->setMinimumHeight(48);
        save_->setCursor(Qt::PointingHandCursor);
        save_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border-radius: 10px;"
                                            " font-weight: 600; } QPushButton:disabled { background: %3; }")
                                 .arg(colors.primary.name(), colors.onPrimary.name(), colors.outline.name()));
        spinner_ = new Spinner(colors.onPrimary, 18, save_);
        spinner_->setObjectName(QStringLiteral("clientSaveSpinner"));
        // Taking 18 as the spinner's size, y = 15 centres it in the button's minimum height of 48:
        // (48 - 18) / 2 = 15.
        spinner_->move(16, 15);
        spinner_->hide();
        // save() is a coroutine, so the click starts it and returns at once; the window stays
        // usable while the answer is awaited.
        connect(save_, &QPushButton::clicked, this, [this] { spawn(save()); });
        bottomRow->addWidget(save_);
        column->addWidget(bottom);
    }

    // The list loads the form before it opens this screen; opened otherwise, load here.
    QTimer::singleShot(0, this, [this] {
        // Runs from the event loop after the constructor has ended, and is dropped if the page is
        // gone by then. Equal ids mean the form already holds this client, so it is not loaded
        // again.
        if (existing_ && form_->state().id != existing_->id) {
            form_->load(*existing_);
        }
    });
    // Nothing has been shown yet, so this first call builds the sections from the state as it
    // stands, before the delayed check above runs.
    render();
}

void ClientAddEdit::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Going through click() keeps one way out for both the key and the arrow. Accepting the
        // event stops it from travelling on to the parent widgets.
        back_->click();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// The client is copied into a QVariant, so the page that is opened does not depend on the caller's
// object.
PageDescriptor ClientAddEdit::descriptor(std::optional<ClientModel> existing) {
    QVariantMap arguments;
    if (existing) {
        arguments.insert(kExistingKey, QVariant::fromValue(*existing));
    }
    return PageDescriptor(PageKinds::ClientAddEdit, arguments);
}

// Looked up by name because a rebuild replaces the button. The result is null once the list has
// reached kMostAddresses, and a pointer kept by the caller goes stale at the next rebuild.
QPushButton* ClientAddEdit::addAddressButton() const {
    return content_->findChild<QPushButton*>(QStringLiteral("clientAddAddress"));
}

// Null once the list has reached kMostContacts; like the address button, it must be fetched again
// after a rebuild.
QPushButton* ClientAddEdit::addContactButton() const {
    return content_->findChild<QPushButton*>(QStringLiteral("clientAddContact"));
}

// Holds just what changes the set of widgets. Typing a city gives an equal Shape, while ticking a
// default box turns, say, contacts [true, false] into [true, true] and so counts as different. A
// new field that adds, removes or swaps widgets must be included here, or the page will not follow
// it.
ClientAddEdit::Shape ClientAddEdit::shapeOf(const ClientModel& client) const {
    Shape shape;
    shape.clientTypeId = client.clientTypeId;
    for (const ClientAddressModel& address : client.addresses) {
        shape.addresses.append({address.addressLabelTypeId, address.isDefault});
    }
    for (const ClientContactModel& contact : client.contacts) {
        shape.contacts.append(contact.isDefault);
    }
    shape.saveAttempted = saveAttempted_;
    return shape;
}

void ClientAddEdit::render() {
    const Shape shape = shapeOf(form_->state());
    // An empty optional differs from any Shape, so the first call takes this branch.
    if (shown_ != shape) {
        // Stored before the rebuild, so a render() reached while the widgets are being made sees
        // an equal Shape and does not start a second rebuild.
        shown_ = shape;
        rebuild();
    } else if (fields_) {
        fields_->revalidate(); // the mobile's check reads the e-mail
    }
}

void ClientAddEdit::rebuild() {
    // The change may come from a widget being replaced: it leaves the page now and goes later.
    while (QLayoutItem* item = sections_->takeAt(0)) {
        // The stretch at the end has no widget, so only its layout item is deleted.
        if (QWidget* widget = item->widget()) {
            widget->hide();
            // Taking the widget out of content_ at once matters: until the delayed deletion runs,
            // findChild() could still return an old button and the Tab order would include old
            // fields.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // takeAt() hands the item over to the caller. Deleting it frees the layout's wrapper, not
        // the widget.
        delete item;
    }
    if (fields_) {
        // Deleted later for the same reason as the widgets: one of its fields may have sent the
        // signal that led here.
        fields_->deleteLater();
    }
    // Must exist before the build methods below run, since textField() adds each new field to it.
    fields_ = new Form(Validation::onUserInteraction, this);
    const ClientModel& client = form_->state();
    const AppColorScheme& colors = AppTheme::current().colors;

    sections_->addWidget(sectionHeader(ClientGlyph::person, QStringLiteral("Client Type"), content_));
    sections_->addWidget(buildTypeSection());
    sections_->addWidget(sectionHeader(ClientGlyph::person, QStringLiteral("Client Information"), content_));
    sections_->addWidget(buildNamesSection());

    sections_->addWidget(sectionHeader(ClientGlyph::label, QStringLiteral("Addresses (up to 3)"), content_));
    for (qsizetype i = 0; i < client.addresses.size(); ++i) {
        sections_->addWidget(buildAddressCard(i));
    }
    // An empty list is marked as an error only after a first press of Save, so a new form does not
    // open in red.
    const bool noAddress = saveAttempted_ && client.addresses.isEmpty();
    if (client.addresses.size() < ClientForm::kMostAddresses) {
        auto* add = outlinedButton(QStringLiteral("clientAddAddress"), QStringLiteral("Add Address"),
                                   noAddress, content_);
        connect(add, &QPushButton::clicked, this, [this] {
            // Asked at the moment of the click. The new address starts with the first label still
            // free; with none left the click does nothing. The longer list changes the Shape, and
            // the new card comes from the rebuild that follows.
            const QList<AddressLabelType> free = form_->availableAddressLabels();
            if (!free.isEmpty()) {
                form_->addAddress(ClientAddressModel::empty(free.first().id()));
            }
        });
        sections_->addWidget(add);
    }
    if (noAddress) {
        sections_->addWidget(errorLine(QStringLiteral("clientAddressesError"),
                                       QStringLiteral("At least one address is required"), content_));
    }

    sections_->addWidget(
        sectionHeader(ClientGlyph::people, QStringLiteral("Contact Persons (up to 2)"), content_));
    for (qsizetype i = 0; i < client.contacts.size(); ++i) {
        sections_->addWidget(buildContactCard(i));
    }
    const bool noContact = saveAttempted_ && client.contacts.isEmpty();
    if (client.contacts.size() < ClientForm::kMostContacts) {
        auto* add = outlinedButton(QStringLiteral("clientAddContact"), QStringLiteral("Add Contact"),
                                   noContact, content_);
        connect(add, &QPushButton::clicked, this, [this] { form_->addContact(ClientContactModel::empty()); });
        sections_->addWidget(add);
    }
    if (noContact) {
        sections_->addWidget(errorLine(QStringLiteral("clientContactsError"),
                                       QStringLiteral("At least one contact person is required"), content_));
    }
    // Takes up the spare height, so a short form stays at the top instead of spreading its rows
    // apart.
    sections_->addStretch(1);
    Q_UNUSED(colors);
    // Has to come last, because it walks the widgets that the steps above have made.
    putFieldsInReadingOrder();
}

void ClientAddEdit::putFieldsInReadingOrder() {
    // New widgets join the end of the window's focus chain, after the shell's bar and drawer: Tab
    // would reach the fields last and Save before them. The form's controls are put back between
    // the scrolling area and Save, in the order they stand (each row left to right).
    QWidget* previous = scroll_;
    // findChildren() goes depth first through children in the order they were added, so the order
    // in which the build methods create controls decides the Tab order. Making a right-hand field
    // before its left-hand neighbour would swap them for the keyboard.
    for (QWidget* control : content_->findChildren<QWidget*>()) {
        // A drop-down's list is a window of its own, outside the chain.
        if (control->window() != window() || !(control->focusPolicy() & Qt::TabFocus) ||
            control->focusProxy()) {
            continue;
        }
        // Each control is linked behind the one before. With two fields A and B the chain becomes
        // scroll area, A, B, and then Save if it exists.
        QWidget::setTabOrder(previous, control);
        previous = control;
    }
    if (save_) {
        QWidget::setTabOrder(previous, save_);
    }
}

namespace {

// An outlined text field that starts from the state's text and reports every change at once.
LabeledField* textField(Form& form, const QString& name, const QString& label, const QString& text,
                        bool required, std::function<void(const QString&)> onChange, QWidget* parent) {
    // The text is set before textChanged is connected, so filling a field from the state is not
    // reported back as a change.
    auto* edit = new QLineEdit(text);
    edit->setObjectName(name);
    auto* field = new LabeledField(label, edit, parent);
    if (required) {
        field->setTextRule([label](const QString& value) {
            // Spaces alone count as empty: a City of three spaces gives "City is required".
            return value.trimmed().isEmpty() ? label + QStringLiteral(" is required") : QString();
        });
    }
    // With the field as context, the connection ends when the field is destroyed, and the callback
    // goes with it.
    QObject::connect(edit, &QLineEdit::textChanged, field,
                     [onChange = std::move(onChange)](const QString& value) { onChange(value); });
    // Puts the field under the form's control; save() relies on this when it calls validate() on
    // the whole form.
    form.add(field);
    return field;
}

} // namespace

QWidget* ClientAddEdit::buildTypeSection() {
    auto* box = new QWidget(content_);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // A button group is exclusive by default, so checking one segment unchecks the other.
    auto* group = new QButtonGroup(box);
    // The ids come from ClientType, personal being 2 and company 1; the order here is the order on
    // screen, not that of the ids.
    const QList<std::tuple<QString, qint64, ClientGlyph>> segments{
        {QStringLiteral("Personal"), ClientType::personal, ClientGlyph::person},
        {QStringLiteral("Company"), ClientType::company, ClientGlyph::business}};
    const AppColorScheme& colors = AppTheme::current().colors;
    // The chosen segment is filled in the primary colour, the other outlined on the surface; each
    // icon in the colour of its segment's text.
    box->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %2; border-radius: 0;"
                       " padding: 0 12px; }"
                       "QPushButton:checked { background: %2; color: %3; font-weight: bold; }")
            .arg(colors.surface.name(), colors.primary.name(), colors.onPrimary.name()));
    for (const auto& [text, value, glyph] : segments) {
        auto* segment = new QPushButton(text, box);
        segment->setObjectName(QStringLiteral("clientType") + text);
        segment->setCheckable(true);
        // The style sheet draws a button's icon in its off state even when checked, so the icon
        // itself changes with the segment.
        const auto paintIcon = [this, segment, glyph = glyph, colors](bool checked) {
            segment->setIcon(QIcon(
                clientPixmap(glyph, 18, checked ? colors.onPrimary : colors.primary, devicePixelRatioF())));
        };
        connect(segment, &QPushButton::toggled, segment, paintIcon);
        segment->setChecked(form_->state().clientTypeId == value);
        // toggled is sent only when the checked state changes. The segment that starts unchecked
        // sends nothing, so without this call it would have no icon.
        paintIcon(segment->isChecked());
        segment->setMinimumHeight(40);
        group->addButton(segment);
        // clicked comes from the user and not from setChecked(), so building the page writes
        // nothing to the state. A click on the segment already chosen also arrives here and is
        // filtered out by the comparison. A real change alters the Shape and rebuilds the page,
        // this button included.
        connect(segment, &QPushButton::clicked, this, [this, value = value] {
            if (form_->state().clientTypeId != value) {
                form_->updateClientType(value);
            }
        });
        row->addWidget(segment, 1);
    }
    return box;
}

// The type decides which fields exist: a company has one name field, any other type has first and
// last name. Each handler passes just the part of the name that its own field edits.
QWidget* ClientAddEdit::buildNamesSection() {
    const ClientModel& client = form_->state();
    auto* box = new QWidget(content_);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    if (client.clientTypeId == ClientType::company) {
        column->addWidget(textField(
            *fields_, QStringLiteral("clientCompanyName"), QStringLiteral("Company Name"), client.companyName,
            true, [this](const QString& v) { form_->updateName({.companyName = v}); }, box));
        return box;
    }
    // Built left first: the keyboard's Tab order is the order the fields were made in.
    QWidget* first = textField(
        *fields_, QStringLiteral("clientFirstName"), QStringLiteral("First Name"), client.firstName, true,
        [this](const QString& v) { form_->updateName({.firstName = v}); }, box);
    QWidget* last = textField(
        *fields_, QStringLiteral("clientLastName"), QStringLiteral("Last Name"), client.lastName, true,
        [this](const QString& v) { form_->updateName({.lastName = v}); }, box);
    column->addLayout(sideBySide(first, last));
    return box;
}

QWidget* ClientAddEdit::buildAddressCard(qsizetype position) {
    // This reference serves to fill the widgets while the card is built. The handlers must not
    // keep it, since the list can change; they look the address up again by position.
    const ClientAddressModel& address = form_->state().addresses.at(position);
    QWidget* frame = card(QStringLiteral("clientAddressCard"), content_);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(12, 12, 12, 12);
    // Each change rewrites the one field of the address at this position as it stands then.
    auto update = [this, position](auto change) {
        // update() takes a function that changes one field and returns the handler for the signal.
        // The handler holds copies of the position and the function, so it can outlive this call.
        return [this, position, change](auto value) {
            // Guards against a signal from a card whose address is gone: position 2 in a list cut
            // down to 2 entries fails 2 < 2 and is ignored.
            if (position < form_->state().addresses.size()) {
                form_->updateAddress(position, change(form_->state().addresses.at(position), value));
            }
        };
    };
    auto* labelRow = new QHBoxLayout;
    auto* label = new QComboBox(frame);
    label->setObjectName(QStringLiteral("clientAddressLabel"));
    for (const AddressLabelType type : AddressLabelType::values()) {
        label->addItem(type.label(), type.id());
    }
    // findData() returns -1 for an id that is not in the list; max() turns that into 0, so the
    // first label is shown instead of a blank box.
    label->setCurrentIndex(std::max(0, label->findData(address.addressLabelTypeId)));
    // activated reports the user's choice and not setCurrentIndex(). The stored value is the
    // item's id, not its row. A new label is part of the Shape, so the cards are rebuilt.
    connect(label, &QComboBox::activated, this, [this, label, update](int) {
        update([](ClientAddressModel a, qint64 id) { return a.copyWith({.addressLabelTypeId = id}); })(
            label->currentData().toLongLong());
    });
    labelRow->addWidget(new LabeledField(QStringLiteral("Address Label"), label, frame), 1);
    auto* remove = new QToolButton(frame);
    remove->setObjectName(QStringLiteral("clientRemoveAddress"));
    remove->setToolTip(QStringLiteral("Remove address"));
    remove->setIcon(
        QIcon(clientPixmap(ClientGlyph::trash, 20, AppTheme::current().colors.error, devicePixelRatioF())));
    remove->setAutoRaise(true);
    // Later addresses move up by one after a removal. The positions held by handlers stay right
    // because a changed list length alters the Shape and rebuilds the cards.
    connect(remove, &QToolButton::clicked, this, [this, position] { form_->removeAddress(position); });
    labelRow->addWidget(remove, 0, Qt::AlignBottom);
    column->addLayout(labelRow);
    auto* isDefault = new QCheckBox(QStringLiteral("Default address"), frame);
    isDefault->setObjectName(QStringLiteral("clientAddressDefault"));
    // Set before toggled is connected, since setChecked() would otherwise send the signal and
    // write to the state during the build.
    isDefault->setChecked(address.isDefault);
    connect(isDefault, &QCheckBox::toggled, this, [update](bool on) {
        update([](ClientAddressModel a, bool v) { return a.copyWith({.isDefault = v}); })(on);
    });
    column->addWidget(isDefault);
    using Text = std::function<ClientAddressModel(ClientAddressModel, QString)>;
    // This helper captures by reference and must be used only inside this method; what the fields
    // keep is the handler returned by update(), which holds copies.
    auto field = [&](const QString& name, const QString& text, const QString& value, bool required,
                     Text change) {
        return textField(*fields_, name, text, value, required, update(change), frame);
    };
    column->addWidget(field(QStringLiteral("clientAddress1"), QStringLiteral("Address Line 1"),
                            address.address1, true,
                            [](ClientAddressModel a, QString v) { return a.copyWith({.address1 = v}); }));
    column->addWidget(field(QStringLiteral("clientAddress2"), QStringLiteral("Address Line 2 (optional)"),
                            address.address2, false,
                            [](ClientAddressModel a, QString v) { return a.copyWith({.address2 = v}); }));
    // Created before the state field so that Tab goes from left to right; the same holds for
    // country and zip below.
    QWidget* city = field(QStringLiteral("clientCity"), QStringLiteral("City"), address.city, true,
                          [](ClientAddressModel a, QString v) { return a.copyWith({.city = v}); });
    QWidget* state = field(QStringLiteral("clientState"), QStringLiteral("Province / State"), address.state,
                           true, [](ClientAddressModel a, QString v) { return a.copyWith({.state = v}); });
    column->addLayout(sideBySide(city, state));
    QWidget* country =
        field(QStringLiteral("clientCountry"), QStringLiteral("Country"), address.country, true,
              [](ClientAddressModel a, QString v) { return a.copyWith({.country = v}); });
    QWidget* zip =
        field(QStringLiteral("clientZipCode"), QStringLiteral("Postal / ZIP Code"), address.zipCode, true,
              [](ClientAddressModel a, QString v) { return a.copyWith({.zipCode = v}); });
    column->addLayout(sideBySide(country, zip));
    return frame;
}

QWidget* ClientAddEdit::buildContactCard(qsizetype position) {
    const ClientContactModel& contact = form_->state().contacts.at(position);
    QWidget* frame = card(QStringLiteral("clientContactCard"), content_);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(12, 12, 12, 12);
    // Same scheme as for addresses: the contact is read afresh at its position, one field is
    // replaced, and a position past the end is ignored.
    auto update = [this, position](auto change) {
        return [this, position, change](auto value) {
            if (position < form_->state().contacts.size()) {
                form_->updateContact(position, change(form_->state().contacts.at(position), value));
            }
        };
    };
    auto* header = new QHBoxLayout;
    // Positions count from 0 and headings from 1, so position 0 reads "Contact 1".
    auto* name = new QLabel(QStringLiteral("Contact ") + QString::number(position + 1), frame);
    name->setObjectName(QStringLiteral("clientContactHeading"));
    name->setFont(AppFonts::font(Typeface::nunitoSans, 15, 600));
    header->addWidget(name);
    // The chip needs no update code of its own: a contact's default flag is part of the Shape, so
    // a change rebuilds the card with or without it.
    if (contact.isDefault) {
        auto* chip = new QLabel(QStringLiteral("Default"), frame);
        chip->setObjectName(QStringLiteral("clientContactDefaultChip"));
        chip->setStyleSheet(QStringLiteral("background: %1; color: %2; border-radius: 8px; padding: 2px 8px;")
                                .arg(AppTheme::current().colors.primaryContainer.name(),
                                     AppTheme::current().colors.onPrimaryContainer.name()));
        header->addWidget(chip);
    }
    header->addStretch(1);
    auto* isDefault = new QCheckBox(frame);
    isDefault->setObjectName(QStringLiteral("clientContactDefault"));
    isDefault->setChecked(contact.isDefault);
    connect(isDefault, &QCheckBox::toggled, this, [update](bool on) {
        update([](ClientContactModel c, bool v) { return c.copyWith({.isDefault = v}); })(on);
    });
    header->addWidget(isDefault);
    auto* remove = new QToolButton(frame);
    remove->setObjectName(QStringLiteral("clientRemoveContact"));
    remove->setToolTip(QStringLiteral("Remove contact"));
    remove->setIcon(
        QIcon(clientPixmap(ClientGlyph::trash, 20, AppTheme::current().colors.error, devicePixelRatioF())));
    remove->setAutoRaise(true);
    connect(remove, &QToolButton::clicked, this, [this, position] { form_->removeContact(position); });
    header->addWidget(remove);
    column->addLayout(header);
    using Text = std::function<ClientContactModel(ClientContactModel, QString)>;
    auto field = [&](const QString& objectName, const QString& text, const QString& value, bool required,
                     Text change) {
        return textField(*fields_, objectName, text, value, required, update(change), frame);
    };
    QWidget* first =
        field(QStringLiteral("clientContactFirstName"), QStringLiteral("First Name"), contact.firstName, true,
              [](ClientContactModel c, QString v) { return c.copyWith({.firstName = v}); });
    QWidget* last =
        field(QStringLiteral("clientContactLastName"), QStringLiteral("Last Name"), contact.lastName, true,
              [](ClientContactModel c, QString v) { return c.copyWith({.lastName = v}); });
    column->addLayout(sideBySide(first, last));
    // Not marked as required, because an e-mail address alone is enough; the check below covers
    // the two fields together.
    LabeledField* mobile =
        field(QStringLiteral("clientMobile"), QStringLiteral("Mobile Number"), contact.mobileNumber, false,
              [](ClientContactModel c, QString v) { return c.copyWith({.mobileNumber = v}); });
    // The cast holds because textField() puts a QLineEdit into each field it makes.
    static_cast<QLineEdit*>(mobile->editor())->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    // Reads both values from the state, not from this field's text. With no mobile number and
    // "a@b" as e-mail it passes; with both blank the message stands at the mobile field. render()
    // runs it again after the e-mail changes.
    mobile->setCheck([this, position] {
        if (position >= form_->state().contacts.size()) {
            return QString();
        }
        const ClientContactModel& now = form_->state().contacts.at(position);
        return now.mobileNumber.trimmed().isEmpty() && now.emailAddress.trimmed().isEmpty()
                   ? QStringLiteral("At least a mobile number or email is required")
                   : QString();
    });
    column->addWidget(mobile);
    LabeledField* email =
        field(QStringLiteral("clientEmail"), QStringLiteral("Email Address"), contact.emailAddress, false,
              [](ClientContactModel c, QString v) { return c.copyWith({.emailAddress = v}); });
    static_cast<QLineEdit*>(email->editor())->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    // A blank address passes here, as the mobile check decides whether one is needed. Otherwise an
    // @ is enough: "ann" is refused, "ann@" accepted.
    email->setTextRule([](const QString& text) {
        return !text.trimmed().isEmpty() && !text.contains(QLatin1Char('@'))
                   ? QStringLiteral("Enter a valid email")
                   : QString();
    });
    column->addWidget(email);
    return frame;
}

QCoro::Task<> ClientAddEdit::save() {
    // A press that arrives while an earlier save is still running ends here, so the same client is
    // not sent twice.
    if (!saving_.tryBegin()) {
        co_return;
    }
    // The page can be destroyed while the save is awaited; this pointer then becomes null and
    // tells the code after the wait.
    QPointer<ClientAddEdit> self(this);
    if (!saveAttempted_) {
        // Part of the Shape, so render() rebuilds the page with the errors for empty lists. It
        // must happen before validate(): a rebuild afterwards would replace the fields that had
        // just been marked.
        saveAttempted_ = true;
        render();
    }
    const ClientModel client = form_->state();
    const auto anyDefault = [](const auto& list) {
        return std::any_of(list.begin(), list.end(), [](const auto& e) { return e.isDefault; });
    };
    QString problem;
    // For each list the test for empty comes before the one for a default. any_of() is false for
    // an empty list, so the other order would ask for a default address when there is none to
    // choose. Only the first problem found is reported.
    if (client.addresses.isEmpty()) {
        problem = QStringLiteral("At least one address is required.");
    } else if (!anyDefault(client.addresses)) {
        problem = QStringLiteral("Please set a default address.");
    } else if (client.contacts.isEmpty()) {
        problem = QStringLiteral("At least one contact person is required.");
    } else if (!anyDefault(client.contacts)) {
        problem = QStringLiteral("Please set a default contact person.");
    }
    if (!problem.isEmpty()) {
        // Each early exit after tryBegin() has to release the guard, or the next press would be
        // turned away.
        saving_.cancel();
        CCNotifiers(this).showErrorMessage(problem);
        co_return;
    }
    // Uses the form made by the latest rebuild, so the checks run on the fields now on screen.
    if (fields_ && !fields_->validate()) {
        saving_.cancel();
        co_return;
    }
    if (save_) {
        save_->setEnabled(false);
        // The check mark makes room for the spinner, which sits inside the button; it is painted
        // again after the wait.
        save_->setIcon(QIcon());
        spinner_->show();
    }
    ClientForm* form = form_.get();
    const ApiResult result = co_await form->save();
    // Ends even when a pushed page hides this one: the form must not stay saving.
    if (!self) {
        // No member may be touched between the wait and this test, because the page may no longer
        // exist.
        co_return;
    }
    if (save_) {
        // Restored whatever the result, so after a failure the user can correct the entries and
        // press Save again.
        save_->setEnabled(true);
        save_->setIcon(QIcon(
            clientPixmap(ClientGlyph::check, 20, AppTheme::current().colors.onPrimary, devicePixelRatioF())));
        spinner_->hide();
    }
    // Status 1 is treated as success and leads back to the list. Any other value keeps the page
    // open with its entries.
    if (result.bresp.status == 1) {
        saving_.succeeded();
        CCNotifiers(this).showSuccessMessage(existing_ ? QStringLiteral("Client updated.")
                                                       : QStringLiteral("Client saved."));
        spawn(selectedAppDrawerMenu().moveToWidget(ClientsList::descriptor()));
        co_return;
    }
    // The message is copied into the callback, so it does not depend on result, which ends with
    // this coroutine.
    saving_.failed([this, message = result.bresp.message] { CCNotifiers(this).showErrorMessage(message); });
}

} // namespace qv
