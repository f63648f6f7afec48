/*
 * Opens the maintenance pages in a shell window of a set size and checks the geometry and colours
 * that come out. Rights, preferences and scripted replies are mostly put in place before the shell
 * opens, since a page reads them as it loads. Tests that loop over widths drop the old shell and
 * open a new one each turn, while the scripted replies and rights stay. Pages fill in
 * asynchronously, so a test waits for the widgets or rows it needs before it measures. Pictures
 * are written along the way only when an environment variable names a folder.
 */
#include "core/storage/preferences_store.h"
#include "features/equipment_maintenance/navigation/em_page_makers.h"
#include "features/equipment_maintenance/presentation/em_equipments.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_add.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_manage.h"
#include "features/equipment_maintenance/presentation/em_work_order_create.h"
#include "features/equipment_maintenance/presentation/em_work_order_main.h"
#include "features/equipment_maintenance/widgets/em_assign_work_order_button.h"
#include "features/equipment_maintenance/widgets/em_dropdown.h"
#include "features/equipment_maintenance/widgets/em_equipment_detail_panel.h"
#include "features/equipment_maintenance/widgets/pm_schedule_tile.h"
#include "support/drawn_texts.h"
#include "support/grab_colors.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/lists/table_row.h"
#include "widgets/theme/apply_theme.h"
#include "work_order_pages_fixture.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using standin::StandinReply;

// The module's pages grabbed at the widths a person uses them at: what they show stays inside its
// box and its window.
class EmLayoutGrabTest : public WorkOrderPagesTest {
protected:
    // The narrowest width lies below the 700 at which the table checks start, the other two above
    // it, so both kinds of layout are covered.
    static inline const QList<int> kWidths{420, 800, 1280};

    // As in the client: its palette and style sheet, until the test ends.
    void SetUp() override {
        WorkOrderPagesTest::SetUp();
        // The theme goes on the application object, so it reaches every shell a test opens later,
        // and it outlives them until TearDown takes it off.
        applyTheme(*qApp, ThemeState{});
    }
    // The preferences instance, style sheet and palette are shared by the whole process. Left as
    // they are, this fixture's look would carry over into whichever test runs next.
    void TearDown() override {
        WorkOrderPagesTest::TearDown();
        PreferencesStore::resetInstanceForTesting();
        qApp->setStyleSheet(QString());
        qApp->setPalette(QPalette());
    }

    // Every one-line input on show is as high as its font's ascent and descent with its frame.
    static void expectFieldsAsHighAsTheirFont(QWidget* page) {
        // The yardstick is checked before it is used: if the theme's own field height were less
        // than the font's ascent plus descent, every field could pass below and still cut its
        // letters.
        const int least = inputFieldHeight(AppTheme::current());
        const QFontMetricsF metrics(AppTheme::current().text.bodyLarge.font);
        EXPECT_GE(least, metrics.ascent() + metrics.descent());
        int seen = 0;
        for (QWidget* w : page->findChildren<QWidget*>()) {
            // Hidden inputs are passed over, as their height may never have been laid out. An
            // editable combo box holds a line edit of its own, so both are counted and measured.
            if ((qobject_cast<QComboBox*>(w) || qobject_cast<QLineEdit*>(w)) && w->isVisible()) {
                ++seen;
                EXPECT_GE(w->height(), least) << w->objectName().toStdString();
            }
        }
        // Without a least count, a page showing no inputs at all would pass.
        EXPECT_GE(seen, 3);
    }
    // With the default null name, findChildren matches every object name. The first visible match
    // is returned, or null when there is none, so callers have to check the result before using
    // it.
    template <typename T> static T* visibleIn(QWidget* parent, const QString& name = {}) {
        for (T* widget : parent->findChildren<T*>(name)) {
            if (widget->isVisible()) {
                return widget;
            }
        }
        return nullptr;
    }
    // Whole: inside the window and not cut by what holds it.
    void expectWhole(QWidget* widget) const {
        // A fatal assertion leaves only this helper. The calling test carries on, so a loop over
        // several buttons still reports the remaining ones.
        ASSERT_NE(widget, nullptr);
        // The widget's corner is moved into the shell's coordinates, because its own position is
        // relative to its parent and can't be compared with the window's rectangle.
        const QRect place(widget->mapTo(root.get(), QPoint(0, 0)), widget->size());
        EXPECT_TRUE(root->rect().contains(place)) << widget->objectName().toStdString();
        // Being inside the window isn't enough, as a parent may clip its child. A button 120 wide
        // with 20 cut off by its holder has a visible rectangle 100 wide and fails here. Only the
        // bounding box is compared, so something covering just the middle goes unnoticed.
        EXPECT_EQ(widget->visibleRegion().boundingRect(), widget->rect())
            << widget->objectName().toStdString();
    }

