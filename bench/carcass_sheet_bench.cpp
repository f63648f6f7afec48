// The carcass search with a reply of 10,000 cooler rows: reading it into the lookup state and showing
// it in the recent-lookups sheet, scrolling the shown cards, and the longest frame while a new card
// enters above 20 cards.
#include "core/state/provider_container.h"
#include "core/state/watch.h"
#include "features/order_fulfillment/widgets/carcass_scan_results_sheet.h"
#include "widgets/lists/recycle_list_view.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QScrollBar>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

using namespace qv;

constexpr int kRows = 10'000;

// Builds the reply as a JSON array in text form. The salt shifts the ids by a whole reply: salt 0
// gives 1 to 10,000 and salt 1 gives 10,001 to 20,000, so the two share no id, while the serials
// are the same in both.
QString reply(int salt) {
    std::string text = "[";
    for (int i = 0; i < kRows; ++i) {
        // The comma goes before an element rather than after it, and the first has none, so the
        // array has no trailing comma. The serial base needs the LL suffix because its sums are
        // beyond 32 bits.
        text += (i ? "," : "") + std::string(R"({"ID":)") + std::to_string(i + 1 + salt * kRows) + R"(,"Serial":)" +
                std::to_string(5550000000LL + i) +
                R"(,"Weight":455.4,"PartCode":"SDE","DateLogged":"2025-02-14T06:00:00","PartName":"Side",)"
                R"("AnimalCategory":"Beef","AnimalType":"BEEF","originalWeight":910.0,"BRStatus":"In Cooler",)"
                R"("SideNumber":1,"SideWeight":230.5,"DaysInCooler":3,"tag_GrassFed":0})";
    }
    return QString::fromStdString(text + "]");
}

// Answers every search with the rows it holds, at once.
class PreparedCooler : public IOrderFulfillmentService {
public:
    QString rows;
    // There is no co_await in the body, so the task is finished when the call returns and the
    // search waits on no network.
    QCoro::Task<ApiResult> brCoolerSearch(QString) override { co_return ok(rows); }
    // The calls from here on are not what is measured; they answer with an empty JSON array so
    // that a caller still gets a list it can read.
    QCoro::Task<ApiResult> getWidgetWSCTotalCounts(QString) override { co_return ok("[]"); }
    QCoro::Task<ApiResult> getPagedOrderList(QString) override { co_return ok("[]"); }
    QCoro::Task<ApiResult> getMyTasksForFulfillment(QString) override { co_return ok("[]"); }
    QCoro::Task<ApiResult> getAllOrdersForFulfillment(QString) override { co_return ok("[]"); }
    QCoro::Task<ApiResult> getOrderSessionList(QString) override { co_return ok("[]"); }
    QCoro::Task<ApiResult> orderSessionLogListInsert(QString) override { co_return ok("[]"); }
    QCoro::Task<ApiResult> orderUpdate(QString) override { co_return ok("[]"); }

private:
    static ApiResult ok(const QString& body) {
        return ApiResult::empty().copyWith({.apiResponse = body.toUtf8()});
    }
};

struct ShownSheet {
    std::shared_ptr<PreparedCooler> cooler = std::make_shared<PreparedCooler>();
    // The notifier gets its service through this lambda, which reads `cooler` from the struct when
    // it is called. The struct must therefore stay at its address while searches run, and `cooler`
    // is declared first so that it exists by then.
    std::shared_ptr<CarcassScannerNotifier> lookups =
        std::make_shared<CarcassScannerNotifier>([this] { return cooler; });
    std::unique_ptr<CarcassScanResultsSheet> sheet;

    ShownSheet() {
        // The sheet is built after the override, so that it can pick up these lookups rather than
        // the provider's usual ones.
        ProviderContainer::instance().overrideWith(carcassScannerProvider, lookups);
        sheet = std::make_unique<CarcassScanResultsSheet>([](const BRCoolerModel&) {}, [] {}, "Back to Search", false);
        sheet->resize(700, 900);
        sheet->show();
        QApplication::processEvents();
    }
    void search(const QString& rows) {
        // The rows must be in place before the search starts, because the service answers with
        // whatever it holds at that moment. waitFor() then returns when the search is done, and
        // grab() forces the painting.
        cooler->rows = rows;
        QCoro::waitFor(lookups->search(ordered_json::object()));
        QApplication::processEvents();
        sheet->grab();
    }
};

void BM_CarcassSearchReadAndShow(benchmark::State& state) {
    ShownSheet shown;
    // Both replies are written before the loop, so composing the text is not timed. Alternating
    // them gives each search ids that the one before did not have.
    const QString replies[] = {reply(0), reply(1)};
    int turn = 0;
    for (auto _ : state) {
        shown.search(replies[turn++ % 2]);
    }
    // Reported as rows per second: five iterations count as 50,000 items.
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CarcassSearchReadAndShow)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_CarcassSheetScrollThrough(benchmark::State& state) {
    ShownSheet shown;
    shown.search(reply(0));
    RecycleListView* list = shown.sheet->listView();
    QScrollBar* bar = list->verticalScrollBar();
    const int step = list->viewport()->height();
    int pages = 0;
    for (auto _ : state) {
        for (int value = 0; value <= bar->maximum(); value += step, ++pages) {
            bar->setValue(value);
            list->viewport()->repaint();
        }
    }
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_CarcassSheetScrollThrough)->Unit(benchmark::kMillisecond)->Iterations(2);

// One lookup result entering above 20 cards, drawn frame by frame until its sequence ends.
void BM_CarcassCardEntranceLongestFrame(benchmark::State& state) {
    double longest = 0;
    for (auto _ : state) {
        // Each iteration starts from a new sheet, so the iteration time also covers building it.
        // The figure of interest is the counter set at the end.
        ShownSheet shown;
        CarcassLookupState twenty;
        for (int i = 0; i < 20; ++i) {
            BRCoolerModel row;
            row.id = i + 1;
            row.animalType = "BEEF";
            twenty.results << row;
        }
        // The twenty cards are shown first, so that the next state differs from the shown one by
        // the new card on top and the dropped one at the bottom.
        shown.lookups->setState(twenty);
        QApplication::processEvents();
        CarcassLookupState next = twenty;
        BRCoolerModel fresh;
        fresh.id = 999;
        // Adding one and removing one keeps the count at twenty: ids 1 to 20 become 999 followed
        // by 1 to 19.
        next.results.prepend(fresh);
        next.results.removeLast();
        shown.lookups->setState(next);
        QElapsedTimer sequence;
        sequence.start();
        // The two-second limit ends the loop even if the sheet stays busy.
        while (shown.sheet->isBusy() && sequence.elapsed() < 2000) {
            QElapsedTimer frame;
            frame.start();
            QApplication::processEvents();
            shown.sheet->repaint();
            // A frame here is one round of event handling plus a repaint, in milliseconds. The
            // maximum is kept across iterations, so the counter is the slowest frame of the whole
            // run.
            longest = std::max(longest, frame.nsecsElapsed() / 1e6);
        }
    }
    state.counters["longest_frame_ms"] = longest;
}
BENCHMARK(BM_CarcassCardEntranceLongestFrame)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
