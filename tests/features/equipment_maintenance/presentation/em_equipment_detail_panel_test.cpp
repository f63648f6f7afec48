#include "em_equipment_screens_fixture.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/presentation/em_equipment_view.h"
#include "features/equipment_maintenance/providers/pm_schedule_by_equipment.h"
#include "features/equipment_maintenance/providers/work_order_by_equipment.h"
#include "features/equipment_maintenance/utils/specs_numbers.h"
#include "features/equipment_maintenance/widgets/em_equipment_detail_panel.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/navigation/placeholder_page.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/theme/app_theme.h"

#include <QLabel>
#include <QPushButton>
#include <QTabBar>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using Lines = QList<EmDetailLine>;

// The id 5 is written out again in closePanel, in the expected work order request and in the
// expected delete body, so it cannot be changed here alone. Fields left unset matter too: the
// detail lines test expects no line for them.
EmEquipmentModel beltSealer() {
    EmEquipmentModel e;
    e.id = 5;
    e.name = QStringLiteral("Belt Sealer");
    e.locationId = 3;
    e.locationName = QStringLiteral("Plant");
    e.roomId = 12;
    e.roomName = QStringLiteral("Pack");
    return e;
}

class EmEquipmentDetailPanelTest : public EmEquipmentScreensTest {
protected:
    // Ownership stays with the fixture, so the returned pointer dangles after closePanel or the
    // next openPanel. The new panel is built before the old one is destroyed; without closePanel
    // in between, both would watch the same tab lists for a moment and nothing would be loaded
    // afresh.
    EmEquipmentDetailPanel* openPanel(const EmEquipmentModel& e, bool inMasterDetail = true,
                                      PageDescriptor returnPage = EMEquipments::descriptor()) {
        panel = std::make_unique<EmEquipmentDetailPanel>(e, std::move(returnPage), [this] { ++closed; },
                                                          inMasterDetail);
        panel->resize(700, 900);
        // Qt reports a child as visible only while its ancestors are shown, and the checks on the
        // retry and create buttons rely on that.
        panel->show();
        return panel.get();
    }
    // The widgets are destroyed before the base fixture takes its own parts down. Left to the
    // member destructors, they would outlive that step.
    void TearDown() override {
        panel.reset();
        view.reset();
        EmEquipmentScreensTest::TearDown();
    }
    // The panel goes, and with it the tab lists it watched, so the next panel loads them again.
    void closePanel() {
        panel.reset();
        auto& container = ProviderContainer::instance();
        // Providers are let go some time after the panel, hence the wait. A failed assertion here
        // leaves only this helper; the calling test records the failure and carries on.
        ASSERT_TRUE(waitUntil([&] {
            return !container.isAlive(workOrderByEquipmentProvider(5)) &&
                   !container.isAlive(pmScheduleByEquipmentProvider(5));
        }));
    }
    std::unique_ptr<EmEquipmentDetailPanel> panel;
    std::unique_ptr<EmEquipmentView> view;
    int closed = 0;
};

TEST(EmEquipmentDetailLines, SpecificationLinesFollowTheirRules) {
    EmElectricalSpecsModel electrical;
    electrical.voltageVac = 480;
    electrical.phase = 3;
    electrical.frequencyHz = 60;
    electrical.fullLoadAmps = 12.5;
    // Startup amps are filled in to show that they get no line: the expected list goes from Full
    // Load Amps straight to Power.
    electrical.startupLoadAmps = 30.0;
    // Zero kilowatts counts as not given, so Power falls back to "7.5 hp". Once powerKw is 5
    // further down, kilowatts win although the horsepower is still set.
    electrical.powerKw = 0.0;
    electrical.powerHp = 7.5;
    electrical.plugType = QStringLiteral("L15-30");
    electrical.vfdInstalled = true;
    EXPECT_EQ(emElectricalLines(electrical),
              (Lines{{"Voltage", "480 VAC"}, {"Phase", "3"}, {"Frequency", "60 Hz"}, {"Full Load Amps", "12.5 A"},
                     {"Power", "7.5 hp"}, {"Plug Type", "L15-30"}, {"VFD", "Yes"}}));
    // An empty record still gives the VFD line, because "No" is an answer in itself, whereas blank
    // numbers and texts drop out.
    EXPECT_EQ(emElectricalLines({}), (Lines{{"VFD", "No"}}));
    electrical.powerKw = 5;
    // Index 4 is Power, after Voltage, Phase, Frequency and Full Load Amps.
    EXPECT_EQ(emElectricalLines(electrical).at(4), (EmDetailLine{"Power", "5.0 kW"}));

    EmMechanicalSpecsModel mechanical;
    mechanical.rpm = 1750;
    mechanical.cfmRequired = 7.5;
    mechanical.capacityThroughput = 12.0;
    mechanical.unitOfMeasure = QStringLiteral("kg/h");
    EXPECT_EQ(emMechanicalLines(mechanical),
              (Lines{{"RPM", "1750 rpm"}, {"CFM Required", "7.5"}, {"Capacity", "12.0 kg/h"}}));
    EXPECT_TRUE(emMechanicalLines({}).isEmpty());

    // Whole numbers keep one decimal (12.0 gives "12.0") and extremes are written out without an
    // exponent: 1e-7 gives "0.0000001". The second check holds the panel to the same text as
    // formatSpecDecimal for each value.
    for (const auto& [value, text] : {std::pair{7.5, "7.5"}, {12.0, "12.0"}, {0.1, "0.1"}, {1e-7, "0.0000001"},
                                      {2.25, "2.25"}, {100.0, "100.0"}, {1e20, "100000000000000000000.0"}}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(emSpecNumber(value), QString::fromLatin1(text));
        EXPECT_EQ(emSpecNumber(value), formatSpecDecimal(value)) << "as the edit form shows it";
    }
}

