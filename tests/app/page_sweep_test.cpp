#include "app/shell_pages_fixture.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/presentation/em_equipments.h"
#include "features/equipment_maintenance/presentation/em_location_edit.h"
#include "features/equipment_maintenance/presentation/em_room_edit.h"
#include "features/home/menu/app_drawer_menus.h"
#include "features/home/presentation/my_activity_list.h"
#include "features/home/presentation/user_profile_page.h"
#include "features/order_fulfillment/presentation/of_screens.h"
#include "my_app.h"
#include "widgets/navigation/route_registry.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/modal_popup.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTextEdit>
#include <algorithm>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

// What a page needs beyond its descriptor: how its sheet or dialog is opened (the name of the
// control to click), and the descriptor to sweep it with (pages that no menu table or registry lists,
// or that need a record).
struct PageExtras {
    QString kind;
    QString opensSheet;
    std::optional<PageDescriptor> descriptor;
};

// The records the edit pages are swept with: a broken picture among their images.
QList<EMImageModel> sweptImages() {
    return {
        EMImageModel::empty().copyWith({.uuid = QStringLiteral("swept-1"), .fileData = QStringLiteral("@@")}),
        EMImageModel::empty().copyWith(
            {.uuid = QStringLiteral("swept-2"), .fileName = QStringLiteral("dock.png")})};
}
EmLocationModel sweptLocation() {
    return sweepLocation(sweptImages());
}
EmRoomModel sweptRoom() {
    return sweepRoom(sweptImages());
}

const QList<PageExtras>& extras() {
    static const QList<PageExtras> table{
        {PageKinds::EmEquipmentView, {}, emEquipmentViewPage(EMEquipments::descriptor(), sweepEquipment())},
        {PageKinds::EmWorkOrderView,
         {},
         emWorkOrderViewPage(EMEquipments::descriptor(), EMWorkOrderModel::empty())},
        {PageKinds::EmWorkOrderEdit, QStringLiteral("woActualEndField"),
         emWorkOrderEditPage(EMEquipments::descriptor(), EMWorkOrderModel::empty())},
        {PageKinds::EmPMScheduleView,
         {},
         emPMScheduleViewPage(EmPMScheduleModel::empty(), EMEquipments::descriptor())},
        {PageKinds::OrderFulfillment, QStringLiteral("filtersButton"), std::nullopt},
        {OFMyTasksScreen::kKind, QStringLiteral("filtersButton"), OFMyTasksScreen::descriptor()},
        {OFOrderListScreen::kKind, QStringLiteral("filtersButton"), OFOrderListScreen::descriptor()},
        {PageKinds::HolidayAdd, QStringLiteral("holidayDateField"), std::nullopt},
        {PageKinds::EmWorkOrderBatch, QStringLiteral("emWorkOrderBatchChangeWeek"), std::nullopt},
        {PageKinds::EMMaintenanceSchedule, QStringLiteral("quickScheduledStartTile"), std::nullopt},
        {PageKinds::EmPMScheduleManage, QStringLiteral("filtersButton"), std::nullopt},
        {PageKinds::EmPMScheduleEdit, QStringLiteral("pmStartDateField"), std::nullopt},
        {PageKinds::MyActivityList, {}, MyActivityList::descriptor()},
        {PageKinds::UserProfilePage, {}, UserProfilePage::descriptor()},
        {PageKinds::EmLocationEdit, QStringLiteral("imageRowDelete"),
         EmLocationEdit::descriptor({}, sweptLocation())},
        {PageKinds::EmRoomEdit, {}, EmRoomEdit::descriptor({}, sweptRoom())},
        {PageKinds::EmLocationView, QStringLiteral("emPlaceDelete"), emLocationViewPage({}, sweptLocation())},
        {PageKinds::EmRoomView, QStringLiteral("emPlaceDelete"), emRoomViewPage({}, sweptRoom())},
        {PageKinds::EmEquipmentAdd, QStringLiteral("mechanicalSpecAdd"), std::nullopt},
        {PageKinds::EmEquipmentEdit, QStringLiteral("electricalSpecAdd"),
         emEquipmentEditPage(EMEquipments::descriptor(), sweepEquipment())},
    };
    return table;
}

const PageExtras* extrasOf(const QString& kind) {
    for (const PageExtras& e : extras()) {
        if (e.kind == kind) {
            return &e;
        }
    }
    return nullptr;
}

