#include "work_order_pages_fixture.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/presentation/em_work_order_create.h"
#include "features/equipment_maintenance/presentation/em_work_order_edit.h"
#include "features/equipment_maintenance/presentation/em_work_order_view.h"
#include "features/equipment_maintenance/widgets/em_context_fields.h"
#include "features/equipment_maintenance/widgets/em_work_order_parts.h"
#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/elements/display_field.h"
#include "widgets/forms/labeled_field.h"

#include <QCalendarWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using standin::StandinReply;

class EmWorkOrderFormTest : public WorkOrderPagesTest {
protected:
    EmWorkOrderCreate* openCreate(const EmAssetValues& preset, int width = 1280) {
        openShell(width, 800);
        openEmWorkOrderCreate(root->navigator().currentPage(), preset);
        return shown<EmWorkOrderCreate>();
    }
    EmWorkOrderEdit* openEdit(const EMWorkOrderModel& w, int width = 1400) {
        openShell(width, 900);
        return moveTo<EmWorkOrderEdit>(emWorkOrderEditPage({}, w));
    }
    QComboBox* combo(QWidget* page, const char* name) const {
        for (QComboBox* box : page->findChildren<QComboBox*>(name)) {
            if (box->isVisible()) {
                return box;
            }
        }
        return nullptr;
    }
    static QString errorOf(QWidget* editor) {
        for (QWidget* w = editor; w; w = w->parentWidget()) {
            if (auto* field = qobject_cast<LabeledField*>(w)) {
                return field->errorText();
            }
        }
        return QStringLiteral("<no field>");
    }
    static QStringList lockedTexts(QWidget* page) {
        QStringList texts;
        for (auto* field : page->findChildren<_CtxLockedField*>()) {
            texts << field->text();
        }
        return texts;
    }
    static QString disabledHint(QWidget* page, int index) {
        QStringList hints;
        for (auto* field : page->findChildren<_CtxDisabledField*>()) {
            if (!field->isHidden()) {
                hints << field->hint();
            }
        }
        return hints.value(index);
    }
    void scriptPlaces() {
        backend->setReplyForProcedure(kLocations,
                                      StandinReply::success(R"([{"Text":"West Yard","Value":"9","ID":"9"},)"
                                                            R"({"Text":"North Dock","Value":"12","ID":"12"}])"));
        // The rooms of the location asked for; the rest from the demo.
        backend->setHandler([this](const standin::RecordedRequest& r) -> std::optional<StandinReply> {
            if (r.procedure != kRooms) {
                return demo->answer(r);
            }
            const QString location = QString::fromStdString(json::parse(r.jsonString)["ID"].get<std::string>());
            if (location == "9") {
                return StandinReply::success(R"([{"Text":"Grinding","Value":"31","ID":"31"}])");
            }
            if (location == "12") {
                return StandinReply::success(R"([{"Text":"Dock A","Value":"40","ID":"40"},)"
                                             R"({"Text":"Dock B","Value":"41","ID":"41"}])");
            }
            return StandinReply::success("[]");
        });
        backend->setReplyForProcedure(kEquipment, StandinReply::success(R"([{"ID":70,"Name":"Saw 1"}])"));
    }
    void pickDate(QPushButton* field, QDate date) {
        click(field);
        DialogPopup* picker = topDialog();
        ASSERT_NE(picker, nullptr);
        picker->findChild<QCalendarWidget*>()->setSelectedDate(date);
        ASSERT_TRUE(picker->press("OK"));
        ASSERT_TRUE(waitUntil([&] { return field->text() == date.toString("yyyy-MM-dd"); }));
    }
    static void type(QLineEdit* editor, const QString& text) {
        editor->selectAll();
        if (text.isEmpty()) {
            QTest::keyClick(editor, Qt::Key_Delete);
        } else {
            QTest::keyClicks(editor, text);
        }
    }
};