TEST(EmEquipmentDetailLines, DetailsHideEmptyLinesAndWriteTheDay) {
    EmEquipmentModel e = beltSealer();
    e.brand = QStringLiteral("Sealco");
    // Half an hour before midnight, so moving the time forward by even one hour would show up as
    // 2024-05-02.
    e.createdDate = DateTime::parse(QStringLiteral("2024-05-01T23:30:00")).value();
    EXPECT_EQ(emEquipmentDetailLines(e), (Lines{{"Name", "Belt Sealer"}, {"Brand", "Sealco"}, {"Location", "Plant"},
                                                {"Room", "Pack"}, {"Date Created", "2024-05-01"}}));
}

TEST_F(EmEquipmentDetailPanelTest, TheActionBarFollowsTheRights) {
    struct Case {
        const char* who;
        bool edit, remove, inMasterDetail;
        QStringList labels;
    };
    // The edit right governs the whole bar: the last case grants delete without edit and expects
    // no buttons. With edit granted, the delete right only adds or drops "Delete", and the first
    // button reads "Close" beside the list but "Back" on a full page.
    const Case cases[] = {
        {"all rights, beside the list", true, true, true, {"Close", "Edit", "Work Order", "PM Schedule", "Delete"}},
        {"no delete right", true, false, true, {"Close", "Edit", "Work Order", "PM Schedule"}},
        {"full page", true, true, false, {"Back", "Edit", "Work Order", "PM Schedule", "Delete"}},
        {"no edit right", false, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        // Rights of the previous case could linger in this cache, so it is emptied before the next
        // grant.
        box(kBoxUserAccessCache).clear();
        grant(kManage, true, c.edit, c.remove);
        EmEquipmentDetailPanel* p = openPanel(beltSealer(), c.inMasterDetail);
        EXPECT_EQ(p->actionLabels(), c.labels);
        // With no labels the bar widget itself must be missing, not merely empty. The three tabs
        // stay in all cases.
        EXPECT_EQ(p->findChild<QWidget*>("emDetailActionBar") != nullptr, !c.labels.isEmpty());
        EXPECT_EQ(p->tabBar()->count(), 3);
        closePanel();
    }
}

TEST_F(EmEquipmentDetailPanelTest, TheViewGoesBackToANewListAndEditsWithItsReturnPage) {
    grant(kManage, true, true, false);
    const EmEquipmentModel e = beltSealer();
    // The return page is a location view, yet Back is expected to lead to EMEquipments.
    view = std::make_unique<EmEquipmentView>(PageDescriptor(PageKinds::EmLocationView), e);
    view->resize(900, 800);
    view->show();
    EXPECT_EQ(view->panel()->actionLabels().first(), "Back");
    click(view->panel()->actionButton("Back"));
    ASSERT_TRUE(waitUntil([] { return currentKind() == PageKinds::EMEquipments; }));
    ASSERT_NE(shown<EMEquipments>(), nullptr);
    // The test owns this view, not the shell, so it outlives the page change made by Back and its
    // Edit button can still be pressed.
    click(view->panel()->actionButton("Edit"));
    ASSERT_TRUE(waitUntil([] { return currentKind() == PageKinds::EmEquipmentEdit; }));

    // The full page made by its maker shows the record it holds.
    view.reset();
    spawn(selectedAppDrawerMenu().moveToWidget(emEquipmentViewPage(PageDescriptor(PageKinds::EmLocationView), e)));
    EmEquipmentView* page = shown<EmEquipmentView>();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->panel()->equipment(), e);
}

