/*
 * Shows the customer, address and contact forms of the current order as bottom sheets and writes
 * the saved values back to the session. Each form reads the order once at opening, describes its
 * fields as a list of FieldSpec, and gives InfoFormSheet a callback that turns the entered texts
 * into a session update. The texts come back by position, so the field list and the callback of a
 * form must change together. Closing a sheet without saving leaves the order as it was.
 */
#include "features/store_orders/presentation/order_info_forms.h"

#include "core/state/provider_container.h"
#include "core/state/watch.h"
#include "features/orders/widgets/fitting_scroll_area.h"
#include "features/orders/widgets/order_form_elements.h"
#include "features/store_orders/providers/ruk_order_session.h"
#include "widgets/forms/form.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/modal_popup.h"
#include "widgets/theme/app_fonts.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>
#include <functional>

namespace qv {

namespace {

// One row of a form. The rule gets the editor's text and returns an empty string to accept it, or
// the message to show.
struct FieldSpec {
    QString label;
    OrderGlyph glyph;
    QString editorName;
    QString text;
    LabeledField::TextRule rule;
    Qt::InputMethodHints hints = Qt::ImhNone;
};

// A sheet with a title, its fields and "Save"; the fields are checked only when saving.
class InfoFormSheet : public QWidget {
public:
    using Save = std::function<void(const QStringList& trimmed)>;

    InfoFormSheet(const QString& title, const QString& name, const QList<FieldSpec>& specs, Save onSave)
        : save_(std::move(onSave)) {
        setObjectName(name);
        auto* heading = new QLabel(title, this);
        heading->setObjectName(QStringLiteral("infoFormTitle"));
        heading->setFont(AppFonts::font(Typeface::nunitoSans, 20, 700));

        // Created without a parent because it goes into the scroll area further down, once its
        // column is filled.
        auto* fields = new QWidget;
        auto* column = new QVBoxLayout(fields);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(12);
        for (const FieldSpec& spec : specs) {
            LabeledField* field = order_form::glyphField(spec.label, spec.glyph, spec.editorName, fields);
            QLineEdit* editor = order_form::editorOf(field);
            editor->setText(spec.text);
            editor->setInputMethodHints(spec.hints);
            field->setTextRule(spec.rule);
            form_.add(field);
            // Keeps the order of the specs, which is the order in which save() hands over the
            // texts.
            fields_ << field;
            column->addWidget(field);
        }
        column->addStretch(1);

        auto* saveButton = order_form::filledButton(QStringLiteral("Save"), OrderGlyph::check,
                                                    QStringLiteral("infoFormSave"), this);
        connect(saveButton, &QPushButton::clicked, this, [this] { save(); });

        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(20, 4, 20, 20);
        layout->setSpacing(16);
        layout->addWidget(heading);
        // The stretch factor of 1 gives the spare height to the fields. The heading and the Save
        // button stay outside the scroll area, so they remain in view while a long form scrolls.
        layout->addWidget(new FittingScrollArea(fields, this), 1);
        layout->addWidget(saveButton);
        if (!fields_.isEmpty()) {
            // Focus given to the sheet lands in the first editor; openSheet() relies on this when
            // it calls setFocus() on the sheet itself.
            setFocusProxy(order_form::editorOf(fields_.first()));
        }
    }

private:
    void save() {
        // When a field fails its rule, nothing is saved and the sheet stays open with the text as
        // typed.
        if (!form_.validateAndReveal()) {
            return;
        }
        QStringList trimmed;
        for (const LabeledField* field : fields_) {
            // Every field yields one entry, even an optional one left blank, so the positions
            // never shift. For example, " Ann " is passed on as "Ann".
            trimmed << order_form::editorOf(field)->text().trimmed();
        }
        // Saving comes before closing: the function that opened the sheet is still waiting here,
        // so its watch still holds the session.
        save_(trimmed);
        if (ModalPopup* popup = ModalPopup::of(this)) {
            popup->finish(true);
        }
    }

