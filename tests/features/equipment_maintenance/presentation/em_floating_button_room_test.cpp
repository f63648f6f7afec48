/*
 * Checks that content scrolled to its end is not left hidden behind a floating button. For each
 * window width a case opens a page with 14 records and hands back the button's rectangle in page
 * coordinates. The check then finds the visible scroll areas that the button overlaps, scrolls
 * each to its end and compares the bottom of its last block with the top of the button. Going back
 * to the home page between cases lets the next one open its page anew.
 */
#include "features/equipment_maintenance/presentation/em_equipments.h"
#include "features/equipment_maintenance/presentation/em_location_manage.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_detail_body.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_manage.h"
#include "features/equipment_maintenance/widgets/em_expandable_fab.h"
#include "features/equipment_maintenance/widgets/em_location_detail_panel.h"
#include "pm_schedule_screens_fixture.h"
#include "widgets/elements/skeleton.h"
#include "widgets/lists/recycle_list_view.h"

#include <QAbstractScrollArea>
#include <QLayout>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

using standin::StandinReply;

// The widget a layout shows last, going into plain holders (a bare QWidget that only lays out
// others) down to the row, card or field that ends the content.
QWidget* lastShown(QLayout* layout);

// The class is compared exactly: a subclass with its own meta-object counts as a block even if it
// has a layout, because its frame or padding belongs to the content. A holder with nothing visible
// inside is returned itself, so the result is not null.
QWidget* lastBlock(QWidget* widget) {
    const bool holder = widget->metaObject() == &QWidget::staticMetaObject;
    QWidget* inner = holder && widget->layout() ? lastShown(widget->layout()) : nullptr;
    return inner ? inner : widget;
}

// Goes backwards through the items and calls itself for nested layouts and lastBlock() for
// widgets. Hidden widgets, widgets of no height and spacers are passed over, as they do not end
// what the user sees. Last means last in the layout's order; null means that nothing is shown.
QWidget* lastShown(QLayout* layout) {
    for (int i = layout->count() - 1; i >= 0; --i) {
        QLayoutItem* item = layout->itemAt(i);
        if (QWidget* widget = item->widget(); widget && widget->isVisible() && widget->height() > 0) {
            return lastBlock(widget);
        }
        if (QLayout* nested = item->layout()) {
            if (QWidget* found = lastShown(nested)) {
                return found;
            }
        }
    }
    return nullptr;
}

// The maintenance pages with a button floating over their foot, in the home shell, each showing
// enough records for its views to scroll.
class FloatingButtonRoomTest : public PmScheduleScreensTest {
protected:
    static inline const QString kLocationList = EmLocationService::kListProcedure;
    static inline const QString kLocationById = EmLocationService::kByIdProcedure;

    // Replaces the list replies with 14 rows each, a number that openLocations() and
    // openSchedules() wait for; change them together.
    void SetUp() override {
        PmScheduleScreensTest::SetUp();
        grant({});
        for (const char* code : {"EQM_EM_LOCATION_MANAGE", "EQM_EM_EQUIPMENT_MANAGE"}) {
            box(kBoxUserAccessCache)
                .add(BoxValue::record(HiveUserMenuAccess{"MGR", QString::fromLatin1(code), "EQM", true, true,
                                                         true, true, false, false, false}));
        }
        QStringList locations;
        for (int i = 1; i <= 14; ++i) {
            locations << locationRow(i);
        }
        backend->setReplyForProcedure(kLocationList,
                                      StandinReply::success("[" + locations.join(QLatin1Char(',')) + "]"));
        // This reply is location 1 whatever id is asked for, which fits because openLocations()
        // taps the first row.
        backend->setReplyForProcedure(kLocationById, StandinReply::success("[" + locationRow(1) + "]"));
        ordered_json schedules = ordered_json::array();
        // Built through the model's own toJson(), so the rows keep the keys that the model writes.
        for (int i = 1; i <= 14; ++i) {
            EmPMScheduleModel s = EmPMScheduleModel::empty();
            s.id = i;
            s.title = QStringLiteral("Schedule %1").arg(i);
            s.equipmentName = QStringLiteral("Bowl Grinder");
            schedules.push_back(s.toJson());
        }
        backend->setReplyForProcedure(kScheduleList,
                                      StandinReply::success(json::writeCompactText(schedules)));
    }
    static QString locationRow(int id) {
        // One arg() call fills all the %1 places: locationRow(3) has ID 3, code C3 and name Area
        // 3.
        return QStringLiteral(R"({"ID":%1,"Code":"C%1","Name":"Area %1","Description":"Chilled storage %1",)"
                              R"("CreatedDate":"2024-03-01T08:00:00","CreatedBy":"system","CountRooms":2,)"
                              R"("CountEquipments":4,"ImageList":[],"ImageThumbURL":null})")
            .arg(id);
    }