TEST_F(EmEquipmentDetailPanelTest, CardsShowTheRecordsLines) {
    EmEquipmentModel e = beltSealer();
    e.description = QString();
    e.createdDate = DateTime::parse(QStringLiteral("2024-05-01T23:30:00")).value();
    EmElectricalSpecsModel electrical;
    electrical.voltageVac = 480;
    // Two specifications, the second blank, make two cards. The blank one is not skipped: it shows
    // its single VFD line.
    e.electricalSpecification = {electrical, {}};
    EmEquipmentDetailPanel* p = openPanel(e);
    EXPECT_EQ(p->detailsCardLines(), emEquipmentDetailLines(e));
    EXPECT_EQ(p->electricalCardLines(), (QList<Lines>{{{"Voltage", "480 VAC"}, {"VFD", "No"}}, {{"VFD", "No"}}}));
    EXPECT_TRUE(p->mechanicalCardLines().isEmpty());
    // The record has no pictures, so the gallery is not built at all.
    EXPECT_EQ(p->findChild<QWidget*>("emDetailGallery"), nullptr);
    p->tabBar()->setCurrentIndex(2);
    EXPECT_EQ(p->findChild<QLabel*>("emPartsTab")->text(), "No parts listed");
}

TEST_F(EmEquipmentDetailPanelTest, TheWorkOrderTabShowsItsStates) {
    struct Case {
        const char* what;
        StandinReply reply;
        QString message;
    };
    // An empty list has its own message, while a refused call and a reply that is not JSON end in
    // the same one.
    const Case cases[] = {
        {"none", StandinReply::success("[]"), "No work orders"},
        {"refused", StandinReply::failure("SP-9", "Nope"), "Failed to load work orders"},
        {"unreadable", StandinReply::success("not json"), "Failed to load work orders"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backend->queueReplyForProcedure(kWorkOrders, c.reply);
        EmEquipmentDetailPanel* p = openPanel(beltSealer());
        ASSERT_TRUE(waitUntil([&] { return !p->workOrdersTab()->isLoadingShown(); }));
        EXPECT_EQ(p->workOrdersTab()->messageText(), c.message);
        closePanel();
    }

    // A failed read is read again from the tab.
    backend->queueReplyForProcedure(kWorkOrders, StandinReply::failure("SP-9", "Nope"));
    EmEquipmentDetailPanel* p = openPanel(beltSealer());
    ASSERT_TRUE(waitUntil([&] { return !p->workOrdersTab()->isLoadingShown(); }));
    auto* retry = p->workOrdersTab()->findChild<QPushButton*>("emTabRetry");
    ASSERT_TRUE(retry && retry->isVisible());
    // Queued before the click, since the click starts the second read. The rows differ in status,
    // letter case and assignee so that colours and subtitles can be told apart below.
    backend->queueReplyForProcedure(
        kWorkOrders,
        StandinReply::success(R"([{"work_order_number":"WO-1","priority_name":"High","assigned_to":"Sam","status":"OPEN"},)"
                              R"({"work_order_number":"WO-2","priority_name":"Low","assigned_to":"Kim","status":"completed"},)"
                              R"({"work_order_number":"WO-3","priority_name":"Low","assigned_to":"","status":"On Hold"}])"));
    click(retry);
    ASSERT_TRUE(waitUntil([&] { return p->workOrdersTab()->rows().size() == 3; }));
    // The tab asks for a single page with a limit of 100000 instead of paging through the list.
    EXPECT_EQ(requestsFor(kWorkOrders).last().jsonString, R"({"equipment_id":5,"paging_page":1,"paging_limit":100000})");
    const QList<EmDetailTabRow*> rows = p->workOrdersTab()->rows();
    const AppColorScheme& colours = AppTheme::current().colors;
    EXPECT_EQ(rows[0]->titleText(), "WO-1");
    EXPECT_EQ(rows[0]->subtitleText(), "High · Sam");
    // Rows 1 and 2 are both "Low" but differ in colour, so priority alone does not decide it. The
    // green is a fixed value, while the other two colours come from the theme.
    EXPECT_EQ(rows[0]->entry().color, colours.error);
    EXPECT_EQ(rows[1]->entry().color, QColor(0x4C, 0xAF, 0x50));
    EXPECT_EQ(rows[2]->entry().color, colours.outline);
    // An empty assignee leaves the separator in place.
    EXPECT_EQ(rows[2]->subtitleText(), "Low · ");
    click(rows[1]);
    EXPECT_TRUE(waitUntil([] { return currentKind() == PageKinds::EmWorkOrderView; }));
}

TEST_F(EmEquipmentDetailPanelTest, TheScheduleTabListsOrOffersANewSchedule) {
    backend->queueReplyForProcedure(kSchedules, StandinReply::success("[]"));
    EmEquipmentDetailPanel* p = openPanel(beltSealer());
    p->tabBar()->setCurrentIndex(1);
    ASSERT_TRUE(waitUntil([&] { return p->scheduleTab()->isEmptyShown(); }));
    EXPECT_EQ(p->scheduleTab()->messageText(), "No schedule entries");
    auto* create = p->scheduleTab()->findChild<QPushButton*>("emScheduleCreate");
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->text(), "Create PM Schedule");
    click(create);
    // The add screen is found as a named route on the navigator, which is why it is popped before
    // the panel is closed and opened again.
    ASSERT_TRUE(waitUntil([&] { return root->navigator().currentRoute().name == "EmPMScheduleAdd"; }));
    root->navigator().pop();
    closePanel();

    // The empty title brings out the fallback "PM Schedule" as the row's title.
    backend->queueReplyForProcedure(
        kSchedules, StandinReply::success(R"([{"title":"","recurrence_type":"Weekly","priority":"High"}])"));
    p = openPanel(beltSealer());
    p->tabBar()->setCurrentIndex(1);
    ASSERT_TRUE(waitUntil([&] { return p->scheduleTab()->rows().size() == 1; }));
    EXPECT_EQ(p->scheduleTab()->rows()[0]->titleText(), "PM Schedule");
    EXPECT_EQ(p->scheduleTab()->rows()[0]->subtitleText(), "Weekly · High");
    EXPECT_TRUE(p->scheduleTab()->findChild<QPushButton*>("emScheduleCreateMore")->isVisible());
    click(p->scheduleTab()->rows()[0]);
    EXPECT_TRUE(waitUntil([] { return currentKind() == PageKinds::EmPMScheduleView; }));
}