    void grabAs(const QString& name) const {
        const QString dir = qEnvironmentVariable("QV_SCREENSHOT_DIR");
        if (dir.isEmpty()) {
            return;
        }
        // Pending layout and paint events run first, so the picture shows the settled page. The
        // shell must be open by now.
        QCoreApplication::processEvents();
        QDir().mkpath(dir);
        root->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
    }
};

TEST_F(EmLayoutGrabTest, FieldsAreAsHighAsTheirFontAtEveryWidth) {
    grantWorkOrders({});
    backend->setReplyForProcedure(kLocations,
                                  StandinReply::success(R"([{"Text":"Yard Gate","Value":"1","ID":"1"}])"));
    backend->setReplyForProcedure(kRooms,
                                  StandinReply::success(R"([{"Text":"Boning Room","Value":"2","ID":"2"},)"
                                                        R"({"Text":"Wash Bay","Value":"3","ID":"3"}])"));
    backend->setReplyForProcedure(kEquipment, StandinReply::success(R"([{"ID":70,"Name":"Gyp Saw"}])"));
    for (int width : kWidths) {
        SCOPED_TRACE(width);
        // The old shell and its pages are destroyed before the next one is built, so lookups by
        // object name can't find a widget from the previous width.
        root.reset();
        openShell(width, 720);
        openEmWorkOrderCreate(root->navigator().currentPage(), EmAssetValues{});
        auto* page = shown<EmWorkOrderCreate>();
        ASSERT_NE(page, nullptr);
        // Each drop-down is awaited before a choice is made in it, and the room is picked after
        // the location, so the form is filled in the order a person would follow.
        ASSERT_TRUE(waitUntil([&] { return visible<QComboBox>("pmCtxLocation") != nullptr; }));
        choose(visible<QComboBox>("pmCtxLocation"), "Yard Gate");
        ASSERT_TRUE(waitUntil([&] { return visible<QComboBox>("pmCtxRoom") != nullptr; }));
        choose(visible<QComboBox>("pmCtxRoom"), "Boning Room");
        // No issue text has been entered, so this is a save that the page refuses; the heights
        // must hold for a form in that state too.
        click(page->saveButton());
        grabAs(QStringLiteral("fields_%1").arg(width));
        expectFieldsAsHighAsTheirFont(page);
    }
}

