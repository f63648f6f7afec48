/*
 * Opens the forms of the client one by one, makes each refuse a save, search or sign-in, and
 * checks from drawn pixels that the faulty inputs are framed in the theme's error colour. A table
 * row says how a form is opened, what is spoilt first, which button is pressed and which inputs
 * must be framed; the fixture supplies the steps those rows call. The test samples the frames
 * before the press and again after it, so a frame that was red from the start fails too. It then
 * goes through every field that shows a message, which also covers faults a row does not list.
 * Steps end by waiting for the network to settle, with an allowance for replies kept back on
 * purpose.
 */
#include "app/shell_pages_fixture.h"
#include "features/auth/presentation/form_field.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/presentation/em_equipments.h"
#include "features/equipment_maintenance/presentation/em_location_edit.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_add.h"
#include "features/equipment_maintenance/presentation/em_room_edit.h"
#include "features/equipment_maintenance/presentation/em_work_order_create.h"
#include "features/home/navigation/selected_app_drawer_menu.h"
#include "features/home/pages/page_kinds.h"
#include "features/manage_clients/presentation/client_add_edit.h"
#include "features/order_fulfillment/presentation/order_fulfillment_order_view.h"
#include "features/orders/providers/ruk_order_view.h"
#include "features/store_orders/presentation/order_info_forms.h"
#include "features/store_orders/presentation/quick_add_client_dialog.h"
#include "support/grab_colors.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/theme/apply_theme.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using namespace std::chrono_literals;

// Combo boxes and spin boxes count as inputs in their own right, although they may hold a line
// edit of their own.
bool isInput(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget);
}

// The inputs of a field's editor: the editor itself, or the outermost inputs a box of it holds.
QList<QWidget*> inputsOf(QWidget* editor) {
    // Stops at the first input met on the way down. For an editable combo box the answer is the
    // combo box, which draws the frame, and not the line edit within it.
    if (isInput(editor)) {
        return {editor};
    }
    QList<QWidget*> inputs;
    // Direct children only, as the recursion does the rest. A box holding a label and a combo box
    // gives just the combo box; a box without inputs gives an empty list, which the test treats as
    // a failure.
    for (QWidget* child : editor->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        inputs << inputsOf(child);
    }
    return inputs;
}

// The colours of the frame the input draws, once laid out: the middle of its top edge and of its
// left edge.
QList<QColor> frameColours(QWidget* input) {
    // A form rebuilt on a change is laid out over a few turns of the event loop.
    EXPECT_TRUE(
        waitUntil([&] { return input->width() >= 8 && input->height() >= 8; }, std::chrono::seconds(30)))
        << input->objectName().toStdString();
    // Grabbing renders the widget itself, style sheet included. The image's own size is used and
    // not the widget's, so the points are right on a scaled display too.
    const QImage drawn = input->grab().toImage();
    // An image of 200x40 is read at 100,0 and 0,20. The middles of the edges keep clear of rounded
    // corners.
    return {drawn.pixelColor(drawn.width() / 2, 0), drawn.pixelColor(0, drawn.height() / 2)};
}