    // The location list in the stored mode; in list mode, the first location's panel beside it
    // (before a tap the list stands clear of the button).
    QWidget* openLocations(const QString& mode, QRect* button) {
        // Stored before the move, so the page finds the mode when it opens.
        runTask(PreferencesStore::getInstance())->setText(EmLocationManage::kViewModeKey, mode);
        auto* page = moveTo<EmLocationManage>(EmLocationManage::descriptor());
        // The row count alone would not do, since a skeleton can fill the model with placeholder
        // rows. The failure is added by hand because ASSERT cannot leave a function that returns a
        // value; the caller stops on null.
        if (!page || !waitUntil([&] {
                return !page->isSkeletonShown() && page->listView()->model()->rowCount() == 14;
            })) {
            ADD_FAILURE() << "no locations";
            return nullptr;
        }
        if (mode == "list" && !page->isNarrow()) {
            click(page->listView()->rowWidget(0));
            // Sections that are still loading would change the height of the panel later and move
            // the end that is being measured.
            const auto loaded = [&] {
                if (page->panel() == nullptr || !overlayHidden()) {
                    return false;
                }
                const auto sections = page->panel()->findChildren<EmSectionBody*>();
                return std::none_of(sections.begin(), sections.end(),
                                    [](const EmSectionBody* s) { return s->isLoadingShown(); });
            };
            if (!waitUntil(loaded)) {
                ADD_FAILURE() << "no panel";
            }
        }
        // The button sits inside another widget, so its corner is mapped to the page, the
        // coordinates in which the areas are compared.
        const QWidget* fab = page->actionButton()->button();
        *button = QRect(fab->mapTo(page, QPoint()), fab->size());
        return page;
    }
    // The schedule list in the mode; where the page is wide enough, the first schedule's details
    // beside it.
    QWidget* openSchedules(EmPMScheduleManage::ViewMode mode, QRect* button) {
        auto* page = moveTo<EmPMScheduleManage>(EmPMScheduleManage::descriptor(1));
        // On a wide page the details must be there as well, since they are one of the areas the
        // button may cover.
        if (!page || !waitUntil([&] {
                return page->listView()->model() && page->listView()->model()->rowCount() == 14 &&
                       !Skeleton::isShown(page->listView()) &&
                       (!page->isWide() || page->detailBody() != nullptr);
            })) {
            ADD_FAILURE() << "no schedules";
            return nullptr;
        }
        page->setViewMode(mode);
        // Lets the new mode lay itself out before the button's place is read.
        QCoreApplication::processEvents();
        *button = page->newButton()->geometry();
        return page;
    }

