// The location, room and work-order lists' rows on the shared recycling list, 10,000 rows in each mode
// (list, grid, table): a page of 20 appended to the 10,000 and laid out; a scroll from the top to the
// bottom, one viewport a frame, with the frame times ("frame_ms" the mean, "worst_ms" the slowest);
// and the memory the 10,000 rows and their view hold ("rss_MB", "widgets" alive).
#include "features/equipment_maintenance/model/em_location_model.h"
#include "features/equipment_maintenance/model/em_work_order_model.h"
#include "features/equipment_maintenance/widgets/em_place_rows.h"
#include "features/equipment_maintenance/widgets/em_work_order_rows.h"
#include "widgets/lists/recycle_list_view.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace qv;

constexpr int kRows = 10'000;
constexpr int kPage = 20;

// Makes the rows from `first` up to, but not including, first + count. Ids are one above the
// index, so a page made from 10,000 has ids 10,001 to 10,020 and does not collide with the rows
// already held.
QList<EmLocationModel> benchLocations(int first, int count) {
    QList<EmLocationModel> rows;
    for (int i = first; i < first + count; ++i) {
        EmLocationModel l = EmLocationModel::empty();
        l.id = i + 1;
        l.code = QStringLiteral("L%1").arg(i);
        l.name = QStringLiteral("Location %1").arg(i + 1);
        l.countRooms = i % 9;
        l.countEquipments = i % 31;
        rows << l;
    }
    return rows;
}

QList<EMWorkOrderModel> benchWorkOrders(int first, int count) {
    static const char* const statuses[] = {"Open", "In Progress", "On Hold", "Completed", "Closed"};
    QList<EMWorkOrderModel> rows;
    for (int i = first; i < first + count; ++i) {
        EMWorkOrderModel w = EMWorkOrderModel::empty();
        w.id = i + 1;
        // The number is padded with zeros to six digits in base 10, so index 41 gives "WO-000042".
        w.workOrderNumber = QStringLiteral("WO-%1").arg(i + 1, 6, 10, QLatin1Char('0'));
        w.status = QString::fromLatin1(statuses[i % 5]);
        w.priorityName = QStringLiteral("High");
        w.assignedTo = QStringLiteral("Sam Lee");
        rows << w;
    }
    return rows;
}

// Reads the resident memory of the process from Linux's /proc. Where the file cannot be opened or
// has no VmRSS line the result is 0, so the figure is then meaningless rather than an error.
double residentMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            // Cutting six characters removes the label and trimming removes the padding, which
            // leaves the number as the first word. "VmRSS:   20480 kB" gives 20480 and so 20 MB.
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
        }
    }
    return 0;
}

// Mode 0 list, 1 grid, 2 table; records 0 locations, 1 work orders.
struct BenchList {
    // Both models exist in every run, but `orders` decides which one is filled and shown. They are
    // declared before the view, so they are destroyed after it.
    RecordListModel<EmLocationModel> locations;
    RecordListModel<EMWorkOrderModel> workOrders;
    std::unique_ptr<RecycleListView> view = std::make_unique<RecycleListView>();
    bool orders;

    BenchList(int mode, bool workOrderRows)
        : orders(workOrderRows) {
        view->setSpacing(mode == 2 ? 0 : 6);
        // Work orders have two layouts here, the table and the tile. A mode other than 2 takes the
        // tile, and the view's mode is then left as it was constructed.
        if (orders && mode == 2) {
            view->setMode(RecycleListView::Mode::table);
            view->setTableColumns(emWorkOrderTableColumns());
            view->setRowKind(0, rowKindFor<EmWorkOrderTableRow>(workOrders, EmWorkOrderTableRow::kHeight,
                                                                [](EmWorkOrderTableRow& r, const EMWorkOrderModel& w,
                                                                   bool) { r.bind(w); }));
        } else if (orders) {
            view->setRowKind(0, rowKindFor<EmWorkOrderListTile>(workOrders, EmWorkOrderListTile::kHeight,
                                                                 [](EmWorkOrderListTile& t, const EMWorkOrderModel& w,
                                                                    bool on) { t.bind(w, on); }));
        } else if (mode == 0) {
            view->setRowKind(0, rowKindFor<EmPlaceListTile>(locations, EmPlaceListTile::kHeight,
                                                            [](EmPlaceListTile& t, const EmLocationModel& l, bool on) {
                                                                t.bind(l.id, {}, l.name, emLocationSubtitle(l), on);
                                                            }));
        } else if (mode == 1) {
            view->setMode(RecycleListView::Mode::grid);
            RowKind card = rowKindFor<EmPlaceGridTile>(locations, 200, [](EmPlaceGridTile& t, const EmLocationModel& l,
                                                                          bool) {
                t.bind({}, l.name, {{EmGlyph::room, QString::number(l.countRooms)},
                                    {EmGlyph::equipment, QString::number(l.countEquipments)}});
            });
            // The cell's height follows from the width it is given, so that the ratio of width to
            // height stays at kAspect; the cast drops the fraction. It is set before the row kind
            // is handed to the view.
            card.heightFor = [](const QModelIndex&, int width) { return int(width / EmPlaceGridTile::kAspect); };
            view->setRowKind(0, card);
        } else {
            view->setMode(RecycleListView::Mode::table);
            view->setTableColumns(emPlaceTableColumns({{"Name", 3}, {"Code", 1}, {"Rooms", 1}, {"Equipment", 1}}));
            view->setRowKind(0, rowKindFor<EmLocationTableRow>(locations, EmPlaceTableRow::kHeight,
                                                               [](EmLocationTableRow& r, const EmLocationModel& l,
                                                                  bool) { r.bind(l); }));
        }
        // The model comes after the row kinds and columns, so the view already knows how to build
        // and measure rows when it receives one.
        if (orders) {
            view->setModel(&workOrders);
        } else {
            view->setModel(&locations);
        }
        // The view is sized and shown while still empty, so its first layout happens before rows
        // are filled in or any timing starts.
        view->resize(1280, 720);
        view->show();
        QApplication::processEvents();
    }
    // The view lets go of its model while both are still alive, before the members are destroyed.
    ~BenchList() { view->setModel(nullptr); }