// The sum of the differences in red, green and blue, from 0 to 765; alpha is left out. #d32f2f and
// #d02c2c are 3+3+3 = 9 apart, while #d32f2f and white are 44+208+208 = 460 apart.
int distance(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// Samples the frame anew, which costs little because the text is built only when an expectation
// fails. It reads like: QLineEdit "pmTitleField" framed #d32f2f #d32f2f.
QString describe(QWidget* input) {
    QStringList colours;
    for (const QColor& c : frameColours(input)) {
        colours << c.name();
    }
    // The three texts are put in by one call, so a percent sign in an object name could not be
    // taken for a place marker.
    return QStringLiteral("%1 \"%2\" framed %3")
        .arg(QString::fromLatin1(input->metaObject()->className()), input->objectName(), colours.join(' '));
}

// Declared ahead because the table's functions take the fixture, while their bodies come after its
// full definition.
class InvalidFrames;

// A form with fields it requires or checks: how it is opened, what is done before the press (fields
// of an edit emptied, rows added, a wrong number typed), the button pressed, and the inputs the
// refused press must frame. (The settings' edit dialogs take any text: they require nothing.)
struct FramedForm {
    // Serves as the test's parameter, as its name and as the key by which the row is found again,
    // so it must be unique and hold only letters, digits and underscores.
    const char* name;
    std::function<void(InvalidFrames&)> open;
    QString press;
    // Object names of the inputs. Each must be visible after the press, and must have been visible
    // either when the form opened or once it was prepared, or there is no earlier frame to compare
    // with.
    QStringList invalid;
    // Stays last and empty by default, so that rows with nothing to prepare can leave it out; the
    // test skips an empty function.
    std::function<void(InvalidFrames&)> prepare = {};
};

// The parameter is the form's name alone, and the test looks the row up by it.
class InvalidFrames : public ShellPagesTest, public testing::WithParamInterface<QString> {
public:
    // The client's look, as it runs.
    void SetUp() override {
        ShellPagesTest::SetUp();
        applyTheme(*qApp, ThemeState{});
        // Signs in for the sign-in forms as well; those rows then replace the whole page stack
        // with their own route.
        signInWithPin("1001", "1234");
    }
    void TearDown() override {
        // Replies still kept back are let go before settling, so that no request stays open into
        // the base teardown.
        backend->releaseHeld();
        settle();
        ShellPagesTest::TearDown();
        qApp->setStyleSheet(QString());
        qApp->setPalette(QPalette());
    }

    standin::StandinBackend& standin() { return *backend; }
    // Requests the stand-in keeps back till the end: the pages are settled with them open.
    int heldReplies = 0;
    void settleForm() {
        gateway->release();
        // The number must match exactly. With one reply kept back the count never falls to zero,
        // so waiting for zero would time out; a form that holds replies has to set heldReplies
        // before it opens its page.
        ASSERT_TRUE(waitUntil([&] { return gateway->inFlight() == heldReplies; }, 30s));
        QCoreApplication::processEvents();
    }

    void showPage(const PageDescriptor& page) {
        // Going home first clears whatever pages were open, so that the form is opened from the
        // same state each time.
        root->navigator().pushNamedAndRemoveAll(routes::home, PageTransition::none());
        settleForm();
        spawn(selectedAppDrawerMenu().moveToWidget(page));
        ASSERT_TRUE(waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; }, 30s));
        settleForm();
    }
    // Pages of the signed-in client are pushed over the home shell. With false the route replaces
    // everything, as for the sign-in and server settings pages, which stand alone.
    void showRoute(const QString& name, bool overTheShell = true) {
        if (overTheShell) {
            root->navigator().pushNamedAndRemoveAll(routes::home, PageTransition::none());
            settleForm();
            root->navigator().pushNamed(name, PageTransition::none());
        } else {
            root->navigator().pushNamedAndRemoveAll(name, PageTransition::none());
        }
        // While a transition runs, widgets may still be moving, and clicks and samples need them
        // in their final place.
        ASSERT_TRUE(waitUntil([&] { return !root->navigator().isTransitioning(); }, 30s));
        settleForm();
    }
    // A sheet or dialog over the page shown, opened by a task that ends when it closes.
    void openOver(const PageDescriptor& page, std::function<QCoro::Task<>(QWidget*)> open) {
        showPage(page);
        QWidget* context = shellPage();
        ASSERT_NE(context, nullptr);
        // Only started, not awaited: the task ends when the sheet closes, and the test needs it
        // open. The popup's appearance is the sign that it is ready.
        spawn(open(context));
        ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topPopup() != nullptr; }, 30s));
        settleForm();
    }

    // A fulfillment order as the list opens it: read, then its view over the shell.
    void openOrder(qint64 id) {
        root->navigator().pushNamedAndRemoveAll(routes::home, PageTransition::none());
        settleForm();
        // The lambda captures nothing and takes its values as parameters. A coroutine copies its
        // parameters into its own frame, while captures would die with this temporary lambda at
        // the first suspension.
        spawn([](QPointer<RootWindow> window, qint64 orderId) -> QCoro::Task<> {
            ordered_json params;
            params["ID"] = orderId;
            const RukOrderModel loaded = co_await ProviderContainer::instance()
                                             .read(rukOrderViewProvider)
                                             .loadOrder(json::writeCompactText(params));
            // The window may be gone by the time the order has been read; the guarded pointer is
            // null then and nothing is pushed.
            if (window) {
                window->navigator().push(new OrderFulfillmentOrderView(loaded),
                                         OrderFulfillmentOrderView::kRouteName);
            }
        }(root.get(), id));
        ASSERT_TRUE(waitUntil(
            [&] {
                // Both conditions are needed, since the comment field can already be visible while
                // the view is still moving in.
                return shown(QStringLiteral("commentField")) != nullptr &&
                       !root->navigator().isTransitioning();
            },
            30s));
        settleForm();
    }

    // The visible widget of the type with the name, in the window or a popup over it.
    template <typename T = QWidget> T* shown(const QString& name) const {
        // Looks through the root window's descendants, hidden ones left out: a page below may hold
        // a widget of the same name. The answer is null when none is visible, so callers poll this
        // until the widget appears.
        for (T* candidate : root->findChildren<T*>(name)) {
            if (candidate->isVisible()) {
                return candidate;
            }
        }
        return nullptr;
    }
    void press(const QString& name) {
        QAbstractButton* button = nullptr;
        // The condition stores the button as it tests for it, so after the wait the pointer is the
        // one found by the last poll.
        ASSERT_TRUE(waitUntil([&] { return (button = shown<QAbstractButton>(name)) != nullptr; }, 30s))
            << name.toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        settleForm();
    }
    void type(const QString& name, const QString& text) {
        QLineEdit* line = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (line = shown<QLineEdit>(name)) != nullptr; }, 30s))
            << name.toStdString();
        // The text is typed key by key, so validators and the signals of a user's edit take part,
        // which setting the text directly would bypass. Text already in the line is kept.
        line->setFocus();
        QTest::keyClicks(line, text);
        settleForm();
    }
    void empty(const QStringList& names) {
        for (const QString& name : names) {
            QWidget* input = nullptr;
            ASSERT_TRUE(waitUntil([&] { return (input = shown(name)) != nullptr; }, 30s))
                << name.toStdString();
            // Emptied by selecting all and pressing Delete, as a user would, so the form sees an
            // edit. Inputs other than line edits and plain text edits are left as they are.
            if (auto* line = qobject_cast<QLineEdit*>(input)) {
                line->setFocus();
                line->selectAll();
                QTest::keyClick(line, Qt::Key_Delete);
            } else if (auto* text = qobject_cast<QPlainTextEdit*>(input)) {
                text->setFocus();
                text->selectAll();
                QTest::keyClick(text, Qt::Key_Delete);
            }
        }
    }

    // Every field showing its message, with its inputs: the forms' LabeledFields and the sign-in
    // pages' fields.
    QList<std::pair<QString, QList<QWidget*>>> faultyFields() const {
        // Only visible fields count, since a hidden page or a closed section may still hold an old
        // message. The list pairs each message with the inputs that should be framed for it.
        QList<std::pair<QString, QList<QWidget*>>> found;
        for (LabeledField* field : root->findChildren<LabeledField*>()) {
            if (field->isVisible() && !field->errorText().isEmpty()) {
                found.append({field->errorText(), inputsOf(field->editor())});
            }
        }
        for (FormField* field : root->findChildren<FormField*>()) {
            if (field->isVisible() && !field->errorText().isEmpty()) {
                // A sign-in field has a single line edit, so nothing needs to be searched for
                // here.
                found.append({field->errorText(), {field->edit()}});
            }
        }
        return found;
    }
    // The messages shown, those of fields and those a form shows itself (named "…Error").
    QStringList messages() const {
        QStringList shown;
        for (QLabel* line : root->findChildren<QLabel*>()) {
            // Relies on naming: a message label is recognised by an object name ending in "Error",
            // so one named otherwise would not be seen and the press would appear to find nothing
            // wrong.
            if (line->isVisible() && !line->text().isEmpty() &&
                line->objectName().endsWith(QStringLiteral("Error"))) {
                shown << line->text();
            }
        }
        return shown;
    }
};