TEST_F(EmWorkOrderFormTest, FromARoomPanelLocationAndRoomAreLockedAndThatRoomsEquipmentIsOffered) {
    grantWorkOrders({});
    backend->setReplyForProcedure(kEquipment, StandinReply::success(R"([{"ID":31,"Name":"Chiller A"}])"));
    EmWorkOrderCreate* page = openCreate({0, QString(), 4, QStringLiteral("East"), 9, QStringLiteral("Cold Room")});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findChild<AppBarSubPage*>()->subtitle(), "New Work Order");
    EXPECT_EQ(lockedTexts(page), (QStringList{"East", "Cold Room"}));
    ASSERT_TRUE(waitUntil([&] { return combo(page, "pmCtxEquipment") != nullptr; }));
    EXPECT_EQ(itemsOf(combo(page, "pmCtxEquipment")), QStringList{"Chiller A"});
    EXPECT_EQ(itemsOf(page->requestTypeBox()), (QStringList{"Corrective", "Predictive", "Emergency"}));
    EXPECT_EQ(page->priorityBox()->currentText(), "Medium");
    // Without either assignment right there is no technician control.
    EXPECT_EQ(page->assignButton(), nullptr);
    snapshot(QStringLiteral("wo_create_room"));

    QTest::keyClicks(page->issueEditor(), "Leak");
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kWoInsert).size() == 1; }));
    const ordered_json sent = lastJson(requestTexts(kWoInsert));
    EXPECT_EQ(sent["location_id"], 4);
    EXPECT_EQ(sent["room_id"], 9);
    EXPECT_EQ(sent["room_name"], "Cold Room");
    EXPECT_EQ(sent["assigned_to_staged"], R"(["Ann Lee"])");
    EXPECT_EQ(sent["status"], "Open");
    EXPECT_EQ(sent["request_type_id"], "1");
    EXPECT_EQ(sent["priority_name"], "Medium");
    EXPECT_EQ(sent["priority_id"], 2);
    EXPECT_EQ(sent["requires_followup"], false);
}

TEST_F(EmWorkOrderFormTest, ANewWorkOrderCarriesWhatWasChosenAndLeadsToTheList) {
    grantWorkOrders({.assignSelf = true});
    scriptPlaces();
    EmWorkOrderCreate* page = openCreate({});
    ASSERT_NE(page, nullptr);
    const QPointer<EmWorkOrderCreate> guard(page);
    ASSERT_TRUE(waitUntil([&] { return combo(page, "pmCtxLocation") != nullptr; }));
    EXPECT_EQ(disabledHint(page, 0), "Select a location first");
    EXPECT_EQ(disabledHint(page, 1), "Select a room first");
    ASSERT_NE(page->assignButton(), nullptr);
    // Location 9, room 31, then location 12: room and equipment start again.
    choose(combo(page, "pmCtxLocation"), "West Yard");
    ASSERT_TRUE(waitUntil([&] { return combo(page, "pmCtxRoom") != nullptr; }));
    choose(combo(page, "pmCtxRoom"), "Grinding");
    ASSERT_TRUE(waitUntil([&] { return combo(page, "pmCtxEquipment") != nullptr; }));
    choose(combo(page, "pmCtxLocation"), "North Dock");
    ASSERT_TRUE(waitUntil([&] { return itemsOf(combo(page, "pmCtxRoom")) == QStringList({"Dock A", "Dock B"}); }))
;
    EXPECT_EQ(combo(page, "pmCtxRoom")->currentIndex(), -1);
    EXPECT_EQ(disabledHint(page, 0), "Select a room first");
    EXPECT_EQ(page->contextPicker()->context().roomId, 0);
    choose(combo(page, "pmCtxLocation"), "West Yard");
    ASSERT_TRUE(waitUntil([&] { return !page->contextPicker()->isLoadingRooms(); }));

    choose(page->requestTypeBox(), "Emergency");
    choose(page->priorityBox(), "Critical");
    QTest::keyClicks(page->issueEditor(), "  Grinding  ");
    backend->queueReplyForProcedure(kWoInsert, StandinReply::failure("SP-1", "bad"));
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return noticeTexts().contains("bad"); }));
    EXPECT_EQ(shown<EmWorkOrderCreate>(), page);
    EXPECT_EQ(page->issueEditor()->toPlainText(), "  Grinding  ");
    EXPECT_EQ(page->requestTypeBox()->currentText(), "Emergency");
    EXPECT_TRUE(overlayHidden());

    const int toasts = snackTexts().size();
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return !guard; }));
    ASSERT_EQ(requestsFor(kWoInsert).size(), 2);
    const ordered_json sent = lastJson(requestTexts(kWoInsert));
    EXPECT_EQ(sent["location_id"], 9);
    EXPECT_EQ(sent["location_name"], "West Yard");
    EXPECT_EQ(sent["issue_description"], "Grinding");
    EXPECT_EQ(sent["priority_id"], 4);
    EXPECT_EQ(sent["request_type_id"], "4");
    EXPECT_EQ(sent["request_type_name"], "Emergency");
    EXPECT_EQ(sent["maintenance_plan_id"], 0);
    EXPECT_EQ(sent["created_by_id"], 17);
    EXPECT_EQ(sent["requested_by"], "Ann Lee");
    EXPECT_EQ(sent["assigned_to_staged"], "[]");
    EXPECT_EQ(sent["room_id"], 0);
    EXPECT_EQ(sent["estimated_cost"], 0);
    ASSERT_TRUE(waitUntil([&] { return currentKind() == PageKinds::EmWorkOrderMain; }));
    EXPECT_EQ(snackTexts().size(), toasts);
}

