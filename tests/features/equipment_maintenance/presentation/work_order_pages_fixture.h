/*
 * Prepares the rights, records, replies and dialog helpers that tests of the work-order pages
 * share, on top of the PM schedule screens fixture. A test grants rights through the access cache,
 * opens a page and reads what the widgets show. For technicians, openChecklist hands over the list
 * that rowsOf reads and tick changes, and closeDialog then presses a button and waits for the
 * dialog to go. The sample work order and the user list both contain user 17, so creator and
 * assignee can be the same person.
 */
#pragma once

#include "pm_schedule_screens_fixture.h"
#include "features/equipment_maintenance/data/em_equipment_service.h"
#include "features/equipment_maintenance/data/em_work_order_service.h"
#include "features/equipment_maintenance/model/em_work_order_model.h"
#include "features/equipment_maintenance/widgets/pm_section_builder_card.h"
#include "features/equipment_maintenance/widgets/pm_section_render.h"
#include "widgets/theme/app_theme.h"
#include "features/equipment_maintenance/widgets/em_assign_work_order_button.h"
#include "support/find_by_name.h"

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>

namespace qv::test {

// The home shell over the stand-in for Ann Lee (ID 17) with the work-order rights each test grants.
class WorkOrderPagesTest : public PmScheduleScreensTest {
protected:
    // These three come from the service's own constants, so a scripted reply stays keyed to the
    // name the service uses.
    static inline const QString kWoInsert = EMWorkOrderService::kInsertProcedure;
    static inline const QString kWoUpdate = EMWorkOrderService::kUpdateProcedure;
    static inline const QString kWoDelete = EMWorkOrderService::kDeleteProcedure;
    static inline const QString kUsers = QStringLiteral("dbo.sp_mb_user_assigned_list_select");
    static inline const QString kEquipment = EMEquipmentService::kListProcedure;

    // By default the user may edit, delete and approve but not assign, so a test names only what
    // differs, as in {.assignSelf = true}.
    struct WoRights {
        bool assignAny = false;
        bool assignSelf = false;
        bool edit = true;
        bool remove = true;
        bool approve = true;
    };

    void SetUp() override {
        PmScheduleScreensTest::SetUp();
        // The records of these tests are not among the demo's.
        backend->setReplyForProcedure(kWoUpdate, standin::StandinReply::success("[]"));
        backend->setReplyForProcedure(kWoDelete, standin::StandinReply::success("[]"));
    }

    // Replaces the whole access cache, so a second call leaves just the latest rights and rights
    // for other menus are gone too. Both assign records are added even when their right is off.
    static void grantWorkOrders(const WoRights& r) {
        Box& cache = box(kBoxUserAccessCache);
        cache.clear();
        cache.add(BoxValue::record(HiveUserMenuAccess{"MGR", "EQM_WORK_ORDER_MANAGE", "EQM", true, true, r.edit,
                                                      r.remove, r.approve, false, false}));
        // The assign switch sits in the sixth field, the same position that holds r.edit in the
        // record above.
        cache.add(BoxValue::record(HiveUserMenuAccess{"MGR", "EQM_WORK_ORDER_ASSIGN_ENABLE", "EQM", true, false,
                                                      r.assignAny, false, false, false, false}));
        cache.add(BoxValue::record(HiveUserMenuAccess{"MGR", "EQM_WORK_ORDER_ASSIGN_TOSELF", "EQM", true, false,
                                                      r.assignSelf, false, false, false, false}));
    }