    // Every scrolling area that the button floats over, scrolled to its end, ends with its last
    // row or block clear of the button. Answers how many areas lie under it.
    static int expectEveryAreaUnderTheButtonEndsClear(QWidget* page, const QRect& button) {
        int under = 0;
        // The search goes through all levels, so a list and the panel beside it are found and
        // checked separately.
        for (QAbstractScrollArea* area : page->findChildren<QAbstractScrollArea*>()) {
            const QWidget* viewport = area->viewport();
            // The viewport is used and not the whole area, because that is where the content
            // scrolls. Hidden areas are skipped, such as the views of the modes not chosen.
            if (!area->isVisible() ||
                !QRect(viewport->mapTo(page, QPoint()), viewport->size()).intersects(button)) {
                continue;
            }
            ++under;
            SCOPED_TRACE(area->objectName().toStdString() + " " + area->metaObject()->className());
            QScrollBar* bar = area->verticalScrollBar();
            QWidget* last = nullptr;
            if (auto* list = qobject_cast<RecycleListView*>(area)) {
                const int end = list->model()->rowCount() - 1;
                // The list makes widgets for rows as they come into sight, and its maximum may
                // change as it does so. Each round therefore scrolls to the current maximum again,
                // until the last row has a visible widget.
                waitUntil([&] {
                    bar->setValue(bar->maximum());
                    QCoreApplication::processEvents();
                    last = list->rowWidget(end);
                    return last && last->isVisible();
                });
            } else if (auto* scroll = qobject_cast<QScrollArea*>(area); scroll && scroll->widget()) {
                // Pending layout work is handled first so that the maximum is up to date, and
                // again after scrolling so that the content has moved before it is measured.
                QCoreApplication::processEvents();
                bar->setValue(bar->maximum());
                QCoreApplication::processEvents();
                last = lastBlock(scroll->widget());
            }
            // An area that is neither kind, or that has no content, fails here and does not pass
            // unmeasured. It has already been counted.
            if (last == nullptr) {
                ADD_FAILURE() << "no last row";
                continue;
            }
            // Below the whole width of the end, not only below the last row: a grid's last line may
            // stop short of the button's side.
            const QRect end(last->mapTo(page, QPoint()), last->size());
            // QRect::bottom() is the last row of pixels inside, top + height - 1. With the button
            // at 640, a row from 600 of height 40 ends at 639 and passes; one of height 41 ends at
            // 640 and fails.
            EXPECT_LT(end.bottom(), button.top())
                << last->metaObject()->className() << " " << last->objectName().toStdString() << " ends at "
                << end.bottom() << ", the button starts at " << button.top();
        }
        return under;
    }
};

// Crosses three widths with five ways of opening a page, as the width decides which areas stand
// side by side under the button.
TEST_F(FloatingButtonRoomTest, EveryAreaUnderAFloatingButtonEndsWithRoomForIt) {
    struct Case {
        const char* name;
        std::function<QWidget*(QRect*)> open;
    };
    const Case cases[] = {
        {"locations list and panel", [this](QRect* b) { return openLocations("list", b); }},
        {"locations grid", [this](QRect* b) { return openLocations("grid", b); }},
        {"locations table", [this](QRect* b) { return openLocations("table", b); }},
        // Below the wide width the schedules show as tiles in both modes, and no details beside them.
        {"schedules list", [this](QRect* b) { return openSchedules(EmPMScheduleManage::ViewMode::list, b); }},
        {"schedules table",
         [this](QRect* b) { return openSchedules(EmPMScheduleManage::ViewMode::table, b); }},
    };
    for (const int width : {800, 1280, 1600}) {
        SCOPED_TRACE(width);
        // The old shell is destroyed before the next is opened, so two never share the menu state.
        root.reset();
        openShell(width, 720);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            QRect button;
            QWidget* page = c.open(&button);
            ASSERT_NE(page, nullptr);
            // Without this a page whose areas all miss the button would pass with nothing
            // compared.
            EXPECT_GE(expectEveryAreaUnderTheButtonEndsClear(page, button), 1)
                << "the button floats over nothing";
            // The name joins case and width, as in floating_room_locations_grid_800, so no picture
            // overwrites another.
            snapshot(QStringLiteral("floating_room_%1_%2")
                         .arg(QString::fromLatin1(c.name).replace(' ', '_'))
                         .arg(width));
            // Leaves the page so that the next case opens its own with the mode it stores. The
            // move runs as a task, and the next one must not start until it has ended.
            spawn(selectedAppDrawerMenu().moveToWidget(HomePage::descriptor()));
            ASSERT_TRUE(waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; }));
        }
    }
}

} // namespace
} // namespace qv::test