    // Replaces the records with rows 0 to count - 1 and handles the events that follow, so the
    // view has reacted before the caller goes on.
    void fill(int count) {
        if (orders) {
            workOrders.setRecords(benchWorkOrders(0, count));
        } else {
            locations.setRecords(benchLocations(0, count));
        }
        QApplication::processEvents();
    }
    // The caller says where the page starts and must move it on by kPage each time, or ids would
    // repeat.
    void appendPage(int first) {
        if (orders) {
            workOrders.append(benchWorkOrders(first, kPage));
        } else {
            locations.append(benchLocations(first, kPage));
        }
        QApplication::processEvents();
    }
};

void modeLabel(benchmark::State& state) {
    static const char* const modes[] = {"list", "grid", "table"};
    // The first argument is the mode and the second the kind of record, so {2, 1} is labelled
    // "work orders table".
    state.SetLabel(std::string(state.range(1) ? "work orders " : "locations ") + modes[state.range(0)]);
}

// A page of 20 joins 10,000 rows shown at the end of the list, as load-more does, and is laid out.
void BM_EmListAppendPage(benchmark::State& state) {
    BenchList list(int(state.range(0)), state.range(1) != 0);
    list.fill(kRows);
    // The first appended page starts right after the filled rows, at 10,000, and the next at
    // 10,020. Fifty iterations take the list to 11,000 rows.
    int first = kRows;
    for (auto _ : state) {
        list.appendPage(first);
        first += kPage;
    }
    modeLabel(state);
}

// From the top to the bottom of 10,000 rows, one viewport a frame, each frame painted.
void BM_EmListScrollThrough(benchmark::State& state) {
    // Read before the list exists, so the difference taken after fill() covers the view as well as
    // the rows. It is taken ahead of the scroll, so memory the scroll takes is not in it.
    const double before = residentMb();
    BenchList list(int(state.range(0)), state.range(1) != 0);
    list.fill(kRows);
    const double held = residentMb() - before;
    QScrollBar* bar = list.view->verticalScrollBar();
    qint64 frames = 0;
    double total = 0;
    double worst = 0;
    for (auto _ : state) {
        for (int y = 0; y <= bar->maximum(); y += list.view->viewport()->height()) {
            // A frame's clock covers both the move, in which the view brings in the rows of the
            // new position, and the painting that grab() forces.
            QElapsedTimer frame;
            frame.start();
            bar->setValue(y);
            list.view->viewport()->grab();
            const double ms = frame.nsecsElapsed() / 1e6;
            total += ms;
            worst = std::max(worst, ms);
            ++frames;
        }
        // The return to the top lies outside the frame clock but inside the iteration's own time.
        bar->setValue(0);
    }
    state.counters["frame_ms"] = total / double(std::max<qint64>(frames, 1));
    state.counters["worst_ms"] = worst;
    // kAvgIterations divides by the number of iterations, so the counter stays the frames of one
    // pass if more passes are run.
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    state.counters["rss_MB"] = held;
    state.counters["widgets"] = list.view->rowWidgetCount();
    modeLabel(state);
}

// Registers five runs: locations in the three modes, and work orders as list and table. Work
// orders have no grid, since the constructor would show the list tile for mode 1 and so measure
// the list twice.
void modes(benchmark::internal::Benchmark* b) {
    for (int mode = 0; mode < 3; ++mode) {
        b->Args({mode, 0});
    }
    b->Args({0, 1});
    b->Args({2, 1});
}

// The iteration count is fixed, so the lists of the five runs grow by the same 1,000 rows and
// their times compare.
BENCHMARK(BM_EmListAppendPage)->Apply(modes)->Unit(benchmark::kMillisecond)->Iterations(50);
BENCHMARK(BM_EmListScrollThrough)->Apply(modes)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
