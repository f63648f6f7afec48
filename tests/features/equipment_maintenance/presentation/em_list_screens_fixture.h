/*
 * Common ground for tests of the maintenance lists: builders that write reply rows as JSON,
 * short-cuts to preferences, rights and recorded requests, and helpers to open and scroll a page.
 * A test scripts its rows first, then calls openOwn, which builds the page outside the shell and
 * waits for its first rows. The fixture holds one page at a time, so a pointer from openOwn is
 * good only until the next call or the end of the test.
 */
#pragma once

#include "em_equipment_screens_fixture.h"
#include "features/equipment_maintenance/data/em_location_service.h"
#include "features/equipment_maintenance/data/em_room_service.h"
#include "features/equipment_maintenance/data/em_work_order_service.h"
#include "features/equipment_maintenance/presentation/em_location_manage.h"
#include "features/equipment_maintenance/presentation/em_room_manage.h"
#include "features/equipment_maintenance/presentation/em_work_order_main.h"
#include "widgets/lists/detail_pane.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/notices/loading_overlay.h"

#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

namespace qv::test {

// The shell of the equipment screens' fixture with the location, room and work-order lists: rows
// scripted per test (or the stand-in's small demo), pages of their own sized by the test.
class EmListScreensTest : public EmEquipmentScreensTest {
protected:
    static inline const QString kLocations = EmLocationService::kListProcedure;
    static inline const QString kLocationById = EmLocationService::kByIdProcedure;
    static inline const QString kRoomList = EmRoomService::kListProcedure;
    static inline const QString kRoomById = EmRoomService::kByIdProcedure;
    static inline const QString kWorkOrderList = EMWorkOrderService::kListProcedure;

    void TearDown() override {
        // The page goes before the base tears down the surroundings that it still uses.
        page.reset();
        EmEquipmentScreensTest::TearDown();
    }

    // Every occurrence of a marker is replaced, so id 7 gives both "ID":7 and "Code":"C7". The
    // name is pasted in unescaped: a quote in it would break the JSON, and a text such as %3 would
    // be taken for a later marker.
    static QString locationRow(qint64 id, const QString& name, int rooms = 0, int equipment = 0) {
        return QStringLiteral(R"({"ID":%1,"Code":"C%1","Name":"%2","Description":"","CreatedDate":"2024-03-01T08:00:00",)"
                              R"("CreatedBy":"system","CountRooms":%3,"CountEquipments":%4,"ImageList":[],)"
                              R"("ImageThumbURL":null})")
            .arg(id)
            .arg(name)
            .arg(rooms)
            .arg(equipment);
    }
    static QString roomRow(qint64 id, const QString& name, const QString& location = QStringLiteral("Main Plant"),
                           int equipment = 0) {
        // The location's ID is 1 whatever name is passed, so rows with different location names
        // still share one ID.
        return QStringLiteral(R"({"ID":%1,"LocationID":1,"LocationName":"%3","Name":"%2","Description":"",)"
                              R"("CreatedDate":"2024-03-10T08:00:00","CreatedBy":"system","CountEquipment":%4,)"
                              R"("ImageList":[],"ImageThumbURL":null})")
            .arg(id)
            .arg(name, location)
            .arg(equipment);
    }
    // The extra text lands straight after the last field, so it must begin with a comma, as in
    // ,"asset_name":"Pump". Left empty, it adds nothing.
    static QString workOrderRow(qint64 id, const QString& status = QStringLiteral("Open"), const QString& more = {}) {
        return QStringLiteral(R"({"id":%1,"work_order_number":"WO-%1","status":"%2","priority_name":"High",)"
                              R"("assigned_to":"Sam Lee","requested_by":"Ann Lee","request_type_name":"Corrective",)"
                              R"("scheduled_start":"2026-01-07T08:00:00"%3})")
            .arg(id)
            .arg(status, more);
    }
    template <typename Row> static QString rowsOf(int first, int count, Row row) {
        QStringList rows;
        // Starting at 21 with a count of 3 gives rows 21, 22 and 23; a count of 0 gives an empty
        // array.
        for (int i = first; i < first + count; ++i) {
            rows << row(i);
        }
        return QLatin1Char('[') + rows.join(QLatin1Char(',')) + QLatin1Char(']');
    }
    static QString locations(int count) {
        return rowsOf(1, count, [](int i) { return locationRow(i, QStringLiteral("Area %1").arg(i)); });
    }
    // Unlike the locations, which start at 1, the first number is a parameter, so a later page can
    // be scripted: rooms(51, 50) covers 51 to 100.
    static QString rooms(int first, int count) {
        return rowsOf(first, count, [](int i) { return roomRow(i, QStringLiteral("Room %1").arg(i)); });
    }
    static QString workOrders(int first, int count) {
        return rowsOf(first, count, [](int i) { return workOrderRow(i); });
    }

    static void store(const QString& key, const QString& name) {
        runTask(PreferencesStore::getInstance())->setText(key, name);
    }
    // Only the creation flag varies; the other rights are the same for every caller.
    static void grantView(const QString& code, bool create) {
        box(kBoxUserAccessCache)
            .add(BoxValue::record(HiveUserMenuAccess{"EMT", code, "EQM", true, create, true, true, false, false,
                                                     false}));
    }
    QStringList sent(const QString& procedure) const {
        QStringList texts;
        for (const auto& r : requestsFor(procedure)) {
            texts << r.jsonString;
        }
        return texts;
    }
    // The overlay belongs to the shell, so the shell must be open even when the page under test
    // stands on its own.
    bool overlayShown() const { return root->loadingOverlay().mode() != LoadingOverlay::Mode::hidden; }

    // A page of its own at the size, once its first page is in.
    template <typename Page> Page* openOwn(int width, int height = 720) {
        // The new page is built before the assignment destroys the old one, so for a moment both
        // exist.
        page = std::make_unique<Page>();
        page->resize(width, height);
        page->show();
        auto* typed = static_cast<Page*>(page.get());
        waitUntil(
            [typed] {
                // A page without a list is ready at once. Otherwise the placeholders must be gone
                // and either the empty state or at least one row be there. After 30 seconds the
                // page is returned in whatever state it is.
                return !typed->hasList() ||
                       (!typed->isSkeletonShown() &&
                        (typed->isEmptyShown() || typed->listView()->model()->rowCount() > 0));
            },
            std::chrono::seconds(30));
        return typed;
    }
    static void scrollToEnd(RecycleListView* view) {
        // The end is the one known at this moment. When more rows load, the maximum grows, and
        // another call is needed to reach the new end.
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    }
    static void scrollToTop(RecycleListView* view) { view->verticalScrollBar()->setValue(0); }
    // Rows fully inside the view's viewport.
    static int rowsInSight(RecycleListView* view) {
        int count = 0;
        const auto [first, last] = view->boundRows();
        // Both bounds are included, and a negative first row ends the loop at once. In a viewport
        // 500 high, with rows of 80 starting at -40, the rows at 40, 120, 200, 280 and 360 count;
        // those at -40 and 440 are cut and don't.
        for (int row = first; row >= 0 && row <= last; ++row) {
            QWidget* widget = view->rowWidget(row);
            if (widget && view->viewport()->rect().contains(widget->geometry())) {
                ++count;
            }
        }
        return count;
    }

    std::unique_ptr<QWidget> page;
};

} // namespace qv::test