// A client of one person with an address and a contact, each the default and blank.
ClientModel blankClient() {
    ClientModel client = ClientModel::empty().copyWith({.id = 8, .clientTypeId = 2});
    // The blank address and contact are there from the start, so that the edit form shows their
    // inputs without rows being added first.
    client.addresses = {ClientAddressModel::empty(1, true)};
    client.contacts = {ClientContactModel::empty(true)};
    return client;
}

const QList<FramedForm>& forms() {
    using F = InvalidFrames;
    // Wraps a descriptor in an opening function. The descriptor is captured by value, because the
    // function is called long after this call has returned.
    const auto page = [](PageDescriptor d) { return [d](F& f) { f.showPage(d); }; };
    const auto emptied = [](QStringList names) { return [names](F& f) { f.empty(names); }; };
    // Built on the first call, when the suite's parameters are generated, and kept from then on.
    // The descriptors are therefore made before any fixture exists, while the lambdas run within a
    // test.
    static const QList<FramedForm> table{
        {"LocationAdd",
         page(PageDescriptor(PageKinds::EmLocationAdd)),
         "emPlaceSaveButton",
         {"emLocationNameField", "emLocationCodeField"}},
        {"LocationEdit",
         page(EmLocationEdit::descriptor({}, sweepLocation({}))),
         "emPlaceSaveButton",
         {"emLocationNameField", "emLocationCodeField"},
         emptied({"emLocationNameField", "emLocationCodeField"})},
        {"RoomAdd",
         page(PageDescriptor(PageKinds::EmRoomAddnew)),
         "emPlaceSaveButton",
         {"emRoomLocationField", "emRoomNameField"}},
        {"RoomEdit",
         page(EmRoomEdit::descriptor({}, sweepRoom({}))),
         "emPlaceSaveButton",
         {"emRoomNameField"},
         emptied({"emRoomNameField"})},
        {"EquipmentAdd",
         page(PageDescriptor(PageKinds::EmEquipmentAdd)),
         "equipmentSaveButton",
         {"locationDropdownCombo", "roomDropdownCombo", "equipmentNameField"}},
        {"EquipmentEdit",
         page(emEquipmentEditPage(EMEquipments::descriptor(), sweepEquipment())),
         "equipmentSaveButton",
         {"equipmentNameField"},
         emptied({"equipmentNameField"})},
        {"EquipmentSpecDialog",
         [](F& f) {
             // The dialog belongs to the equipment page, so opening this form takes a page and
             // then a press.
             f.showPage(PageDescriptor(PageKinds::EmEquipmentAdd));
             f.press("mechanicalSpecAdd");
         },
         "specDialogSave",
         {"rpm", "cfm_required"},
         [](F& f) {
             // Neither text is a number: the first has no digit and the second has two points.
             // This row tests wrong values, where most others test empty ones.
             f.type("rpm", "x");
             f.type("cfm_required", "1.2.3");
         }},
        {"ScheduleAdd",
         [](F& f) { f.showRoute(EmPMScheduleAdd::kRouteName); },
         "pmSaveButton",
         {"pmTitleField", "pmSummaryField"}},
        {"ScheduleEdit",
         page(PageDescriptor(PageKinds::EmPMScheduleEdit)),
         "pmSaveButton",
         {"pmTitleField", "pmSummaryField"}},
        {"WorkOrderCreate",
         [](F& f) { f.showRoute(EmWorkOrderCreate::kRouteName); },
         "woSaveButton",
         {"woIssueField"}},
        {"WorkOrderEdit",
         page(emWorkOrderEditPage(EMEquipments::descriptor(), EMWorkOrderModel::empty())),
         "woSaveButton",
         {"woIssueField", "woRequestedByField"}},
        {"QuickMaintenanceForm",
         page(PageDescriptor(PageKinds::EMMaintenanceSchedule)),
         "quickSaveButton",
         {"quickWoNumberField", "quickEquipmentIdField", "quickIssueField"}},
        {"HolidayAdd",
         page(PageDescriptor(PageKinds::HolidayAdd)),
         "holidaySaveButton",
         {"holidayNameField"}},
        {"ClientAdd",
         page(ClientAddEdit::descriptor()),
         "clientSaveButton",
         {"clientFirstName", "clientLastName", "clientCity", "clientContactFirstName",
          "clientContactLastName"},
         [](F& f) {
             // The inputs of an address and a contact are looked for only after these presses,
             // which is why the test takes its earlier samples twice.
             f.press("clientAddAddress");
             f.press("clientAddContact");
         }},
        {"ClientEdit",
         page(ClientAddEdit::descriptor(blankClient())),
         "clientSaveButton",
         {"clientFirstName", "clientLastName", "clientCity", "clientContactFirstName",
          "clientContactLastName"}},
        {"StoreOrderSearch",
         page(PageDescriptor(PageKinds::StoreOrderAddNew)),
         "searchProductsButton",
         {"shipViaField", "clientTypeField"}},
        {"StoreOrderQuickAddClient",
         [](F& f) {
             f.openOver(PageDescriptor(PageKinds::StoreOrderAddNew),
                        [](QWidget* context) { return QuickAddClientDialog::show(context, 2); });
         },
         "quickAddSave",
         {"quickAddFirstName", "quickAddLastName", "quickAddAddress1", "quickAddCity", "quickAddState",
          "quickAddCountry", "quickAddZipCode", "quickAddContactFirstName", "quickAddContactLastName",
          "quickAddMobile"}},
        {"StoreOrderCustomerInfo",
         [](F& f) {
             f.openOver(PageDescriptor(PageKinds::StoreOrderAddNew), OrderInfoForms::showCustomerInfo);
         },
         "infoFormSave",
         {"customerFirstName", "customerLastName"}},
        {"StoreOrderAddressInfo",
         [](F& f) {
             f.openOver(PageDescriptor(PageKinds::StoreOrderAddNew), OrderInfoForms::showAddressInfo);
         },
         "infoFormSave",
         {"addressLine1", "addressCity", "addressState", "addressCountry", "addressZipCode"}},
        {"StoreOrderContactInfo",
         [](F& f) {
             f.openOver(PageDescriptor(PageKinds::StoreOrderAddNew), OrderInfoForms::showContactInfo);
         },
         "infoFormSave",
         {"contactFirstName", "contactLastName", "contactMobileNumber", "contactEmailAddress"}},
        {"OrderComment", [](F& f) { f.openOrder(503); }, "addCommentButton", {"commentField"}},
        {"ServerSettings",
         [](F& f) { f.showRoute(routes::loginSettings, false); },
         "connectButton",
         {"serverAddressField"},
         emptied({"serverAddressField"})},
        {"SignInEmployeeId",
         [](F& f) { f.showRoute(routes::login, false); },
         "nextButton",
         {"employeeIdField"}},
        {"SignInUserName",
         [](F& f) {
             // The domains still on their way: no domain is chosen, and it is refused too.
             standin::StandinReply held = standin::StandinReply::text("[]", 200);
             // Must be set up before the page opens and asks for the list. The reply then stays
             // open through the press, and the one held request is declared so that settling does
             // not wait for it.
             held.hold = true;
             f.standin().setReplyForPath(QStringLiteral("/Authenticate/DomainList"), held);
             f.heldReplies = 1;
             f.showRoute(routes::login, false);
             f.press("emailLoginButton");
         },
         "signInButton",
         {"userNameField", "passwordField", "domainDropdown"}},
    };
    return table;
}