void collect(const UserAppDrawerMenuModel& entry, QList<PageDescriptor>& out) {
    out << entry.page << entry.pages;
    for (const UserAppDrawerMenuModel& sub : entry.subMenus) {
        collect(sub, out);
    }
}

// Every page kind the shell can show: the menu tables, the module page lists, the shell's first
// pages, the registered factories and the extras, one descriptor per kind.
QList<PageDescriptor> everyPageKind() {
    QList<PageDescriptor> all = pageListMainMenu();
    for (const UserAppDrawerMenuModel& entry : AppDrawerMenus::mainAppDrawerList()) {
        collect(entry, all);
    }
    for (const auto& list : {PagesUtility::pagesListStoreOrders(), PagesUtility::pagesListManageClients(),
                             PagesUtility::pagesListHoliday(), PagesUtility::pagesListOrderFullfillment(),
                             PagesUtility::pagesListEquipmentMaintenance()}) {
        all << list;
    }
    for (const QString& kind : PageKinds::registeredKinds()) {
        all << PageDescriptor(kind);
    }
    // A descriptor given here goes before the bare one a list or the registry holds.
    for (const PageExtras& e : extras()) {
        if (e.descriptor) {
            all.prepend(*e.descriptor);
        }
    }
    QList<PageDescriptor> unique;
    QStringList seen;
    for (const PageDescriptor& page : all) {
        if (!page.isNull() && !seen.contains(page.kind())) {
            seen << page.kind();
            unique << page;
        }
    }
    return unique;
}

// One part of the sweep: a route the navigator opens by name, or a page kind the home shell shows.
struct SweptPart {
    enum class What { route, page };
    What what = What::page;
    QString name;

    bool operator==(const SweptPart&) const = default;
};

void PrintTo(const SweptPart& part, std::ostream* out) {
    *out << (part.what == SweptPart::What::route ? "route " : "page ") << part.name.toStdString();
}

// The parts of the given routes (the home route is swept through every page of its shell) and page kinds.
QList<SweptPart> partsOf(const QStringList& routeNames, const QList<PageDescriptor>& pages) {
    QList<SweptPart> parts;
    for (const QString& name : routeNames) {
        if (name != routes::home) {
            parts << SweptPart{SweptPart::What::route, name};
        }
    }
    for (const PageDescriptor& page : pages) {
        parts << SweptPart{SweptPart::What::page, page.kind()};
    }
    return parts;
}

// What the sweep is made of, taken once when the tests are registered: the routes the app registers
// and every page kind, so a new one is swept without a line added here.
const QList<SweptPart>& sweptParts() {
    static const QList<SweptPart> parts = [] {
        RouteRegistry registry;
        MyApp::registerRoutes(registry);
        return partsOf(registry.names(), everyPageKind());
    }();
    return parts;
}