    // Fields not set here keep the values of empty().
    static EMWorkOrderModel stored() {
        EMWorkOrderModel w = EMWorkOrderModel::empty();
        w.id = 77;
        w.workOrderNumber = QStringLiteral("WO-7781");
        w.equipmentId = 1;
        w.locationId = 1;
        w.locationName = QStringLiteral("Main Plant");
        w.roomId = 2;
        w.roomName = QStringLiteral("Boning Room");
        w.requestTypeId = QStringLiteral("1");
        w.requestTypeName = QStringLiteral("Corrective");
        w.priorityId = 3;
        w.priorityName = QStringLiteral("High");
        w.status = QStringLiteral("Open");
        w.issueDescription = QStringLiteral("Grinder rattles");
        w.requestedBy = QStringLiteral("Ann Lee");
        // The created, scheduled and actual start dates fall on 1, 2 and 3 April, so a page
        // showing one in place of another can be told apart.
        w.scheduledStart = DateTime::fromParts(2026, 4, 2, 9);
        w.actualStart = DateTime::fromParts(2026, 4, 3, 9);
        w.estimatedCost = 250;
        w.downtimeMinutes = 45;
        w.createdDate = DateTime::fromParts(2026, 4, 1, 8);
        w.createdById = 17;
        w.createdBy = QStringLiteral("Ann Lee");
        return w;
    }

    // The rows come as IDs 5, 17, 6, sorted neither by ID nor by name. The employee number "0005"
    // is padded, while those of 17 and 6 equal their IDs.
    static QString usersJson() {
        return QStringLiteral(
            R"([{"ID":5,"EmployeeID":"0005","FirstName":"Rae","LastName":"Ortiz","CreatedDate":"2024-01-01T00:00:00.000",)"
            R"("CreatedBy":"x","IsEnabled":true,"ProfileCode":"TECH"},)"
            R"({"ID":17,"EmployeeID":"17","FirstName":"Ann","LastName":"Lee","CreatedDate":"2024-01-01T00:00:00.000",)"
            R"("CreatedBy":"x","IsEnabled":true,"ProfileCode":"MGR"},)"
            R"({"ID":6,"EmployeeID":"6","FirstName":"Tom","LastName":"Ng","CreatedDate":"2024-01-01T00:00:00.000",)"
            R"("CreatedBy":"x","IsEnabled":true,"ProfileCode":"TECH"}])");
    }

    // The search covers nested children and takes in hidden labels too.
    static QStringList labelTextsOf(QWidget* parent) {
        QStringList texts;
        for (auto* label : parent->findChildren<QLabel*>()) {
            texts << label->text();
        }
        return texts;
    }
    DialogPopup* topDialog() const { return root->dialogHost().topDialog(); }
    // Gives null for a null button or when no checklist appears in time, so the caller should
    // check the result before using it.
    EmTechnicianChecklist* openChecklist(EMAssignWorkOrderButton* button) {
        if (!button) {
            return nullptr;
        }
        click(button->button());
        waitUntil([&] { return topDialog() && topDialog()->findChild<EmTechnicianChecklist*>(); });
        // Looked up again because the wait may have run out.
        return topDialog() ? topDialog()->findChild<EmTechnicianChecklist*>() : nullptr;
    }
    static QStringList rowsOf(EmTechnicianChecklist* list) {
        QStringList rows;
        // A null list gives no rows.
        for (int i = 0; list && i < list->list()->count(); ++i) {
            rows << list->list()->item(i)->text();
        }
        return rows;
    }
    // Needs a non-null list. The text must match in full; an unknown row changes nothing, and rows
    // with equal text are all ticked.
    static void tick(EmTechnicianChecklist* list, const QString& row) {
        for (int i = 0; i < list->list()->count(); ++i) {
            if (list->list()->item(i)->text() == row) {
                list->list()->item(i)->setCheckState(Qt::Checked);
            }
        }
    }
    // True only if a dialog was open, the press succeeded and no dialog is left. With two stacked
    // dialogs, closing the upper one is not enough.
    bool closeDialog(const QString& button) {
        DialogPopup* dialog = topDialog();
        return dialog && dialog->press(button) && waitUntil([&] { return topDialog() == nullptr; });
    }
    static QString currentKind() { return pageListMainMenu().at(selectedAppDrawerMenu().state()).kind(); }
};

} // namespace qv::test