TEST_F(EmWorkOrderFormTest, TheScheduledStartIsTheMomentThePageWasMadeAndTheBlocksAreNumbered) {
    grantWorkOrders({.assignAny = true});
    EmWorkOrderCreate* page = openCreate({5, QStringLiteral("Saw"), 1, QStringLiteral("Main Plant"), 2,
                                          QStringLiteral("Boning Room")});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(lockedTexts(page), (QStringList{"Main Plant", "Boning Room", "Saw"}));
    const std::string start = page->scheduledStart().toIso8601().toStdString();
    for (const char* kind : {"header", "text", "divider"}) {
        click(findByName<QPushButton>(page->sectionsEditor(), QStringLiteral("builderAdd_") + QLatin1String(kind)));
    }
    QTest::keyClicks(page->issueEditor(), "Blade");
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return requestsFor(kWoInsert).size() == 1; }));
    const ordered_json sent = lastJson(requestTexts(kWoInsert));
    EXPECT_EQ(sent["scheduled_start"], start);
    EXPECT_EQ(sent["equipment_id"], 5);
    QList<qint64> sequences;
    for (const auto& b : json::parse(sent["detailed_issue_json"].get<std::string>())) {
        sequences << b["sequence"].get<qint64>();
    }
    EXPECT_EQ(sequences, (QList<qint64>{1, 2, 3}));
}

TEST_F(EmWorkOrderFormTest, ASaveWithoutALocationOrADescriptionSendsNothing) {
    grantWorkOrders({});
    scriptPlaces();
    // Every read of the locations waits until released; no list of an earlier test stands in.
    const StandinReply locations = StandinReply::success(R"([{"Text":"West Yard","Value":"9","ID":"9"}])");
    backend->setReplyForProcedure(kLocations, locations.held());
    ProviderContainer::instance().invalidate(equipmentLocationDrpDwnListProvider);
    EmWorkOrderCreate* page = openCreate({});
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() >= 1; }));
    QTest::keyClicks(page->issueEditor(), "Noise");
    // While the locations load there is no drop-down to show the message under.
    click(page->saveButton());
    EXPECT_TRUE(noticeTexts().contains("Location is required"));
    EXPECT_TRUE(requestsFor(kWoInsert).isEmpty());
    backend->setReplyForProcedure(kLocations, locations);
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return combo(page, "pmCtxLocation") != nullptr; }));
    page->issueEditor()->setPlainText("   ");
    click(page->saveButton());
    EXPECT_EQ(page->contextPicker()->locationField()->errorText(), "Location is required");
    EXPECT_EQ(errorOf(page->issueEditor()), "Please describe the issue");
    EXPECT_TRUE(requestsFor(kWoInsert).isEmpty());
}

TEST_F(EmWorkOrderFormTest, ASecondSavePressWhileOneRunsDoesNothing) {
    grantWorkOrders({});
    backend->queueReplyForProcedure(kWoInsert, StandinReply::success("[]").held());
    EmWorkOrderCreate* page = openCreate({0, QString(), 1, QStringLiteral("Main Plant"), 0, QString()});
    const QPointer<EmWorkOrderCreate> guard(page);
    QTest::keyClicks(page->issueEditor(), "Noise");
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
    click(page->saveButton());
    for (const int width : {600, 900, 1280}) {
        root->resize(width, 720);
        QCoreApplication::processEvents();
    }
    backend->releaseHeld();
    ASSERT_TRUE(waitUntil([&] { return !guard; }));
    EXPECT_EQ(requestsFor(kWoInsert).size(), 1);
}