// A drop-down's open list is as wide as its field, or its longest entry, and never past the window.
TEST_F(EmLayoutGrabTest, ADropDownListIsAsWideAsItsFieldWithinTheWindow) {
    // The second entry is long on purpose: it makes the list want more width than a narrow field
    // has, which puts the window limit to the test.
    backend->setReplyForProcedure(
        kLocations,
        StandinReply::success(
            R"([{"Text":"Yard Gate","Value":"1","ID":"1"},)"
            R"({"Text":"North Dock Cold Storage and Dispatch Hall Number Two","Value":"2","ID":"2"}])"));
    for (int width : kWidths) {
        SCOPED_TRACE(width);
        root.reset();
        openShell(width, 720);
        QWidget* page = moveTo<QWidget>(PageDescriptor(PageKinds::EmEquipmentAdd));
        ASSERT_NE(page, nullptr);
        EmDropdown* dropdown = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            // The drop-down is looked up anew on every poll, so the wait doesn't hang on to a
            // widget found before the page had settled. The reply holds two locations, so a count
            // above 2 means both are in, next to a further entry.
            dropdown = visibleIn<EmDropdown>(root.get());
            return dropdown && dropdown->comboBox()->isVisible() && dropdown->comboBox()->count() > 2;
        }));
        QComboBox* combo = dropdown->comboBox();
        combo->showPopup();
        // The list view sits in a popup container that is a window of its own, and that window,
        // not the view, has the outer size to be measured.
        QWidget* popup = combo->view()->window();
        ASSERT_TRUE(waitUntil([&] { return popup->isVisible(); }));
        grabAs(QStringLiteral("dropdown_%1").arg(width));
        // The popup's geometry is in screen coordinates, so the shell's rectangle is mapped to the
        // screen as well before the two are compared.
        const QRect window(root->mapToGlobal(QPoint(0, 0)), root->size());
        const QRect list = popup->geometry();
        EXPECT_TRUE(window.contains(list)) << list.x() << " " << list.width() << " in " << window.width();
        // The lower bound gives way to the window when the field would be wider than it.
        EXPECT_GE(list.width(), std::min(combo->width(), window.width()));
        // The upper bound stops the list from spreading across a wide window: with a window of
        // 1280 and a field of 300 it must stay below 940. In a narrow window the containment check
        // above is the stricter one.
        EXPECT_LT(list.width(), window.width() / 2 + combo->width());
        // The popup is closed before the next turn destroys the shell it belongs to.
        combo->hidePopup();
    }
}

// The equipment panel's action bar wraps its buttons, so all show at every width; the table headings
// stand over their cells; the search field keeps its width when its clear cross comes.
TEST_F(EmLayoutGrabTest, ActionsHeadingsAndSearchStayInPlace) {
    grantWorkOrders({});
    // The rights record is put in the cache box once, ahead of the loop, so that each new shell
    // finds it when the page opens.
    box(kBoxUserAccessCache)
        .add(BoxValue::record(HiveUserMenuAccess{"MGR", "EQM_EM_EQUIPMENT_MANAGE", "EQM", true, true, true,
                                                 true, true, false, false}));
    EmEquipmentModel equipment;
    equipment.id = 1;
    equipment.name = QStringLiteral("Bowl Grinder");
    for (int width : kWidths) {
        SCOPED_TRACE(width);
        root.reset();
        openShell(width, 720);
        ASSERT_NE(moveTo<QWidget>(emEquipmentViewPage(PageDescriptor(PageKinds::EMEquipments), equipment)),
                  nullptr);
        auto* panel = visibleIn<EmEquipmentDetailPanel>(root.get());
        ASSERT_NE(panel, nullptr);
        QCoreApplication::processEvents();
        grabAs(QStringLiteral("equipment_actions_%1").arg(width));
        for (const char* name :
             {"emDetailBack", "emDetailEdit", "emDetailWorkOrder", "emDetailPMSchedule", "emDetailDelete"}) {
            SCOPED_TRACE(name);
            expectWhole(visibleIn<QWidget>(panel, QString::fromLatin1(name)));
        }

        // At 420 only the action bar is checked; the heading and search checks below run at 800
        // and 1280.
        if (width < 700) {
            continue; // the table is a wide layout
        }
        // The view mode has to be stored before the list page opens, because the wait below ends
        // only once the page shows its table.
        runTask(PreferencesStore::getInstance())
            ->setText(EmWorkOrderMain::kViewModeKey, QStringLiteral("table"));
        auto* list = moveTo<EmWorkOrderMain>(EmWorkOrderMain::descriptor());
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(waitUntil(
            [&] {
                // All three conditions are needed: the table is chosen, the placeholders are gone,
                // and row 0 has a widget. Measuring earlier could take a placeholder for a row or
                // meet a null one.
                return list->isTableShown() && !list->isSkeletonShown() && list->tableView()->rowWidget(0);
            },
            std::chrono::seconds(30)));
        QCoreApplication::processEvents();
        grabAs(QStringLiteral("work_order_table_%1").arg(width));
        auto* header = list->tableView()->findChild<TableRow*>(QStringLiteral("listTableHeader"));
        auto* row = qobject_cast<TableRow*>(list->tableView()->rowWidget(0));
        ASSERT_NE(header, nullptr);
        ASSERT_NE(row, nullptr);
        // The loop ends at the first column for which the header has no cell, so the row must have
        // a cell for every heading.
        for (int column = 0; header->cell(column); ++column) {
            SCOPED_TRACE(column);
            const int headingX = header->cell(column)->mapTo(root.get(), QPoint(0, 0)).x();
            const int cellX = row->cell(column)->mapTo(root.get(), QPoint(0, 0)).x();
            // One pixel of rounding is allowed: a heading at 212 over a cell at 213 passes, over
            // one at 214 it fails.
            EXPECT_LE(std::abs(headingX - cellX), 1);
        }

        QLineEdit* search = list->searchField();
        const int before = search->width();
        // Typing brings up the clear cross; events are then processed so that any new layout has
        // taken effect before the width is read again.
        QTest::keyClicks(search, "pump");
        QCoreApplication::processEvents();
        EXPECT_EQ(search->width(), before);
    }
}

