#include "features/home/widgets/authenticated_app_drawer.h"
#include "features/home/widgets/drawer_list_tile.h"
#include "features/home/widgets/scaffold_responsive.h"
#include "features/store_orders/presentation/store_order_main.h"
#include "features/store_orders/screens/store_order_pages_fixture.h"
#include "support/grab_colors.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The home shell with the ordering module between two others whose rows unfold above it, driven
// with the pointer as a person does: it rests where it clicked while the drawer rows are made anew.
class StoreOrderDrawerTest : public StoreOrderPagesTest {
protected:
    void SetUp() override {
        StoreOrderPagesTest::SetUp();
        grantEveryPage();
        // The drawer lists the modules in the order of the cached rights.
        grantCategory("EQM", {"EQM_EQUIPMENT_MAINTENANCE"});
        grantCategory("CLM", {"CLM_MANAGE_CLIENTS", "CLM_CLIENT_LIST_PAGE"});
        grantView({"ORM_ORDERING_MAIN"});
        ProviderContainer::instance().invalidate(menuListProvider);
    }
    void TearDown() override {
        StoreOrderPagesTest::TearDown();
        ProviderContainer::instance().invalidate(menuListProvider);
    }
    static void grantCategory(const char* category, const QStringList& codes) {
        for (const QString& code : codes) {
            box(kBoxUserAccessCache)
                .add(BoxValue::record(HiveUserMenuAccess{"CLERK", code, QString::fromLatin1(category), true, false,
                                                         false, false, false, false, false}));
        }
    }

    AuthenticatedAppDrawer* drawer() const {
        for (auto* shown : root->findChildren<AuthenticatedAppDrawer*>()) {
            if (shown->isVisible()) {
                return shown;
            }
        }
        return nullptr;
    }
    ScaffoldResponsive* scaffold() const {
        for (auto* shown : root->findChildren<ScaffoldResponsive*>()) {
            if (shown->isVisible()) {
                return shown;
            }
        }
        return nullptr;
    }
    DrawerListTile* row(const QString& title) const {
        for (DrawerListTile* tile : drawer()->rows()) {
            if (tile->title() == title) {
                return tile;
            }
        }
        return nullptr;
    }
    // Points at the row and clicks it, then waits for the page it opens.
    void tap(const QString& title, const QString& kind) {
        DrawerListTile* tile = row(title);
        ASSERT_NE(tile, nullptr) << title.toStdString();
        QTest::mouseMove(tile, tile->rect().center());
        QCoreApplication::processEvents();
        QTest::mouseClick(tile, Qt::LeftButton, {}, tile->rect().center());
        ASSERT_TRUE(waitUntil([&] {
            return currentKind() == kind && SelectedAppDrawerMenu::movesInProgress() == 0;
        })) << currentKind().toStdString();
        QCoreApplication::processEvents();
    }
    // The rows the drawer marks selected.
    QStringList selectedRows() const {
        QStringList titles;
        for (DrawerListTile* tile : drawer()->rows()) {
            if (tile->isSelected()) {
                titles << tile->title();
            }
        }
        return titles;
    }
    // The rows that look marked: a highlight behind them, told from the drawer's own colour just
    // beside the row's pill, clear of its text and glyphs.
    QStringList highlightedRows() const {
        AuthenticatedAppDrawer* shown = drawer();
        const QImage image = shown->grab().toImage().convertToFormat(QImage::Format_ARGB32);
        QStringList titles;
        for (DrawerListTile* tile : shown->rows()) {
            const QPoint origin = tile->mapTo(shown, QPoint());
            const QColor inPill = image.pixelColor(origin + QPoint(tile->width() - 58, 5));
            const QColor beside = image.pixelColor(origin + QPoint(tile->width() - 3, 5));
            const int difference = std::max({std::abs(inPill.red() - beside.red()),
                                             std::abs(inPill.green() - beside.green()),
                                             std::abs(inPill.blue() - beside.blue())});
            if (difference > 6) {
                titles << tile->title();
            }
        }
        return titles;
    }
};

// On the module's home, first opened and after moves that fold and unfold the rows above it, the
// drawer marks "Ordering" alone, and the row the pointer rests on after the move does not look
// marked; every other page shown is marked as itself.
TEST_F(StoreOrderDrawerTest, TheDrawerMarksThePageShownAndNothingElse) {
    struct Step {
        QString row;
        QString kind;
        QStringList marked;
    };
    const QStringList ordering{"Ordering"};
    const QList<Step> steps{
        {"Ordering", PageKinds::StoreOrderMain, ordering},
        {"Equipment Maintenance", PageKinds::EquipmentMaintenance, {"Equipment Maintenance"}},
        {"Ordering", PageKinds::StoreOrderMain, ordering},
        {"Pending Orders", PageKinds::StoreOrderPending, {"Ordering", "Pending Orders"}},
        {"Ordering", PageKinds::StoreOrderMain, ordering},
        {"Manage Clients", PageKinds::ClientsList, {"Manage Clients", "Client List"}},
        {"Ordering", PageKinds::StoreOrderMain, ordering},
        {"Home", PageKinds::HomePage, {"Home"}},
        {"Ordering", PageKinds::StoreOrderMain, ordering},
    };
    openShell(420);
    for (const int width : {420, 800, 1280, 1600}) {
        SCOPED_TRACE(width);
        root->resize(width, 900);
        ASSERT_TRUE(waitUntil([&] { return scaffold() && scaffold()->width() == width; }));
        if (width < 1280) {
            scaffold()->toggleModalDrawer(); // the modal drawer stays open over the pages it opens
        }
        ASSERT_TRUE(waitUntil([&] { return drawer() != nullptr; }));
        for (const Step& step : steps) {
            SCOPED_TRACE(step.row.toStdString());
            tap(step.row, step.kind);
            EXPECT_EQ(selectedRows(), step.marked);
            EXPECT_EQ(highlightedRows(), step.marked);
            if (step.kind == PageKinds::StoreOrderMain) {
                EXPECT_NE(shown<StoreOrderMain>(), nullptr);
            }
        }
        // A pointer that moves over a row lights it up as before.
        DrawerListTile* clients = row("Manage Clients");
        QTest::mouseMove(clients, clients->rect().center());
        QTest::mouseMove(clients, clients->rect().center() + QPoint(6, 0));
        QCoreApplication::processEvents();
        EXPECT_EQ(highlightedRows(), (QStringList{"Manage Clients", "Ordering"}));
        saveGrabIfAsked(root.get(), QStringLiteral("store_drawer_%1.png").arg(width));
        if (width < 1280) {
            scaffold()->toggleModalDrawer();
        }
    }
}

} // namespace
} // namespace qv::test