TEST_F(EmWorkOrderFormTest, EditOffersTheRequestTypesByKindAndChecksTheNumbers) {
    grantWorkOrders({});
    EMWorkOrderModel preventive = stored();
    preventive.requestTypeId = QStringLiteral("2");
    preventive.requestTypeName = QStringLiteral("Preventive");
    preventive.status = QStringLiteral("Waiting");
    preventive.priorityName = QStringLiteral("urgent");
    EmWorkOrderEdit* page = openEdit(preventive);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->findChild<AppBarSubPage*>()->subtitle(), "Edit Work Order");
    EXPECT_EQ(page->requestTypeBox()->currentText(), "Preventive");
    EXPECT_FALSE(page->requestTypeBox()->isEnabled());
    EXPECT_EQ(page->statusBox()->currentText(), "Open");
    EXPECT_EQ(page->priorityBox()->currentText(), "Medium");
    EXPECT_EQ(page->findChild<QLabel*>("woStripText")->text(), "WO-7781");
    EXPECT_EQ(page->actualEndField()->text(), "Not set");
    ASSERT_TRUE(waitUntil([&] { return combo(page, "pmCtxLocation") != nullptr; }));
    QLabel* locationLabel = nullptr;
    for (QWidget* w = combo(page, "pmCtxLocation"); w && !locationLabel; w = w->parentWidget()) {
        if (auto* field = qobject_cast<LabeledField*>(w)) {
            locationLabel = field->label();
        }
    }
    ASSERT_NE(locationLabel, nullptr);
    EXPECT_EQ(locationLabel->text(), "Location");
    snapshot(QStringLiteral("wo_edit_wide"));

    page = moveTo<EmWorkOrderEdit>(emWorkOrderEditPage({}, stored()));
    EXPECT_EQ(itemsOf(page->requestTypeBox()), (QStringList{"Corrective", "Predictive", "Emergency"}));
    EXPECT_TRUE(page->requestTypeBox()->isEnabled());
    type(page->estimatedCostEditor(), "7.5");
    type(page->downtimeEditor(), "");
    type(page->actualCostEditor(), "abc");
    type(page->requestedByEditor(), "  ");
    click(page->saveButton());
    EXPECT_EQ(errorOf(page->estimatedCostEditor()), "Enter a valid number");
    EXPECT_EQ(errorOf(page->downtimeEditor()), "Enter a valid number");
    EXPECT_EQ(errorOf(page->actualCostEditor()), "Enter a valid number");
    EXPECT_EQ(errorOf(page->requestedByEditor()), "Required");
    EXPECT_TRUE(requestsFor(kWoUpdate).isEmpty());
    EXPECT_TRUE(overlayHidden());
}

TEST_F(EmWorkOrderFormTest, ASelfAssignOnlyUserLosesTheButtonOnceTheStatusIsNotOpen) {
    grantWorkOrders({.assignSelf = true});
    EMWorkOrderModel w = stored();
    w.assignedToStaged = {"Rae Ortiz"};
    EmWorkOrderEdit* page = openEdit(w);
    ASSERT_NE(page->assignButton(), nullptr);
    EXPECT_EQ(page->findChild<DisplayField*>("woAssignedTechnicians"), nullptr);
    choose(page->statusBox(), "In Progress");
    EXPECT_EQ(page->assignButton(), nullptr);
    auto* names = page->findChild<DisplayField*>("woAssignedTechnicians");
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->valueText(), "Rae Ortiz");
    choose(page->statusBox(), "Open");
    EXPECT_NE(page->assignButton(), nullptr);
}

TEST_F(EmWorkOrderFormTest, ASavedEditSendsTheCopyAndShowsItsViewWhoseBackLeadsToTheList) {
    grantWorkOrders({});
    EMWorkOrderModel w = stored();
    w.closedBy = "Sam";
    w.rootCause = "Dull";
    openShell(1400, 900);
    auto* page = moveTo<EmWorkOrderEdit>(
        EmWorkOrderEdit::descriptor(PageDescriptor(PageKinds::EmPMScheduleManage), w));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitUntil([&] { return combo(page, "pmCtxRoom") != nullptr; }));
    pickDate(page->actualEndField(), QDate(2026, 4, 30));
    type(page->actualCostEditor(), "19.99");
    page->closedByEditor()->clear();
    type(page->estimatedCostEditor(), "300");
    page->followupSwitch()->click();
    backend->queueReplyForProcedure(kWoUpdate, StandinReply::failure("SP-1", "stale"));
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return noticeTexts().contains("stale"); }));
    EXPECT_EQ(shown<EmWorkOrderEdit>(), page);
    EXPECT_EQ(page->actualCostEditor()->text(), "19.99");

    click(page->saveButton());
    EmWorkOrderView* view = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (view = shown<EmWorkOrderView>()) != nullptr; }));
    const ordered_json sent = lastJson(requestTexts(kWoUpdate));
    EXPECT_EQ(sent["actual_end"], "2026-04-30T00:00:00.000");
    EXPECT_EQ(sent["actual_cost"], 19.99);
    EXPECT_EQ(sent["closed_by"], "Sam");
    EXPECT_EQ(sent["root_cause"], "Dull");
    EXPECT_EQ(sent["estimated_cost"], 300);
    EXPECT_EQ(sent["requires_followup"], true);
    EXPECT_EQ(sent["id"], 77);
    EXPECT_EQ(sent["created_by_id"], 17);
    EXPECT_EQ(view->workOrder().actualEnd, DateTime::fromDate(QDate(2026, 4, 30)));
    EXPECT_EQ(view->valueOf("Actual End"), "2026-04-30");
    click(view->backButton());
    ASSERT_TRUE(waitUntil([&] { return currentKind() == PageKinds::EmWorkOrderMain; }));
}