// Where a cell's text starts: a label's contents, or the first label inside the cell.
int textLeft(const QWidget* cell, const QWidget* window) {
    // With no label in the cell, its own left edge is used. For a label, the left inset of its
    // contents is added: one placed at 100 with a contents margin of 8 gives 108. The cell must
    // not be null.
    const auto* label = qobject_cast<const QLabel*>(cell);
    if (!label) {
        label = cell->findChild<QLabel*>();
    }
    const QWidget* at = label ? label : cell;
    return at->mapTo(window, QPoint(0, 0)).x() + (label ? label->contentsRect().left() : 0);
}

// The equipment table's headings start where the texts of their cells start.
TEST_F(EmLayoutGrabTest, TheEquipmentTableHeadingsStandOverTheirCells) {
    grantWorkOrders({});
    box(kBoxUserAccessCache)
        .add(BoxValue::record(HiveUserMenuAccess{"MGR", "EQM_EM_EQUIPMENT_MANAGE", "EQM", true, true, true,
                                                 true, true, false, false}));
    // Stored once ahead of the loop, so the page opens as a table at every width.
    runTask(PreferencesStore::getInstance())->setText(EMEquipments::kViewModeKey, QStringLiteral("table"));
    // These widths replace the shared ones: all three are wide enough for the table, so no turn
    // has to be skipped.
    for (int width : {800, 1280, 1600}) {
        SCOPED_TRACE(width);
        root.reset();
        openShell(width, 720);
        auto* list = moveTo<EMEquipments>(EMEquipments::descriptor());
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(waitUntil([&] {
            return list->isTableShown() && !list->isSkeletonShown() && list->tableView()->rowWidget(0);
        }));
        QCoreApplication::processEvents();
        grabAs(QStringLiteral("equipment_table_%1").arg(width));
        auto* header = list->tableView()->findChild<TableRow*>(QStringLiteral("listTableHeader"));
        auto* row = qobject_cast<TableRow*>(list->tableView()->rowWidget(0));
        ASSERT_NE(header, nullptr);
        ASSERT_NE(row, nullptr);
        int compared = 0;
        for (int column = 0; header->cell(column); ++column) {
            const auto* title = qobject_cast<QLabel*>(header->cell(column));
            if (!title || title->text().isEmpty()) {
                continue; // the picture's column has no heading
            }
            SCOPED_TRACE(title->text().toStdString());
            // Text starts are compared rather than cell edges, since a cell may be a container
            // whose label begins further in than the cell does.
            EXPECT_LE(std::abs(textLeft(title, root.get()) - textLeft(row->cell(column), root.get())), 1);
            ++compared;
        }
        // Columns without a heading are skipped, so this makes sure that enough real comparisons
        // were left.
        EXPECT_GE(compared, 3);
    }
}