TEST_F(EmEquipmentDetailPanelTest, DeleteAsksThenLeavesForANewListOrShowsTheRefusal) {
    grantAll();
    storeMode("list");
    backend->setReplyForProcedure(kById, StandinReply::success("[" + equipmentRow(5, "Belt Sealer") + "]"));
    spawn(selectedAppDrawerMenu().moveToWidget(EMEquipments::descriptor()));
    EMEquipments* page = shown<EMEquipments>();
    ASSERT_NE(page, nullptr);
    // Rows exist only once the skeleton has gone, and rowWidget(0) needs one.
    ASSERT_TRUE(waitUntil([&] { return page->viewMode() == EmViewMode::list && !page->isSkeletonShown(); }));
    ASSERT_TRUE(page->isMasterDetailShown());
    click(page->listView()->rowWidget(0));
    ASSERT_TRUE(waitUntil([&] { return page->detailPanel() != nullptr; }));
    EmEquipmentDetailPanel* p = page->detailPanel();
    // The dialog is read straight after the click with no wait, so it has to be open by the time
    // click returns.
    const auto askToDelete = [&] {
        click(p->actionButton("Delete"));
        return root->dialogHost().topDialog();
    };

    DialogPopup* question = askToDelete();
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->title(), "Delete Equipment");
    EXPECT_EQ(question->message(), R"(Are you sure you want to delete "Belt Sealer"? This cannot be undone.)");
    EXPECT_EQ(question->actionLabels(), (QStringList{"Delete", "Cancel"}));
    question->press("Cancel");
    ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topDialog() == nullptr; }));
    EXPECT_TRUE(requestsFor(kDelete).isEmpty());

    backend->queueReplyForProcedure(kDelete, StandinReply::failure("SP-547", "Equipment is in use"));
    askToDelete()->press("Delete");
    // The server's own text is shown to the user on a refusal. The same panel must stay open,
    // which also keeps p usable for the next attempt.
    ASSERT_TRUE(waitUntil([&] { return snackTexts() == QStringList{"Equipment is in use"}; }));
    EXPECT_EQ(page->detailPanel(), p);

    // Drops the refused delete and the earlier list reads from the log, so the counts of 1 below
    // cover the last attempt alone.
    backend->clearRequests();
    backend->queueReplyForProcedure(kDelete, StandinReply::success("[]"));
    askToDelete()->press("Delete");
    // The refusal is still among the texts, so the success notice makes two.
    ASSERT_TRUE(waitUntil([&] { return snackTexts().size() == 2; }));
    EXPECT_EQ(snackTexts().last(), "Equipment deleted.");
    ASSERT_EQ(requestsFor(kDelete).size(), 1);
    EXPECT_EQ(requestsFor(kDelete)[0].jsonString, R"({"ID":5})");
    EMEquipments* fresh = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The old list may still be the page shown for a while, so a different widget address is
        // what proves that a new one was made.
        fresh = shown<EMEquipments>();
        return fresh && fresh != page && !listLoading();
    }));
    EXPECT_FALSE(fresh->selectedEquipment().has_value());
    EXPECT_EQ(listRequests().size(), 1);
    EXPECT_EQ(fresh->locationFilter(), "0");
}

} // namespace
} // namespace qv::test