    Form form_{Validation::onSubmit};
    QList<LabeledField*> fields_;
    Save save_;
};

// Looked up again at each save, so the callbacks need not hold a reference to the session while
// the sheet is open.
RukOrderSession& orderSession() {
    return ProviderContainer::instance().read(rukOrderSessionProvider);
}

// The order as it stands; none while the session has not built its first one.
std::optional<RukOrderModel> currentOrder(const RukOrderSession& session) {
    // The caller gets a copy, so a form keeps its opening values even if the session changes while
    // it is shown.
    if (!session.state().hasValue()) {
        return std::nullopt;
    }
    return session.state().value();
}

// Opens the sheet and waits until it has closed.
QCoro::Task<> openSheet(QWidget* context, InfoFormSheet* sheet) {
    RootWindow* root = RootWindow::of(context);
    if (!root) {
        // The sheet has no parent yet and no popup will take it, so it is deleted here; the
        // caller's wait then ends at once.
        delete sheet;
        co_return;
    }
    BottomSheetOptions spec;
    spec.content = sheet;
    spec.growToFullHeight = true;
    auto shown = root->dialogs().showModalBottomSheet(std::move(spec));
    // Focus is set between starting the popup and awaiting it. Awaiting first would delay this
    // call until the sheet had closed.
    sheet->setFocus();
    co_await std::move(shown);
}

// Checks the trimmed text, as that is what gets saved: "  " counts as missing, "abc" is refused
// and "a@b" passes. Nothing beyond the "@" is tested.
QString emailRule(const QString& text) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return QStringLiteral("Email is required");
    }
    return trimmed.contains(QLatin1Char('@')) ? QString() : QStringLiteral("Enter a valid email");
}

} // namespace

// Each form watches the session while its sheet is open, so the session stays for the save.
QCoro::Task<> OrderInfoForms::showCustomerInfo(QWidget* context) {
    Watch<RukOrderSession> watched(ProviderContainer::instance(), rukOrderSessionProvider);
    const std::optional<RukOrderModel> order = currentOrder(*watched);
    // Order type 1 asks for a company name. Any other type, or no order at all, asks for a first
    // and last name.
    const bool company = order && order->orderTypeId == 1;
    const RukOrderCustomerInformation customer =
        order ? order->customerInfo.value_or(RukOrderCustomerInformation::empty())
              : RukOrderCustomerInformation::empty();
    QList<FieldSpec> specs;
    // A company form yields one value and a person form two, which is why the save callback below
    // must branch on the same flag.
    if (company) {
        specs << FieldSpec{QStringLiteral("Company Name"), OrderGlyph::business,
                           QStringLiteral("customerCompanyName"), customer.companyName,
                           order_form::required(QStringLiteral("Company name is required"))};
    } else {
        specs << FieldSpec{QStringLiteral("First Name"), OrderGlyph::person,
                           QStringLiteral("customerFirstName"), customer.firstName,
                           order_form::required(QStringLiteral("First name is required"))}
              << FieldSpec{QStringLiteral("Last Name"), OrderGlyph::person,
                           QStringLiteral("customerLastName"), customer.lastName,
                           order_form::required(QStringLiteral("Last name is required"))};
    }
    // The flag is captured by value, so the callback matches the fields that were built even if
    // the order's type changes while the sheet is open.
    auto* sheet =
        new InfoFormSheet(QStringLiteral("Customer Information"), QStringLiteral("customerInfoSheet"), specs,
                          [company](const QStringList& values) {
                              // The customer information is replaced as a whole, so names of the
                              // other kind are cleared: "Acme" becomes {1, "Acme", {}, {}}, while
                              // Ann Lee becomes {0, {}, "Ann", "Lee"}.
                              orderSession().updateCustomerInfo(
                                  company ? RukOrderCustomerInformation{1, values.at(0), {}, {}}
                                          : RukOrderCustomerInformation{0, {}, values.at(0), values.at(1)});
                          });
    auto shown = openSheet(context, sheet);
    // Waiting here, rather than returning once the sheet is up, keeps the local watch alive until
    // the sheet has closed.
    co_await std::move(shown);
}

