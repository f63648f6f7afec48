/*
 * Shows a modal form that creates a client with one address and one contact person, then reloads
 * the client list so the new entry can be picked there. The dialog wrapper hands the form to the
 * root window's dialog layer and suspends until it closes. Inside the form, a numeric client type
 * (1 company, 2 personal) decides which name fields show, which checks apply and which names are
 * sent. Saving validates, builds a model from the editors, awaits the service and then looks the
 * popup up again, because the dialog may have closed while the request ran.
 */
#include "features/store_orders/presentation/quick_add_client_dialog.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "features/manage_clients/data/manage_clients_facade.h"
#include "features/manage_clients/data/manage_clients_service.h"
#include "features/manage_clients/providers/client_list.h"
#include "features/orders/widgets/fitting_scroll_area.h"
#include "features/orders/widgets/order_form_elements.h"
#include "features/orders/widgets/order_glyphs.h"
#include "widgets/forms/form.h"
#include "widgets/forms/press_guard.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/modal_popup.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// Preferred width reported by the form's sizeHint(); the height still comes from the layout.
constexpr int kDialogWidth = 560;
const QString kRequired = QStringLiteral("Required");

// A band in the primary-container colour with an icon and a title.
QWidget* sectionHeader(const QString& title, OrderGlyph glyph, QWidget* parent) {
    const AppColorScheme& colors = AppTheme::current().colors;
    auto* band = new QFrame(parent);
    band->setObjectName(QStringLiteral("quickAddSection"));
    QColor background = colors.primaryContainer;
    background.setAlphaF(0.6);
    // HexArgb keeps the 0.6 alpha in the style sheet. The default name() format has no alpha part
    // and would make the band opaque. The id selector keeps the background off the two labels
    // inside.
    band->setStyleSheet(QStringLiteral("#quickAddSection { background: %1; border-radius: 6px; }")
                            .arg(background.name(QColor::HexArgb)));
    auto* row = new QHBoxLayout(band);
    row->setContentsMargins(10, 6, 10, 6);
    row->setSpacing(8);
    auto* icon = new QLabel(band);
    icon->setPixmap(orderGlyphPixmap(glyph, 16, colors.onPrimaryContainer, band->devicePixelRatioF()));
    row->addWidget(icon);
    auto* text = new QLabel(title, band);
    text->setObjectName(QStringLiteral("quickAddSectionTitle"));
    text->setFont(AppFonts::font(Typeface::nunitoSans, 13, 700));
    text->setStyleSheet(QStringLiteral("color: %1;").arg(colors.onPrimaryContainer.name()));
    row->addWidget(text, 1);
    return band;
}

// The returned layout has no parent, so the caller must add it to a layout or set it on a widget.
// Equal stretch splits the row in half.
QHBoxLayout* sideBySide(QWidget* left, QWidget* right) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    row->addWidget(left, 1);
    row->addWidget(right, 1);
    return row;
}

// Reads the editor's current text. Checks and the saved model both use this, so a field holding
// nothing but spaces counts as empty in both places.
QString trimmedText(const LabeledField* field) {
    return order_form::editorOf(field)->text().trimmed();
}