// A refused save frames every invalid input in the error colour, also where a box holds the input
// with its icon: the frame's own pixels are read.
TEST_F(EmLayoutGrabTest, EveryInvalidInputOfTheCreatePagesIsFramedInTheErrorColour) {
    openShell(1280, 800);
    const QColor error = AppTheme::current().input.errorBorder;
    // The distance is the sum of the differences in red, green and blue, from 0 to 765. For
    // example, (200, 30, 30) and (190, 40, 35) are 10 + 10 + 5 = 25 apart, which is within the 40
    // allowed below.
    const auto distance = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    // The frame's colour at the middle of the input's top edge.
    const auto frameColour = [](QWidget* input) {
        // The middle of the top row keeps clear of rounded corners. The width comes from the
        // picture and not the widget, so the spot stays right when a logical pixel covers several
        // device pixels.
        const QImage drawn = input->grab().toImage();
        return drawn.pixelColor(drawn.width() / 2, 0);
    };
    struct Page {
        const char* name;
        std::function<QWidget*()> open;
        // Takes the page that open returned: the function casts it to its concrete type without a
        // check, so the two must come from the same entry.
        std::function<QPushButton*(QWidget*)> save;
        QStringList inputs;
    };
    const Page pages[] = {
        {"schedule add",
         [&]() -> QWidget* {
             openEmPMScheduleAdd(root->navigator().currentPage(), {});
             return shown<EmPMScheduleAdd>();
         },
         [](QWidget* page) { return static_cast<EmPMScheduleAdd*>(page)->saveButton(); },
         {"pmCtxLocation", "pmTitleField", "pmSummaryField"}},
        {"work-order create",
         [&]() -> QWidget* {
             openEmWorkOrderCreate(root->navigator().currentPage(), {});
             return shown<EmWorkOrderCreate>();
         },
         [](QWidget* page) { return static_cast<EmWorkOrderCreate*>(page)->saveButton(); },
         {"pmCtxLocation", "woIssueField"}},
    };
    for (const Page& c : pages) {
        SCOPED_TRACE(c.name);
        QWidget* page = c.open();
        ASSERT_NE(page, nullptr);
        // Only the first input is awaited. The others are looked up straight afterwards, so they
        // have to exist by the time it does.
        ASSERT_TRUE(waitUntil([&] { return page->findChild<QWidget*>(c.inputs.first()) != nullptr; }));
        // The colours are read before the save, so the checks can tell a frame drawn by the
        // refused save from one that was there all along.
        QHash<QString, QColor> before;
        for (const QString& name : c.inputs) {
            before[name] = frameColour(page->findChild<QWidget*>(name));
        }
        click(c.save(page));
        QCoreApplication::processEvents();
        grabAs(QStringLiteral("invalid_frames_%1").arg(QString::fromLatin1(c.name).replace(' ', '_')));
        for (const QString& name : c.inputs) {
            SCOPED_TRACE(name.toStdString());
            auto* input = page->findChild<QWidget*>(name);
            ASSERT_NE(input, nullptr);
            // The property shows that the page marked the input; the pixel check that follows
            // shows that the mark was actually painted.
            EXPECT_TRUE(input->property("qvError").toBool());
            const QColor frame = frameColour(input);
            EXPECT_LE(distance(frame, error), 40) << frame.name().toStdString() << " for " << error.name().toStdString();
            EXPECT_GT(distance(before[name], error), 40) << "framed before the save";
        }
        root->navigator().pop();
        ASSERT_TRUE(waitUntil([&] { return page->findChild<QWidget*>(c.inputs.first()) == nullptr || !page->isVisible(); }));
    }
}

