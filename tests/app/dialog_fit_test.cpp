/*
 * Opens dialogs of the signed-in client by pressing the controls a user would press, and checks at
 * several window widths that each one fits its card. A table gives every case a page factory and
 * the object names to press, and the parameterised fixture turns these into mouse clicks and waits
 * on the dialog host's top popup. The test moves to the page once, then opens, resizes and closes
 * the dialog for each width, so a round has to end with no popup left for the next to start
 * cleanly.
 */
#include "app/shell_pages_fixture.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/presentation/em_equipments.h"
#include "features/equipment_maintenance/presentation/em_location_edit.h"
#include "support/dialog_fit.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/theme/apply_theme.h"

#include <QAbstractButton>
#include <functional>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The records the pages are opened with: a location and a room with a picture each, an equipment
// with a mechanical spec, and a titled schedule.
QList<EMImageModel> images() {
    return {EMImageModel::empty().copyWith(
        {.uuid = QStringLiteral("fit-1"), .fileName = QStringLiteral("dock.png")})};
}
EmLocationModel location() {
    return sweepLocation(images());
}
EmRoomModel room() {
    return sweepRoom(images());
}
// The one mechanical spec gives the edit page a row to delete, which SpecDeleteConfirmation needs
// for its press.
EmEquipmentModel equipment() {
    EmEquipmentModel e = sweepEquipment();
    EmMechanicalSpecsModel spec;
    spec.id = 5;
    spec.equipmentId = 1;
    spec.rpm = 1750;
    e.mechanicalSpecification = {spec};
    return e;
}
EmPMScheduleModel schedule() {
    EmPMScheduleModel s = EmPMScheduleModel::empty().copyWith(
        {.title = QStringLiteral("Weekly belt check of the grinder line")});
    s.id = 3;
    return s;
}

// A dialog of the app: the page it is opened from and the controls pressed, in order, to open it.
struct DialogCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* name;
    // A function rather than a descriptor: the table is built while the suite's parameters are
    // generated, and the page is made only in the test body, after the sign-in.
    std::function<PageDescriptor()> page;
    // Each press must change the top popup, since openDialog waits for that after every click.
    QStringList presses;
};

const QList<DialogCase>& dialogCases() {
    static const QList<DialogCase> cases{
        {"LocationImageDelete",
         [] { return EmLocationEdit::descriptor({}, location()); },
         {"imageRowDelete"}},
        {"LocationDelete", [] { return emLocationViewPage({}, location()); }, {"emPlaceDelete"}},
        {"RoomDelete", [] { return emRoomViewPage({}, room()); }, {"emPlaceDelete"}},
        {"MechanicalSpecAdd",
         [] { return PageDescriptor(PageKinds::EmEquipmentAdd); },
         {"mechanicalSpecAdd"}},
        {"ElectricalSpecAdd",
         [] { return emEquipmentEditPage(EMEquipments::descriptor(), equipment()); },
         {"electricalSpecAdd"}},
        {"SpecDeleteConfirmation",
         [] { return emEquipmentEditPage(EMEquipments::descriptor(), equipment()); },
         {"mechanicalSpecDelete"}},
        {"DeletePMSchedule",
         [] { return emPMScheduleViewPage(schedule(), EMEquipments::descriptor()); },
         {"pmViewDelete"}},
        {"HolidayDate", [] { return PageDescriptor(PageKinds::HolidayAdd); }, {"holidayDateField"}},
        {"GeneratorWeek",
         [] { return PageDescriptor(PageKinds::EmWorkOrderBatch); },
         {"emWorkOrderBatchChangeWeek"}},
        {"QuickScheduleStart",
         [] { return PageDescriptor(PageKinds::EMMaintenanceSchedule); },
         {"quickScheduledStartTile"}},
        {"PMStartDate", [] { return PageDescriptor(PageKinds::EmPMScheduleEdit); }, {"pmStartDateField"}},
        {"WorkOrderActualEnd",
         [] { return emWorkOrderEditPage(EMEquipments::descriptor(), EMWorkOrderModel::empty()); },
         {"woActualEndField"}},
    };
    return cases;
}

class DialogFit : public ShellPagesTest, public testing::WithParamInterface<DialogCase> {
protected:
    // Used twice, as the widths a dialog is opened at and as those it is then resized through.
    // Opened at 800, it is checked at 800, then at 420, 800 and 1280, which makes twelve checks
    // for a case.
    static inline const QList<int> kWidths{420, 800, 1280};

    // The client's own look: its style sheet sizes the texts and the scroll bars.
    void SetUp() override {
        ShellPagesTest::SetUp();
        applyTheme(*qApp, ThemeState{});
    }
    void TearDown() override {
        ShellPagesTest::TearDown();
        // The look is set on the application, which outlives the fixture, so it is taken off again
        // for the tests that follow in the same process.
        qApp->setStyleSheet(QString());
        qApp->setPalette(QPalette());
    }

    // Of several visible widgets with the name the last one found is answered; hidden ones are
    // passed over, and the answer is null when none is visible.
    QWidget* visibleControl(const QString& name) const {
        QWidget* found = nullptr;
        for (QWidget* candidate : root->findChildren<QWidget*>(name)) {
            if (candidate->isVisible()) {
                found = candidate;
            }
        }
        return found;
    }
    // Presses the case's controls: those of the page, then those of the dialogs they open.
    void openDialog(const QStringList& presses) {
        for (const QString& name : presses) {
            QWidget* control = nullptr;
            ASSERT_TRUE(waitUntil([&] { return (control = visibleControl(name)) != nullptr; }))
                << name.toStdString();
            // Taken before the click, so that the wait below notices the first dialog opening over
            // the page as well as one opening over another dialog.
            ModalPopup* before = root->dialogHost().topPopup();
            QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
            ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topPopup() != before; }))
                << name.toStdString();
            settle();
        }
        ASSERT_NE(root->dialogHost().topDialog(), nullptr);
        QCoreApplication::processEvents();
    }
    void closeDialog() {
        ModalPopup* popup = root->dialogHost().topPopup();
        ASSERT_NE(popup, nullptr);
        // Finishing with no value closes the dialog without a choice. Only the top popup is
        // finished while the wait needs none to be left, which holds because each case opens just
        // one.
        popup->finish(std::nullopt);
        ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topPopup() == nullptr; }));
    }
};

// Opened at each width, and resized through the others while open, the dialog shows its content
// with no scroll bar where it fits and every line of its message inside the card.
TEST_P(DialogFit, ShowsItsWholeContentWithoutAScrollBarWhereItFits) {
    const DialogCase& c = GetParam();
    signInWithPin("1001", "1234");
    root->navigator().pushNamedAndRemoveAll(routes::home, PageTransition::none());
    spawn(selectedAppDrawerMenu().moveToWidget(c.page()));
    ASSERT_TRUE(waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; }));
    settle();
    for (const int width : kWidths) {
        SCOPED_TRACE(width);
        resizeThrough({width});
        // Opened anew at each width, so its first layout is tested there as well as the layouts
        // that resizing leads to.
        openDialog(c.presses);
        DialogPopup* dialog = root->dialogHost().topDialog();
        expectDialogFits(dialog);
        for (const int other : kWidths) {
            SCOPED_TRACE(other);
            resizeThrough({other});
            expectDialogFits(dialog);
        }
        closeDialog();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogFit, testing::ValuesIn(dialogCases()),
                         [](const testing::TestParamInfo<DialogCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace qv::test
