/*
 * Checks what the maintenance lists show when a read fails, and what they offer to a user without
 * creation rights. The first test pairs each screen in a table with each kind of failure: it
 * arranges the failure, opens the screen, expects the reason, then retries and expects rows. The
 * list state lives in a provider container shared by the process, so a screen has to be gone and
 * its provider released before the next pair starts. The second test opens five lists in turn and
 * searches the texts they offer for words of creation.
 */
#include "em_list_screens_fixture.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_manage.h"
#include "features/equipment_maintenance/providers/equipment_location_main_list.h"
#include "features/equipment_maintenance/providers/pm_schedule_main_list.h"
#include "features/equipment_maintenance/widgets/em_expandable_fab.h"
#include "support/list_read_failures.h"
#include "widgets/lists/list_error_view.h"

#include <QAbstractButton>
#include <QComboBox>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using namespace std::chrono_literals;

class EmListFailuresTest : public EmListScreensTest {
protected:
    void SetUp() override {
        EmListScreensTest::SetUp();
        // The gateway goes in after the base has set up its surroundings and is let go before the
        // base takes them down.
        gateway = FaultingGateway::install();
    }
    void TearDown() override {
        // The page is destroyed first, because it is the one whose reads the gateway may still be
        // handling.
        page.reset();
        gateway.reset();
        EmListScreensTest::TearDown();
    }

    // A list screen of the module, opened on its own, and how to tell what it shows.
    struct Screen {
        const char* name;
        QString sentence; // over the failure
        QString procedure;
        // A reference, as the table only borrows the provider; the container is later asked
        // whether this same provider is still alive.
        const ProviderBase& provider;
        std::function<std::unique_ptr<QWidget>()> make;
        std::function<ListErrorView*(QWidget*)> errorView;
        std::function<bool(QWidget*)> errorShown;
        std::function<bool(QWidget*)> emptyShown;
        std::function<int(QWidget*)> rowsShown; // loaded rows on screen, 0 while loading
    };
    // The callbacks take a plain QWidget and cast it without a check, so each may be given only a
    // page built by the make of its own entry.
    static QList<Screen> screens() {
        return {
            {"locations", "Failed to load locations", kLocations, equipmentLocationMainListProvider,
             [] { return std::make_unique<EmLocationManage>(); },
             [](QWidget* w) { return static_cast<EmLocationManage*>(w)->errorView(); },
             [](QWidget* w) { return static_cast<EmLocationManage*>(w)->isErrorShown(); },
             [](QWidget* w) { return static_cast<EmLocationManage*>(w)->isEmptyShown(); },
             [](QWidget* w) {
                 auto* s = static_cast<EmLocationManage*>(w);
                 // Placeholders and the error view count as 0 rows, so a wait for more than 0 ends
                 // only on loaded data.
                 return s->isSkeletonShown() || s->isErrorShown() ? 0 : s->rows().size();
             }},
            {"preventive maintenance", "Failed to load PM schedules", EmPMScheduleService::kListProcedure,
             pmScheduleMainListProvider, [] { return std::make_unique<EmPMScheduleManage>(); },
             [](QWidget* w) { return static_cast<EmPMScheduleManage*>(w)->errorView(); },
             [](QWidget* w) { return static_cast<EmPMScheduleManage*>(w)->isErrorShown(); },
             [](QWidget* w) { return static_cast<EmPMScheduleManage*>(w)->isEmptyStateShown(); },
             [](QWidget*) {
                 // The count comes from the shared list state and not from the widget, which is
                 // why the argument is unused. Items still held during a reload count as 0.
                 const auto& list = ProviderContainer::instance().read(pmScheduleMainListProvider).list();
                 return list.isLoading ? 0 : int(list.items.size());
             }},
        };
    }

    std::shared_ptr<FaultingGateway> gateway;
};

