// The schedule list's rows on the shared recycling list: 10,000 schedules arriving a page of 20 at a
// time (the last page timed), and a scroll from the top to the bottom of them.
#include "features/equipment_maintenance/model/em_pm_schedule_model.h"
#include "features/equipment_maintenance/widgets/pm_schedule_tile.h"
#include "widgets/lists/recycle_list_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kRows = 10'000;
constexpr int kPage = 20;

QList<qv::EmPMScheduleModel> schedules() {
    QList<qv::EmPMScheduleModel> rows;
    static const char* const kinds[] = {"Once", "Daily", "Weekly", "Monthly", "Yearly"};
    static const char* const priorities[] = {"Low", "Medium", "High", "Critical"};
    for (int i = 0; i < kRows; ++i) {
        qv::EmPMScheduleModel s = qv::EmPMScheduleModel::empty();
        s.id = i + 1;
        s.title = QStringLiteral("Schedule %1").arg(i + 1);
        s.equipmentName = QStringLiteral("Grinder %1").arg(i % 40);
        s.recurrenceType = QString::fromLatin1(kinds[i % 5]);
        s.priority = QString::fromLatin1(priorities[i % 4]);
        s.weekDays = {1, 3, 5};
        s.estimatedDurationMinutes = (i % 7) * 20;
        rows << s;
    }
    return rows;
}

struct ShownList {
    qv::RecordListModel<qv::EmPMScheduleModel> model;
    std::unique_ptr<qv::RecycleListView> view = std::make_unique<qv::RecycleListView>();

    ShownList() {
        qv::RowKind tile = qv::rowKindFor<qv::PmScheduleTile>(
            model, 100, [](qv::PmScheduleTile& row, const qv::EmPMScheduleModel& s, bool selected) {
                row.bind(s, selected);
            });
        tile.heightFor = [this](const QModelIndex& index, int width) {
            return qv::PmScheduleTile::heightFor(model.at(index.row()), width);
        };
        view->setRowKind(0, std::move(tile));
        view->setSpacing(6);
        view->setModel(&model);
        view->resize(600, 720);
        view->show();
        QApplication::processEvents();
    }
};

// Each page of 20 joins the rows held so far, handed over as load-more does (the rows with their
// revision), until there are 10,000. The time reported is the last page's alone ("all_pages_s": all of
// them).
void BM_PmScheduleListAppendPages(benchmark::State& state) {
    const QList<qv::EmPMScheduleModel> all = schedules();
    double allPages = 0;
    for (auto _ : state) {
        ShownList list;
        QList<qv::EmPMScheduleModel> held;
        qv::RowsRevision revision;
        QElapsedTimer clock;
        clock.start();
        double lastPage = 0;
        for (int first = 0; first < kRows; first += kPage) {
            const qint64 pageStart = clock.nsecsElapsed();
            held.append(all.mid(first, kPage));
            revision = {qv::nextRowsRevisionId(), revision.id, first};
            list.model.setRecords(held, revision);
            QApplication::processEvents();
            lastPage = double(clock.nsecsElapsed() - pageStart) / 1e9;
        }
        allPages = double(clock.nsecsElapsed()) / 1e9;
        state.SetIterationTime(lastPage);
        benchmark::DoNotOptimize(list.view->rowWidgetCount());
    }
    state.counters["all_pages_s"] = allPages;
    state.counters["rows"] = kRows;
}
BENCHMARK(BM_PmScheduleListAppendPages)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

// From the top to the bottom of 10,000 rows, one viewport at a time, painting each step.
void BM_PmScheduleListScrollThrough(benchmark::State& state) {
    ShownList list;
    list.model.setRecords(schedules());
    QApplication::processEvents();
    QScrollBar* bar = list.view->verticalScrollBar();
    qint64 steps = 0;
    for (auto _ : state) {
        for (int y = 0; y <= bar->maximum(); y += list.view->viewport()->height()) {
            bar->setValue(y);
            list.view->viewport()->grab();
            ++steps;
        }
        bar->setValue(0);
    }
    state.counters["widgets"] = list.view->rowWidgetCount();
    state.counters["steps"] = benchmark::Counter(double(steps), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PmScheduleListScrollThrough)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