// The dialog's content: header, the scrolling form and the two buttons.
class QuickAddClientForm : public QWidget {
public:
    // The page is held weakly because it can be destroyed while the dialog or its request is still
    // open. Filter 1 starts the form as company; 0 and 2 both give personal.
    QuickAddClientForm(QPointer<QWidget> page, qint64 typeFilter)
        : page_(std::move(page))
        , typeFilter_(typeFilter)
        , clientType_(typeFilter == 1 ? 1 : 2) {
        setObjectName(QStringLiteral("quickAddClientDialog"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        column->addWidget(header());
        // The field area alone sits in the scroll area and takes the stretch, so the header and
        // the buttons keep their place while the fields scroll.
        column->addWidget(new FittingScrollArea(formBody()), 1);
        column->addWidget(buttons());
        // Must come after formBody(), which creates the type buttons and name widgets that this
        // call switches.
        showClientType();
    }

    QSize sizeHint() const override { return {kDialogWidth, QWidget::sizeHint().height()}; }

private:
    QWidget* header() {
        const AppColorScheme& colors = AppTheme::current().colors;
        auto* band = new QFrame(this);
        band->setObjectName(QStringLiteral("quickAddHeader"));
        band->setStyleSheet(QStringLiteral("#quickAddHeader { background: %1; border-top-left-radius: 12px;"
                                           " border-top-right-radius: 12px; }")
                                .arg(colors.primaryContainer.name()));
        auto* row = new QHBoxLayout(band);
        row->setContentsMargins(20, 12, 10, 12);
        row->setSpacing(10);
        auto* icon = new QLabel(band);
        icon->setPixmap(
            orderGlyphPixmap(OrderGlyph::personAdd, 24, colors.onPrimaryContainer, devicePixelRatioF()));
        row->addWidget(icon);
        auto* title = new QLabel(QStringLiteral("Add New Client"), band);
        title->setObjectName(QStringLiteral("quickAddTitle"));
        title->setFont(AppFonts::font(Typeface::nunitoSans, 18, 700));
        title->setStyleSheet(QStringLiteral("color: %1;").arg(colors.onPrimaryContainer.name()));
        row->addWidget(title, 1);
        auto* close = new QToolButton(band);
        close->setObjectName(QStringLiteral("quickAddClose"));
        close->setToolTip(QStringLiteral("Close"));
        close->setIcon(orderGlyphIcon(OrderGlyph::close, 20, colors.onPrimaryContainer));
        close->setIconSize(QSize(20, 20));
        close->setAutoRaise(true);
        close->setCursor(Qt::PointingHandCursor);
        // Takes the same path as Cancel, so both end the popup without a result.
        connect(close, &QToolButton::clicked, this, [this] { closeDialog(); });
        row->addWidget(close);
        return band;
    }

    // Creates a field and registers it with form_ in one step. A field made without this helper
    // would be left out when save() validates the form.
    LabeledField* field(const QString& label, OrderGlyph glyph, const QString& name, QWidget* parent) {
        LabeledField* f = order_form::glyphField(label, glyph, name, parent);
        form_.add(f);
        return f;
    }

    QWidget* formBody() {
        auto* body = new QWidget;
        auto* column = new QVBoxLayout(body);
        column->setContentsMargins(20, 16, 20, 8);
        column->setSpacing(12);

        column->addWidget(sectionHeader(QStringLiteral("Client Type"), OrderGlyph::business, body));
        personal_ = typeButton(QStringLiteral("Personal"), OrderGlyph::person,
                               QStringLiteral("quickAddTypePersonal"), body);
        company_ = typeButton(QStringLiteral("Company"), OrderGlyph::business,
                              QStringLiteral("quickAddTypeCompany"), body);
        auto* types = new QButtonGroup(body);
        // The button ids are the client type ids themselves, so idClicked can pass its argument
        // straight to changeClientType().
        types->addButton(personal_, 2);
        types->addButton(company_, 1);
        // idClicked reacts to clicks and not to setChecked(), so showClientType() can set the
        // buttons without coming back here.
        connect(types, &QButtonGroup::idClicked, this, [this](int id) { changeClientType(id); });
        auto* segments = new QHBoxLayout;
        segments->setSpacing(0);
        segments->addWidget(personal_, 1);
        segments->addWidget(company_, 1);
        column->addLayout(segments);
        // The caller's filter fixes the type.
        personal_->setEnabled(typeFilter_ < 1);
        // Filter 0 leaves both buttons enabled. With 1 or 2 both are disabled, and the type picked
        // in the constructor stays for the life of the dialog.
        company_->setEnabled(typeFilter_ < 1);

        column->addWidget(sectionHeader(QStringLiteral("Client Name"), OrderGlyph::person, body));
        companyName_ = field(QStringLiteral("Company Name"), OrderGlyph::business,
                             QStringLiteral("quickAddCompanyName"), body);
        // The hidden name fields stay registered with the form, so the check has to look at the
        // type itself: a personal client passes here with an empty company name.
        companyName_->setCheck([this] {
            return clientType_ == 1 && trimmedText(companyName_).isEmpty()
                       ? QStringLiteral("Company name is required")
                       : QString();
        });
        firstName_ = field(QStringLiteral("First Name"), OrderGlyph::person,
                           QStringLiteral("quickAddFirstName"), body);
        lastName_ =
            field(QStringLiteral("Last Name"), OrderGlyph::person, QStringLiteral("quickAddLastName"), body);
        for (LabeledField* name : {firstName_, lastName_}) {
            // The pointer is captured by value, because the loop variable is gone by the time
            // validation runs. For a company the check passes, as these two fields are then
            // hidden.
            name->setCheck([this, name] {
                return clientType_ != 1 && trimmedText(name).isEmpty() ? kRequired : QString();
            });
        }
        column->addWidget(companyName_);
        // Wraps both person names so that one setVisible() call switches the pair.
        personNames_ = new QWidget(body);
        auto* names = sideBySide(firstName_, lastName_);
        // A layout set on a widget gets the style's default margins, unlike a nested one; zeroing
        // them lines these fields up with the others.
        names->setContentsMargins(0, 0, 0, 0);
        personNames_->setLayout(names);
        column->addWidget(personNames_);

        column->addWidget(sectionHeader(QStringLiteral("Address"), OrderGlyph::locationPin, body));
        address1_ = field(QStringLiteral("Address Line 1"), OrderGlyph::locationPin,
                          QStringLiteral("quickAddAddress1"), body);
        address1_->setTextRule(order_form::required(QStringLiteral("Address is required")));
        // The second address line gets no rule, so it may stay empty.
        address2_ = field(QStringLiteral("Address Line 2 (optional)"), OrderGlyph::locationPin,
                          QStringLiteral("quickAddAddress2"), body);
        city_ = field(QStringLiteral("City"), OrderGlyph::city, QStringLiteral("quickAddCity"), body);
        state_ =
            field(QStringLiteral("Province / State"), OrderGlyph::map, QStringLiteral("quickAddState"), body);
        country_ =
            field(QStringLiteral("Country"), OrderGlyph::flag, QStringLiteral("quickAddCountry"), body);
        zipCode_ = field(QStringLiteral("Postal / ZIP"), OrderGlyph::mailbox,
                         QStringLiteral("quickAddZipCode"), body);
        for (LabeledField* f : {city_, state_, country_, zipCode_}) {
            f->setTextRule(order_form::required(kRequired));
        }
        column->addWidget(address1_);
        column->addWidget(address2_);
        column->addLayout(sideBySide(city_, state_));
        column->addLayout(sideBySide(country_, zipCode_));

        column->addWidget(sectionHeader(QStringLiteral("Contact Person"), OrderGlyph::phone, body));
        contactFirstName_ = field(QStringLiteral("First Name"), OrderGlyph::person,
                                  QStringLiteral("quickAddContactFirstName"), body);
        contactLastName_ = field(QStringLiteral("Last Name"), OrderGlyph::person,
                                 QStringLiteral("quickAddContactLastName"), body);
        // The contact person's names are required for both client types, unlike the client's own
        // names above.
        for (LabeledField* f : {contactFirstName_, contactLastName_}) {
            f->setTextRule(order_form::required(kRequired));
        }
        mobile_ =
            field(QStringLiteral("Mobile Number"), OrderGlyph::phone, QStringLiteral("quickAddMobile"), body);
        // The hint steers input methods such as on-screen keyboards; it does not validate what
        // ends up in the field.
        order_form::editorOf(mobile_)->setInputMethodHints(Qt::ImhDialableCharactersOnly);
        email_ =
            field(QStringLiteral("Email Address"), OrderGlyph::email, QStringLiteral("quickAddEmail"), body);
        order_form::editorOf(email_)->setInputMethodHints(Qt::ImhEmailCharactersOnly);
        // Reads two fields but reports under the mobile number. An empty mobile with "a@b" as
        // email passes; both empty fails.
        mobile_->setCheck([this] {
            return trimmedText(mobile_).isEmpty() && trimmedText(email_).isEmpty()
                       ? QStringLiteral("At least a mobile number or email is required")
                       : QString();
        });
        // An empty email passes, since the mobile check already covers the case of neither.
        // Otherwise an "@" is all that is asked for: "abc" fails, "a@b" passes.
        email_->setCheck([this] {
            const QString email = trimmedText(email_);
            return !email.isEmpty() && !email.contains(QLatin1Char('@'))
                       ? QStringLiteral("Enter a valid email")
                       : QString();
        });
        column->addLayout(sideBySide(contactFirstName_, contactLastName_));
        column->addWidget(mobile_);
        column->addWidget(email_);
        // Takes up spare height, so the fields stay together at the top when the dialog is taller
        // than they need.
        column->addStretch(1);
        return body;
    }

    QPushButton* typeButton(const QString& text, OrderGlyph glyph, const QString& name, QWidget* parent) {
        const AppColorScheme& colors = AppTheme::current().colors;
        auto* button = new QPushButton(orderGlyphIcon(glyph, 18, colors.primary), text, parent);
        button->setObjectName(name);
        button->setCheckable(true);
        button->setMinimumHeight(40);
        // The object name's ending decides which side is rounded, so a renamed button needs this
        // test changed too. For the left button %3 is "left" and %4 is "right"; for the right one
        // they swap.
        const bool left = name.endsWith(QStringLiteral("Personal"));
        button->setStyleSheet(
            QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %2;"
                           " border-top-%3-radius: 20px; border-bottom-%3-radius: 20px;"
                           " border-top-%4-radius: 0; border-bottom-%4-radius: 0; padding: 0 16px; }"
                           "QPushButton:checked { background: %5; color: %6; }"
                           "QPushButton:disabled { color: %7; }"
                           "QPushButton:checked:disabled { background: %8; }")
                .arg(colors.onSurface.name(), colors.outline.name(),
                     left ? QStringLiteral("left") : QStringLiteral("right"),
                     left ? QStringLiteral("right") : QStringLiteral("left"),
                     colors.secondaryContainer.name(), colors.onSecondaryContainer.name(),
                     colors.outline.name(), colors.surfaceContainerHighest.name()));
        return button;
    }

    QWidget* buttons() {
        auto* bar = new QWidget(this);
        auto* row = new QHBoxLayout(bar);
        row->setContentsMargins(20, 12, 20, 16);
        row->setSpacing(12);
        auto* cancel = order_form::outlinedButton(QStringLiteral("Cancel"), OrderGlyph::close,
                                                  QStringLiteral("quickAddCancel"), bar);
        // The helper adds a glyph, which is removed here to leave a plain text button.
        cancel->setIcon({});
        connect(cancel, &QPushButton::clicked, this, [this] { closeDialog(); });
        // "&&": a single "&" would make the next letter a shortcut.
        save_ = order_form::filledButton(QStringLiteral("Save && Select"), OrderGlyph::check,
                                         QStringLiteral("quickAddSave"), bar);
        // Kept because showSaving() blanks the icon while a request runs and needs the original to
        // put back.
        saveIcon_ = save_->icon();
        // A child of the save button, placed by hand in showSaving() since no layout manages it.
        spinner_ = new Spinner(AppTheme::current().colors.onPrimary, 16, save_);
        spinner_->setObjectName(QStringLiteral("quickAddSaving"));
        spinner_->hide();
        // A click handler cannot await, so the coroutine is started detached; save() itself turns
        // away repeated presses.
        connect(save_, &QPushButton::clicked, this, [this] { spawn(save()); });
        row->addWidget(cancel, 1);
        row->addWidget(save_, 1);
        return bar;
    }

    // Clears the names of both kinds on a real change, along with their errors, which were judged
    // under the old type. Address and contact entries are kept. Without the early return, clicking
    // the type already chosen would wipe the typed names.
    void changeClientType(int type) {
        if (type == clientType_) {
            return;
        }
        clientType_ = type;
        for (LabeledField* name : {companyName_, firstName_, lastName_}) {
            order_form::editorOf(name)->clear();
            name->clearError();
        }
        showClientType();
    }

    // The one place that brings buttons and name fields in line with clientType_, used at
    // construction and after a change.
    void showClientType() {
        personal_->setChecked(clientType_ != 1);
        company_->setChecked(clientType_ == 1);
        companyName_->setVisible(clientType_ == 1);
        personNames_->setVisible(clientType_ != 1);
    }

    // Swaps the button's icon for the spinner and back, following saving_. The position is worked
    // out on showing, when the button has its laid-out height: a button 40 high with a spinner 16
    // high puts it at y = 12.
    void showSaving() {
        save_->setIcon(saving_ ? QIcon() : saveIcon_);
        spinner_->setVisible(saving_);
        if (saving_) {
            spinner_->move(16, (save_->height() - spinner_->height()) / 2);
        }
    }

    // Also works during a save. The request is not cancelled; save() finds the popup finished and
    // drops the reply.
    void closeDialog() {
        if (ModalPopup* popup = ModalPopup::of(this)) {
            popup->finish(std::nullopt);
        }
    }

    // Expects a validated form, since it copies the editors without checking them. Names of the
    // other kind are sent empty: type 1 carries the company name with blank first and last names,
    // type 2 the reverse.
    ClientModel client() const {
        const bool company = clientType_ == 1;
        ClientAddressModel address =
            ClientAddressModel::empty(1, true).copyWith({.address1 = trimmedText(address1_),
                                                         .address2 = trimmedText(address2_),
                                                         .city = trimmedText(city_),
                                                         .state = trimmedText(state_),
                                                         .country = trimmedText(country_),
                                                         .zipCode = trimmedText(zipCode_)});
        ClientContactModel contact =
            ClientContactModel::empty(true).copyWith({.firstName = trimmedText(contactFirstName_),
                                                      .lastName = trimmedText(contactLastName_),
                                                      .mobileNumber = trimmedText(mobile_),
                                                      .emailAddress = trimmedText(email_)});
        return ClientModel::empty().copyWith({.clientTypeId = clientType_,
                                              .companyName = company ? trimmedText(companyName_) : QString(),
                                              .firstName = company ? QString() : trimmedText(firstName_),
                                              .lastName = company ? QString() : trimmedText(lastName_),
                                              .addresses = QList{address},
                                              .contacts = QList{contact}});
    }

    QCoro::Task<> save() {
        // The guard is asked last, so a form that fails validation does not take it and the user
        // can press again straight after correcting a field.
        if (saving_ || !form_.validateAndReveal() || !presses_.tryBegin()) {
            co_return;
        }
        saving_ = true;
        showSaving();
        // The coroutine frame can outlive the form. What is needed after the await is therefore
        // copied into locals, and members are not touched again until self has been checked.
        QPointer<QuickAddClientForm> self(this);
        const QPointer<QWidget> page = page_;
        const qint64 typeFilter = typeFilter_;
        // Lives in the coroutine frame, so the facade and its service last until the reply has
        // arrived.
        ManageClientsFacade facade(std::make_shared<ManageClientsService>());
        auto saving = facade.saveClient(client());
        const ApiResult reply = co_await std::move(saving);
        // Null covers a form that was destroyed as well as one that is no longer in a popup;
        // isFinished() covers a dialog the user closed but that still exists.
        ModalPopup* popup = self ? ModalPopup::of(self) : nullptr;
        if (!popup || popup->isFinished()) {
            co_return; // closed meanwhile: the reply is dropped
        }
        const bool pageAlive = !page.isNull();
        if (reply.bresp.status == 1) {
            // Members are used before finish(), which may lead to the form's destruction. The
            // lines after it work with locals alone.
            presses_.succeeded();
            popup->finish(true);
            // Uses no search text and the caller's type filter, so the list is reloaded from its
            // start. This happens even if the page has gone; the notice below does not.
            spawn(ProviderContainer::instance().read(clientListProvider).loadInitial({}, typeFilter));
            if (pageAlive) {
                CCNotifiers(page).showSuccessMessage(
                    QStringLiteral("Client added! Select them from the list."));
            }
            co_return;
        }
        // Status other than 1 keeps the dialog open with its entries, and the button returns to
        // its normal look for another try.
        saving_ = false;
        showSaving();
        // The callback owns copies of the message and the weak page pointer, so it stays valid
        // after this coroutine has ended.
        presses_.failed([page, message = reply.bresp.message] {
            if (page) {
                CCNotifiers(page).showErrorMessage(message);
            }
        });
    }

    QPointer<QWidget> page_;
    qint64 typeFilter_;
    // 1 company, 2 personal. Set through the constructor and changeClientType(), and sent as
    // clientTypeId.
    int clientType_;
    bool saving_ = false;
    // Holds off further presses from tryBegin() until succeeded() or failed() reports how the save
    // ended.
    PressGuard presses_{this};
    // Declared with an initialiser, so it exists before the constructor body starts adding fields
    // to it.
    Form form_{Validation::onSubmit};
    QPushButton* personal_ = nullptr;
    QPushButton* company_ = nullptr;
    LabeledField* companyName_ = nullptr;
    LabeledField* firstName_ = nullptr;
    LabeledField* lastName_ = nullptr;
    QWidget* personNames_ = nullptr;
    LabeledField* address1_ = nullptr;
    LabeledField* address2_ = nullptr;
    LabeledField* city_ = nullptr;
    LabeledField* state_ = nullptr;
    LabeledField* country_ = nullptr;
    LabeledField* zipCode_ = nullptr;
    LabeledField* contactFirstName_ = nullptr;
    LabeledField* contactLastName_ = nullptr;
    LabeledField* mobile_ = nullptr;
    LabeledField* email_ = nullptr;
    QPushButton* save_ = nullptr;
    QIcon saveIcon_;
    Spinner* spinner_ = nullptr;
};

} // namespace

// Returns at once without showing anything when the context has no root window. The context is not
// used after the dialog has opened; the form keeps its own weak pointer to it for notices.
QCoro::Task<> QuickAddClientDialog::show(QWidget* context, qint64 typeFilter) {
    RootWindow* root = RootWindow::of(context);
    if (!root) {
        co_return;
    }
    DialogOptions spec;
    spec.content = new QuickAddClientForm(context, typeFilter);
    // A press outside the dialog does not close it, so typed details are not lost by a stray
    // click.
    spec.barrierDismissible = false;
    spec.fillCard = true;
    spec.routeName = QStringLiteral("quickAddClient");
    auto shown = root->dialogs().showDialog(std::move(spec));
    co_await std::move(shown);
}

} // namespace qv