TEST_F(EmListFailuresTest, AFailedReadShowsItsReasonNeverTheEmptyStateAndTryAgainLoadsTheList) {
    grant(EmPMScheduleManage::kMenuCode, false, false, false);
    for (const Screen& screen : screens()) {
        for (const ListReadFailure& failure : listReadFailures()) {
            SCOPED_TRACE(std::string(screen.name) + ": " + failure.kind);
            // The failure is arranged before the page is made, because opening the page sends the
            // read that must fail. The retry further down is expected to get through.
            failure.arrange(*backend, *gateway, screen.procedure, 1);
            // Counted before the page opens: with 4 requests recorded here, at least 5 must be
            // there after the retry.
            const qsizetype asked = requestsFor(screen.procedure).size();
            page = screen.make();
            page->resize(1280, 720);
            page->show();
            // A plain pointer for the callbacks, valid until the page is reset at the end of this
            // turn.
            QWidget* shown = page.get();
            ASSERT_TRUE(waitUntil([&] { return screen.errorShown(shown); }, 30s));
            EXPECT_EQ(screen.errorView(shown)->sentence(), screen.sentence);
            EXPECT_EQ(screen.errorView(shown)->backEndMessage(), failure.message);
            EXPECT_TRUE(screen.errorView(shown)->isVisible());
            EXPECT_FALSE(screen.emptyShown(shown));
            click(screen.errorView(shown)->retryButton());
            ASSERT_TRUE(waitUntil([&] { return screen.rowsShown(shown) > 0; }, 30s));
            EXPECT_FALSE(screen.errorShown(shown));
            EXPECT_FALSE(screen.emptyShown(shown));
            // "Try again" asked the back end.
            EXPECT_GE(requestsFor(screen.procedure).size(), asked + 1);
            // Destroying the page doesn't release its provider at once. If the next turn started
            // earlier, it could find the list already loaded and the error would never show.
            page.reset();
            ASSERT_TRUE(
                waitUntil([&] { return !ProviderContainer::instance().isAlive(screen.provider); }, 30s));
        }
    }
}

// What a page offers to press or choose: visible buttons and action-button items, drop-down entries.
QStringList offeredTexts(QWidget* page) {
    QStringList texts;
    for (auto* button : page->findChildren<QAbstractButton*>()) {
        // Visibility is judged relative to the page, so a button hidden inside it is left out. The
        // menu items and drop-down entries below are taken whether they are visible or not.
        if (button->isVisibleTo(page) && !button->text().isEmpty()) {
            texts << button->text();
        }
    }
    for (auto* item : page->findChildren<EmFabItem*>()) {
        texts << item->label();
    }
    for (auto* combo : page->findChildren<QComboBox*>()) {
        for (int i = 0; i < combo->count(); ++i) {
            texts << combo->itemText(i);
        }
    }
    return texts;
}

TEST_F(EmListFailuresTest, AViewOnlyUserIsOfferedNoCreationOnAnyMaintenanceList) {
    for (const QString& code : {EmLocationManage::kMenuCode, EmRoomManage::kMenuCode, EMEquipments::kMenuCode,
                                EmWorkOrderMain::kMenuCode, EmPMScheduleManage::kMenuCode}) {
        // Rights for all five lists are in place before the first page opens, so none of them is
        // left without a grant.
        grant(code, false, false, false);
    }
    const QList<std::pair<const char*, std::function<std::unique_ptr<QWidget>()>>> lists{
        {"locations", [] { return std::make_unique<EmLocationManage>(); }},
        {"rooms", [] { return std::make_unique<EmRoomManage>(); }},
        {"equipment", [] { return std::make_unique<EMEquipments>(); }},
        {"work orders", [] { return std::make_unique<EmWorkOrderMain>(); }},
        {"preventive maintenance", [] { return std::make_unique<EmPMScheduleManage>(); }},
    };
    for (const auto& [name, make] : lists) {
        SCOPED_TRACE(name);
        // Earlier pages have sent requests too. Clearing them makes the wait below depend on this
        // page alone.
        backend->clearRequests();
        page = make();
        page->resize(1280, 720);
        page->show();
        // Rights are read as the page lays itself out once its data is in.
        ASSERT_TRUE(waitUntil([&] { return backend->requestCount() > 0; }, 30s));
        ASSERT_TRUE(waitUntil(
            [&] {
                // A page that isn't an EmListScreen passes this wait at once, since the cast gives
                // null.
                auto* list = qobject_cast<EmListScreen*>(page.get());
                return !list || !list->isSkeletonShown();
            },
            30s));
        if (auto* location = qobject_cast<EmLocationManage*>(page.get())) {
            // The location page keeps actions behind a button that opens a menu. It is opened
            // before the texts are gathered, so that its items are searched as well.
            ASSERT_NE(location->actionButton(), nullptr);
            click(location->actionButton()->button());
            EXPECT_TRUE(location->actionButton()->isOpen());
        }
        const QStringList texts = offeredTexts(page.get());
        for (const QString& text : texts) {
            // The search is for a case-sensitive part of the text: "Add Room" fails, and so would
            // "Newest".
            EXPECT_FALSE(text.contains(QStringLiteral("Add")) || text.contains(QStringLiteral("New")) ||
                         text.contains(QStringLiteral("Create")))
                << text.toStdString();
        }
        page.reset();
        // Objects released with deleteLater are destroyed now, so nothing of this page lingers
        // when the next one is made.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
} // namespace qv::test