const FramedForm& formNamed(const QString& name) {
    for (const FramedForm& form : forms()) {
        if (QString::fromLatin1(form.name) == name) {
            return form;
        }
    }
    // An unknown name stops the test here, as there is no row a reference could be returned to.
    throw std::logic_error("no such form");
}

// A refused save (or search, or sign-in) frames every input it finds wrong in the theme's error
// colour, as drawn, whatever box holds the input; an input is not framed so before.
TEST_P(InvalidFrames, EveryInputARefusedPressFindsWrongIsFramedInTheErrorColour) {
    const FramedForm& form = formNamed(GetParam());
    // Read from the theme in force, which SetUp has applied, so a changed palette needs no change
    // here.
    const QColor error = AppTheme::current().input.errorBorder;
    form.open(*this);
    // Each input as first shown: before it is emptied or typed in, or as the step made it.
    QHash<QString, QList<QColor>> before;
    const auto sampleBefore = [&] {
        for (const QString& name : form.invalid) {
            // A name already sampled is not sampled again. For ClientAdd the first name is taken
            // when the page opens and the city after its row is added; for an edit form the sample
            // taken before emptying stays, so an error shown at once on emptying does not spoil
            // it.
            if (QWidget* input = shown(name); input && !before.contains(name)) {
                before[name] = frameColours(input);
            }
        }
    };
    sampleBefore();
    if (form.prepare) {
        form.prepare(*this);
    }
    sampleBefore();
    press(form.press);
    // A form may show its messages only after a turn of the event loop. If none appears, the press
    // was not refused and the frames would mean nothing.
    ASSERT_TRUE(waitUntil([&] { return !messages().isEmpty(); }, 30s)) << "the press found nothing wrong";
    // Comes before the comparisons, so that a picture can be had of a form that fails them.
    saveGrabIfAsked(root.get(), QStringLiteral("invalid_frames_%1.png").arg(GetParam()));

    for (const QString& name : form.invalid) {
        SCOPED_TRACE(name.toStdString());
        QWidget* input = shown(name);
        ASSERT_NE(input, nullptr);
        // Without this, indexing the hash would add an empty list for the name, and the loop below
        // would pass without comparing anything.
        ASSERT_TRUE(before.contains(name));
        for (const QColor& colour : before[name]) {
            // Both sampled edges must be clearly off the error colour: a distance of 40 still
            // counts as the error colour, 41 does not.
            EXPECT_GT(distance(colour, error), 40) << "framed so before the press";
        }
        for (const QColor& colour : frameColours(input)) {
            // The same limit the other way round. Some difference is allowed because edges may be
            // blended with what lies behind them when drawn.
            EXPECT_LE(distance(colour, error), 40) << describe(input).toStdString();
        }
    }
    // Works from the messages and not from the row, so a field that reports a fault without being
    // listed must be framed as well.
    for (const auto& [message, inputs] : faultyFields()) {
        SCOPED_TRACE(message.toStdString());
        EXPECT_FALSE(inputs.isEmpty()) << "a message under no input";
        for (QWidget* input : inputs) {
            for (const QColor& colour : frameColours(input)) {
                EXPECT_LE(distance(colour, error), 40) << describe(input).toStdString();
            }
        }
    }
}

// Taken from the same table the test searches, so each name handed out as a parameter is sure to
// find its row.
QStringList formNames() {
    QStringList names;
    for (const FramedForm& form : forms()) {
        names << QString::fromLatin1(form.name);
    }
    return names;
}

INSTANTIATE_TEST_SUITE_P(Apart, InvalidFrames, testing::ValuesIn(formNames()),
                         [](const testing::TestParamInfo<QString>& info) {
                             return info.param.toStdString();
                         });

} // namespace
} // namespace qv::test