// "Route_LoginSettings", "Page_EmRoomView": a test name holds only letters, digits and underscores.
std::string partName(const testing::TestParamInfo<SweptPart>& info) {
    QString name =
        info.param.what == SweptPart::What::route ? QStringLiteral("Route_") : QStringLiteral("Page_");
    for (const QChar c : info.param.name) {
        if ((c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('_')) {
            name += c;
        } else if (!name.endsWith(QLatin1Char('_'))) {
            name += QLatin1Char('_');
        }
    }
    if (name.endsWith(QLatin1Char('_'))) {
        name.chop(1);
    }
    return name.toStdString();
}

constexpr auto kLongWait = std::chrono::seconds(30);

class PageSweep : public ShellPagesTest, public testing::WithParamInterface<SweptPart> {
protected:
    static inline const QList<int> kWidths{420, 700, 1000, 1400, 420};

    void resizeThroughTheWidths() { resizeThrough(kWidths); }
    // Pages are built at the narrowest width, then widened and narrowed again.
    void startNarrow() {
        root->resize(kWidths.front(), kHeight);
        ASSERT_TRUE(waitUntil([&] { return root->width() == kWidths.front(); }, kLongWait));
    }

    // The route is pushed over the sign-in page while its first reply is held back, resized through
    // the widths, and again once every reply is in.
    void sweepRoute(const QString& name) {
        root->navigator().pushNamed(routes::login, PageTransition::none());
        startNarrow();
        gateway->hold();
        root->navigator().pushNamed(name, PageTransition::none());
        resizeThroughTheWidths();
        settle();
        resizeThroughTheWidths();
        walkTheHistories();
        ASSERT_TRUE(root->navigator().pop());
        settle();
    }

    // The page is moved to in the home shell while its first reply is held back, resized through the
    // widths, again once every reply is in, and with its sheet or dialog open where it has one.
    void sweepPage(const QString& kind) {
        const QList<PageDescriptor> pages = everyPageKind();
        const auto descriptor = std::find_if(pages.begin(), pages.end(),
                                             [&](const PageDescriptor& p) { return p.kind() == kind; });
        ASSERT_NE(descriptor, pages.end()) << "no longer a page kind";
        startNarrow();
        root->navigator().pushNamedAndRemoveAll(routes::home, PageTransition::none());
        settle();
        gateway->hold();
        spawn(selectedAppDrawerMenu().moveToWidget(*descriptor));
        ASSERT_TRUE(waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; }, kLongWait));
        const QPointer<QWidget> page = shellPage();
        ASSERT_NE(page, nullptr);
        resizeThroughTheWidths();
        settle();
        resizeThroughTheWidths();
        walkTheHistories();
        if (const PageExtras* e = extrasOf(kind); e && !e->opensSheet.isEmpty()) {
            sweepWithSheet(page, e->opensSheet);
        }
        // The shell moved the page into each new layout instead of building it again.
        EXPECT_EQ(shellPage(), page.data());
    }

    // Opens the page's sheet or dialog wide, sweeps with it open down to the narrowest width and
    // checks that its buttons are inside the window; opens it once more at that width and checks
    // again; then closes it.
    void sweepWithSheet(QWidget* page, const QString& opener) {
        root->resize(1400, kHeight);
        ASSERT_TRUE(waitUntil([&] { return root->width() == 1400; }, kLongWait));
        openSheet(page, opener);
        resizeThroughTheWidths();
        settle();
        expectButtonsInsideTheWindow();
        closePopups();
        openSheet(page, opener);
        expectButtonsInsideTheWindow();
        walkTheHistories();
        closePopups();
    }

    // The window is walked through widths in orders that end at the same sizes; what it shows at a
    // size is the same whichever way it got there, and a sheet open keeps every button inside.
    void walkTheHistories() {
        static const QList<QList<int>> kWalks{
            {420, 1600}, {1600, 1280}, {600, 800, 1280}, {1280, 1600, 1280}};
        QMap<int, QStringList> firstSeen;
        QMap<int, QString> firstHistory;
        QStringList history;
        for (const QList<int>& walk : kWalks) {
            for (const int width : walk) {
                history << QString::number(width);
                resizeThrough({width});
                const QStringList shown = settledControls();
                if (width != 1280 && width != 1600) {
                    continue;
                }
                const QString here = history.join(QStringLiteral(" → "));
                SCOPED_TRACE(here.toStdString());
                if (root->dialogHost().topPopup()) {
                    expectButtonsInsideTheWindow();
                }
                if (!firstSeen.contains(width)) {
                    firstSeen.insert(width, shown);
                    firstHistory.insert(width, here);
                    continue;
                }
                expectSameControls(firstSeen.value(width), shown, firstHistory.value(width));
            }
        }
    }
    void expectSameControls(const QStringList& before, const QStringList& now, const QString& beforeHistory) {
        QStringList gone;
        QStringList added;
        for (const QString& c : before) {
            if (!now.contains(c)) {
                gone << c;
            }
        }
        for (const QString& c : now) {
            if (!before.contains(c)) {
                added << c;
            }
        }
        EXPECT_TRUE(gone.isEmpty() && added.isEmpty() && before.size() == now.size())
            << "unlike after " << beforeHistory.toStdString()
            << "\n  only then: " << gone.join(QStringLiteral("\n             ")).toStdString()
            << "\n  only now:  " << added.join(QStringLiteral("\n             ")).toStdString();
    }
    // The visible buttons and fields, each by kind, name and button text, with its place in the
    // window, once two looks in a row agree (a layout may still be moving after the resize).
    QStringList settledControls() {
        QStringList last = shownControls();
        int agreeing = 0;
        waitUntil(
            [&] {
                QStringList now = shownControls();
                agreeing = now == last ? agreeing + 1 : 0;
                last = std::move(now);
                return agreeing >= 2;
            },
            kLongWait);
        return last;
    }
    QStringList shownControls() const {
        QStringList shown;
        for (QWidget* w : root->findChildren<QWidget*>()) {
            const auto* button = qobject_cast<QAbstractButton*>(w);
            const bool field = qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                               qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w) ||
                               qobject_cast<QPlainTextEdit*>(w);
            if ((!button && !field) || !w->isVisible()) {
                continue;
            }
            const QRect place(w->mapTo(root.get(), QPoint(0, 0)), w->size());
            shown << QStringLiteral("%1 %2 \"%3\" %4,%5 %6x%7")
                         .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                              button ? button->text() : QString())
                         .arg(place.x())
                         .arg(place.y())
                         .arg(place.width())
                         .arg(place.height());
        }
        shown.sort();
        return shown;
    }
    void openSheet(QWidget* page, const QString& opener) {
        QWidget* control = nullptr;
        for (QWidget* candidate : page->findChildren<QWidget*>(opener)) {
            if (candidate->isVisible()) {
                control = candidate;
            }
        }
        ASSERT_NE(control, nullptr) << opener.toStdString();
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topPopup() != nullptr; }, kLongWait));
        QCoreApplication::processEvents();
    }
    void closePopups() {
        while (ModalPopup* popup = root->dialogHost().topPopup()) {
            popup->finish(std::nullopt);
            ASSERT_TRUE(waitUntil([&] { return root->dialogHost().topPopup() != popup; }, kLongWait));
        }
    }
    // Every button the popup shows lies inside the window, uncut; one in a scrolling part needs only
    // that part inside the window.
    void expectButtonsInsideTheWindow() {
        ModalPopup* popup = root->dialogHost().topPopup();
        ASSERT_NE(popup, nullptr);
        const QRect window = root->rect();
        for (QAbstractButton* button : popup->findChildren<QAbstractButton*>()) {
            if (!button->isVisible()) {
                continue;
            }
            QWidget* shown = button;
            for (QWidget* up = button->parentWidget(); up && up != popup; up = up->parentWidget()) {
                if (qobject_cast<QScrollArea*>(up)) {
                    shown = up;
                }
            }
            const QRect place(shown->mapTo(root.get(), QPoint(0, 0)), shown->size());
            SCOPED_TRACE((button->objectName() + QLatin1Char(' ') + button->text()).toStdString());
            EXPECT_TRUE(window.contains(place)) << place.x() << "," << place.y() << " " << place.width()
                                                << "x" << place.height() << " in " << window.width();
            if (shown == button) {
                EXPECT_EQ(button->visibleRegion().boundingRect(), button->rect());
            }
        }
    }
};

