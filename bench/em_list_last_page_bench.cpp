// The maintenance list screens that load further pages (schedules, rooms, work orders) over their own
// paged lists, every page answered at once: the lists grow a page of 20 at a time to 10,000 rows, as
// load-more does, and the time reported is that of the last page alone (read, appended, shown and laid
// out), which is what a page costs on a long list.
#include "core/async/spawn.h"
#include "core/json/json.h"
#include "core/models/api_result.h"
#include "core/state/provider_container.h"
#include "core/state/watch.h"
#include "features/equipment_maintenance/presentation/em_pm_schedule_manage.h"
#include "features/equipment_maintenance/presentation/em_room_manage.h"
#include "features/equipment_maintenance/presentation/em_work_order_main.h"
#include "features/equipment_maintenance/providers/equipment_room_main_list.h"
#include "features/equipment_maintenance/providers/pm_schedule_main_list.h"
#include "features/equipment_maintenance/providers/work_order_main_list.h"

#include "work_order_viewer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using namespace qv;

constexpr int kRows = 10'000;
constexpr int kPage = 20;

// The list `List` with every page answered at once by the JSON of `row(i)` for its 20 rows, the texts
// written before the run as the network would hand them over.
template <typename List, typename Record> class InstantPages final : public List {
public:
    explicit InstantPages(const std::function<Record(int)>& row) {
        for (int first = 0; first < kRows; first += kPage) {
            ordered_json rows = ordered_json::array();
            for (int i = first; i < first + kPage; ++i) {
                rows.push_back(row(i).toJson());
            }
            pages_.append(json::writeCompactText(rows));
        }
    }

protected:
    QCoro::Task<ApiResult> fetch(QString jsonText) override {
        const qint64 page = json::toInt(json::parse(jsonText), "paging_page");
        co_return ApiResult::empty().copyWith(
            {.apiResponse = pages_.value(page - 1, QStringLiteral("[]")).toUtf8()});
    }

private:
    QList<QString> pages_;
};

// One screen over its list, grown to 10,000 rows; the manual time is the last page's.
template <typename Screen, typename List, typename Record>
void lastPage(benchmark::State& state, const Provider<List>& provider, std::function<Record(int)> row,
              std::function<QCoro::Task<>(List&)> loadInitial) {
    ProviderContainer& container = ProviderContainer::instance();
    for (auto _ : state) {
        container.overrideWith(provider, [row](ProviderContainer&) {
            return std::shared_ptr<List>(std::make_shared<InstantPages<List, Record>>(row));
        });
        auto screen = std::make_unique<Screen>();
        screen->resize(1280, 800);
        screen->show();
        QApplication::processEvents();
        // Watched here too, so the list lives as long as the run whatever the screen watches when.
        Watch<List> held(container, provider);
        List& list = *held;
        spawn(loadInitial(list));
        QApplication::processEvents();
        while (list.list().items.size() < kRows - kPage) {
            const qsizetype before = list.list().items.size();
            spawn(list.loadMore(QStringLiteral("{}")));
            QApplication::processEvents();
            if (list.list().items.size() == before) {
                state.SkipWithError("a page did not join the list");
                return;
            }
        }
        QElapsedTimer clock;
        clock.start();
        spawn(list.loadMore(QStringLiteral("{}")));
        QApplication::processEvents();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        state.counters["rows"] = double(list.list().items.size());
        screen.reset();
        container.invalidate(provider);
        QApplication::processEvents();
    }
}

QCoro::Task<> plainInitial(auto& list) { return list.loadInitial(QStringLiteral("{}")); }

EmPMScheduleModel schedule(int i) {
    static const char* const kinds[] = {"Once", "Daily", "Weekly", "Monthly", "Yearly"};
    EmPMScheduleModel s = EmPMScheduleModel::empty();
    s.id = i + 1;
    s.title = QStringLiteral("Schedule %1").arg(i + 1);
    s.equipmentName = QStringLiteral("Grinder %1").arg(i % 40);
    s.recurrenceType = QString::fromLatin1(kinds[i % 5]);
    s.priority = QStringLiteral("High");
    s.weekDays = {1, 3, 5};
    return s;
}

EmRoomModel room(int i) {
    EmRoomModel r = EmRoomModel::empty();
    r.id = i + 1;
    r.locationId = 1 + i % 7;
    r.locationName = QStringLiteral("Plant %1").arg(1 + i % 7);
    r.name = QStringLiteral("Room %1").arg(i + 1);
    r.countEquipment = i % 12;
    r.createdDate = DateTime::fromParts(2025, 1, 2, 8);
    return r;
}

EMWorkOrderModel workOrder(int i) {
    EMWorkOrderModel w = EMWorkOrderModel::empty();
    w.id = i + 1;
    w.workOrderNumber = QStringLiteral("WO-%1").arg(i + 1, 6, 10, QLatin1Char('0'));
    w.status = QStringLiteral("Open");
    w.priorityName = QStringLiteral("High");
    w.assignedTo = QStringLiteral("Sam Lee");
    return w;
}

void BM_LastPageSchedules(benchmark::State& state) {
    lastPage<EmPMScheduleManage, PmScheduleMainList, EmPMScheduleModel>(
        state, pmScheduleMainListProvider, schedule, [](PmScheduleMainList& l) { return plainInitial(l); });
}
void BM_LastPageRooms(benchmark::State& state) {
    lastPage<EmRoomManage, EquipmentRoomMainList, EmRoomModel>(
        state, equipmentRoomMainListProvider, room, [](EquipmentRoomMainList& l) { return plainInitial(l); });
}
void BM_LastPageWorkOrders(benchmark::State& state) {
    const bench::WorkOrderViewer viewer; // without the right the screen shows no list
    lastPage<EmWorkOrderMain, WorkOrderMainList, EMWorkOrderModel>(
        state, workOrderMainListProvider, workOrder, [](WorkOrderMainList& l) { return plainInitial(l); });
}
BENCHMARK(BM_LastPageSchedules)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LastPageRooms)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LastPageWorkOrders)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