TEST_F(EmWorkOrderFormTest, EditBackShowsTheViewOfTheRecordAsItCame) {
    grantWorkOrders({});
    EmWorkOrderEdit* page = openEdit(stored());
    type(page->requestedByEditor(), "Someone");
    click(page->backButton());
    EmWorkOrderView* view = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (view = shown<EmWorkOrderView>()) != nullptr; }));
    EXPECT_EQ(view->workOrder(), stored());
}

TEST_F(EmWorkOrderFormTest, TheEditCardsMoveBetweenOneAndTwoColumnsAt900KeepingTyping) {
    grantWorkOrders({.assignAny = true});
    EmWorkOrderEdit* page = openEdit(stored(), 1280);
    ASSERT_NE(page, nullptr);
    const QPointer<QLineEdit> requestedBy = page->requestedByEditor();
    type(requestedBy, "Kim");
    requestedBy->setFocus();
    // The page's own width decides: bring it to 900 + the margins, then one less.
    const auto pageWidth = [&](int wanted) {
        for (int i = 0; i < 3 && page->width() != wanted; ++i) {
            root->resize(root->width() + wanted - page->width(), 800);
            QCoreApplication::processEvents();
        }
        return page->width();
    };
    ASSERT_EQ(pageWidth(932), 932);
    EXPECT_TRUE(page->cardFlow()->isTwoColumns());
    ASSERT_EQ(pageWidth(931), 931);
    EXPECT_FALSE(page->cardFlow()->isTwoColumns());
    snapshot(QStringLiteral("wo_edit_narrow"));
    ASSERT_TRUE(requestedBy);
    EXPECT_EQ(requestedBy->text(), "Kim");
    EXPECT_EQ(page->requestedByEditor(), requestedBy.data());
    EXPECT_TRUE(requestedBy->hasFocus());
}

TEST_F(EmWorkOrderFormTest, ResizingTheEditPageWithAPickerOpenAndASavePendingLosesNothing) {
    grantWorkOrders({.assignAny = true});
    backend->setReplyForProcedure(kUsers, StandinReply::success(usersJson()));
    EmWorkOrderEdit* page = openEdit(stored(), 1280);
    const QPointer<EmWorkOrderEdit> guard(page);
    type(page->downtimeEditor(), "15");
    click(page->actualEndField());
    ASSERT_NE(topDialog(), nullptr);
    for (const int width : {600, 900, 1280, 600}) {
        root->resize(width, 720);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(closeDialog("Cancel"));
    EXPECT_EQ(page->actualEndField()->text(), "Not set");
    EmTechnicianChecklist* list = openChecklist(page->assignButton());
    ASSERT_NE(list, nullptr);
    tick(list, "Tom Ng");
    for (const int width : {900, 600, 1280}) {
        root->resize(width, 720);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(closeDialog("Done"));
    EXPECT_EQ(page->assignedNames(), QStringList{"Tom Ng"});
    backend->queueReplyForProcedure(kWoUpdate, StandinReply::success("[]").held());
    click(page->saveButton());
    ASSERT_TRUE(waitUntil([&] { return backend->heldCount() == 1; }));
    click(page->saveButton());
    for (const int width : {600, 900, 1280}) {
        root->resize(width, 720);
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(guard);
    EXPECT_EQ(page->downtimeEditor()->text(), "15");
    backend->releaseHeld();
    EmWorkOrderView* view = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (view = shown<EmWorkOrderView>()) != nullptr; }));
    EXPECT_EQ(requestsFor(kWoUpdate).size(), 1);
    EXPECT_EQ(view->workOrder().downtimeMinutes, 15);
    EXPECT_EQ(view->workOrder().assignedToStaged, QStringList{"Tom Ng"});
}

} // namespace
} // namespace qv::test