QCoro::Task<> OrderInfoForms::showAddressInfo(QWidget* context) {
    Watch<RukOrderSession> watched(ProviderContainer::instance(), rukOrderSessionProvider);
    const std::optional<RukOrderModel> order = currentOrder(*watched);
    // What the form does not show is kept from the address as it was at opening.
    const RukOrderCustomerAddresscontactInformation kept =
        order && !order->addressAndContactInfoList.isEmpty() ? order->addressAndContactInfoList.first()
                                                             : RukOrderCustomerAddresscontactInformation{};
    const QList<FieldSpec> specs{
        {QStringLiteral("Address Line 1"), OrderGlyph::locationPin, QStringLiteral("addressLine1"),
         kept.address1, order_form::required(QStringLiteral("Address is required"))},
        {QStringLiteral("Address Line 2 (optional)"), OrderGlyph::locationPin, QStringLiteral("addressLine2"),
         kept.address2, [](const QString&) { return QString(); }},
        {QStringLiteral("City"), OrderGlyph::city, QStringLiteral("addressCity"), kept.city,
         order_form::required(QStringLiteral("City is required"))},
        {QStringLiteral("Province / State"), OrderGlyph::map, QStringLiteral("addressState"), kept.state,
         order_form::required(QStringLiteral("Province / State is required"))},
        {QStringLiteral("Country"), OrderGlyph::flag, QStringLiteral("addressCountry"), kept.country,
         order_form::required(QStringLiteral("Country is required"))},
        {QStringLiteral("Postal / ZIP Code"), OrderGlyph::mailbox, QStringLiteral("addressZipCode"),
         kept.zipCode, order_form::required(QStringLiteral("Postal code is required"))},
    };
    auto* sheet = new InfoFormSheet(QStringLiteral("Address Information"), QStringLiteral("addressInfoSheet"),
                                    specs, [kept](const QStringList& v) {
                                        // The six entered values sit between the kept type id and
                                        // the kept mobile number and email address. With no
                                        // earlier address, those three are the defaults of an
                                        // empty record.
                                        orderSession().updateAddressInfo({kept.addressTypeID, v.at(0), v.at(1),
                                                                     v.at(2), v.at(3), v.at(4), v.at(5),
                                                                     kept.mobileNumber, kept.emailAddress});
                                    });
    auto shown = openSheet(context, sheet);
    co_await std::move(shown);
}

QCoro::Task<> OrderInfoForms::showContactInfo(QWidget* context) {
    Watch<RukOrderSession> watched(ProviderContainer::instance(), rukOrderSessionProvider);
    const std::optional<RukOrderModel> order = currentOrder(*watched);
    // Only the first contact person is offered for editing; an empty list opens the form with
    // blank fields.
    const RukOrderContactPersonInformation contact = order && !order->contactPersonsList.isEmpty()
                                                         ? order->contactPersonsList.first()
                                                         : RukOrderContactPersonInformation{};
    // The input hints suggest a suitable on-screen keyboard but do not check the text. The mobile
    // number therefore only has to be non-empty, while the email goes through emailRule().
    const QList<FieldSpec> specs{
        {QStringLiteral("First Name"), OrderGlyph::person, QStringLiteral("contactFirstName"),
         contact.firstName, order_form::required(QStringLiteral("First name is required"))},
        {QStringLiteral("Last Name"), OrderGlyph::person, QStringLiteral("contactLastName"), contact.lastName,
         order_form::required(QStringLiteral("Last name is required"))},
        {QStringLiteral("Mobile Number"), OrderGlyph::phone, QStringLiteral("contactMobileNumber"),
         contact.mobileNumber, order_form::required(QStringLiteral("Mobile number is required")),
         Qt::ImhDialableCharactersOnly},
        {QStringLiteral("Email Address"), OrderGlyph::email, QStringLiteral("contactEmailAddress"),
         contact.emailAddress, emailRule, Qt::ImhEmailCharactersOnly},
    };
    auto* sheet = new InfoFormSheet(QStringLiteral("Contact Information"), QStringLiteral("contactInfoSheet"),
                                    specs, [](const QStringList& v) {
                                        // The four values follow the field list: first name, last
                                        // name, mobile number, email address. Nothing is carried
                                        // over from the old contact, since the form shows each
                                        // value it passes on.
                                        orderSession().updateContactInfo({v.at(0), v.at(1), v.at(2), v.at(3)});
                                    });
    auto shown = openSheet(context, sheet);
    co_await std::move(shown);
}

} // namespace qv