// Each route and page kind is built and resized through the layout widths while its first reply is
// held back, at rest, and with its sheet open; the test main fails on any Qt warning. Each is a test
// of its own, so the sweep's parts run side by side, each well inside a test's time.
TEST_P(PageSweep, SurvivesEveryWidth) {
    signInWithPin("1001", "1234");
    const SweptPart& part = GetParam();
    if (part.what == SweptPart::What::route) {
        sweepRoute(part.name);
    } else {
        sweepPage(part.name);
    }
}

// "Apart": each instance runs in a process of its own (tests/discover_suites.cmake).
INSTANTIATE_TEST_SUITE_P(Apart, PageSweep, testing::ValuesIn(sweptParts()), partName);

// The parts were taken before any test ran: the signed-in shell has no route or page kind they miss.
class PageSweepParts : public ShellPagesTest {};

TEST_F(PageSweepParts, HoldEveryRouteAndPageKindOfTheSignedInShell) {
    signInWithPin("1001", "1234");
    root->navigator().pushNamedAndRemoveAll(routes::home, PageTransition::none());
    const QList<PageDescriptor> pages = everyPageKind();
    EXPECT_GE(pages.size(), 20);
    const QList<SweptPart> now = partsOf(root->routes().names(), pages);
    EXPECT_GT(now.size(), pages.size()) << "no route besides the home shell";
    for (const SweptPart& part : now) {
        EXPECT_TRUE(sweptParts().contains(part)) << testing::PrintToString(part);
    }
}

} // namespace
} // namespace qv::test