// The "Clear All" icon of the technician list shows against its button, in the client's look.
TEST_F(EmLayoutGrabTest, TheClearAllIconStandsOutFromItsButton) {
    openShell(1280, 720);
    MobileUserModel rae;
    rae.ID = 5;
    rae.FirstName = QStringLiteral("Rae");
    rae.LastName = QStringLiteral("Ortiz");
    // The list is a child of the shell but lives on the stack. It is destroyed when the test body
    // ends, before the fixture lets go of the shell, so the parent never deletes it.
    EmTechnicianChecklist list(root.get(), {rae}, QStringLiteral("Ann Lee"), {QStringLiteral("Rae Ortiz")});
    list.resize(360, 300);
    list.show();
    auto* clear = list.findChild<QPushButton*>(QStringLiteral("technicianClearAll"));
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(waitUntil([&] { return clear->isVisible(); }));
    const QImage drawn = clear->grab().toImage();
    // Two pixels in from the left edge, halfway down, lies on the button's background and not on
    // its icon.
    const QColor fill = drawn.pixelColor(2, clear->height() / 2);
    const QColor icon = AppTheme::current().colors.primary;
    // The same sum of channel differences as in the frame test, but here it has to be large.
    const int apart = std::abs(fill.red() - icon.red()) + std::abs(fill.green() - icon.green()) +
                      std::abs(fill.blue() - icon.blue());
    EXPECT_GT(apart, 120) << "fill " << fill.name().toStdString() << " icon " << icon.name().toStdString();
    // Contrast between two colours says nothing about whether the icon was painted, so pixels
    // close to its colour are counted too.
    EXPECT_GE(pixelsNear(clear, icon), 20) << "no icon drawn";
}

// At 1280 by 720 every schedule tile shows its recurrence, start date and duration whole.
TEST_F(EmLayoutGrabTest, EverySchedulesTileShowsItsChipsWhole) {
    grant({});
    openShell(1280, 720);
    auto* page = moveTo<EmPMScheduleManage>(PageDescriptor(PageKinds::EmPMScheduleManage));
    ASSERT_NE(page, nullptr);
    // The tiles show placeholders until the schedules come: wait for the tiles holding schedules.
    const auto tilesHoldingSchedules = [&] {
        QList<PmScheduleTile*> tiles;
        for (PmScheduleTile* tile : page->findChildren<PmScheduleTile*>()) {
            // A tile whose schedule has id 0 is a placeholder. The search runs afresh on each
            // call, so it sees the tiles as they are at that moment.
            if (tile->isVisible() && tile->schedule().id != 0) {
                tiles << tile;
            }
        }
        return tiles;
    };
    ASSERT_TRUE(waitUntil([&] { return tilesHoldingSchedules().size() >= 3; }, std::chrono::seconds(30)));
    QCoreApplication::processEvents();
    grabAs(QStringLiteral("schedule_tiles_1280"));
    int tiles = 0;
    for (PmScheduleTile* tile : tilesHoldingSchedules()) {
        ++tiles;
        SCOPED_TRACE(tile->titleText().toStdString());
        const QStringList drawn = drawnTexts(*tile);
        for (const QString& chip : tile->chipTexts()) {
            // The chip must equal one whole drawn text. A chip "Monthly" that was shortened to
            // "Mont…" for lack of room would not be found.
            EXPECT_TRUE(drawn.contains(chip))
                << chip.toStdString() << " among " << drawn.join(" | ").toStdString();
        }
    }
    EXPECT_GE(tiles, 3);
}

} // namespace
} // namespace qv::test
