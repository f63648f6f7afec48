// The log page holding 500 entries, shown at 800 x 900: switching the level chips (one iteration is
// one click, cycling through all five, painted), and one new entry arriving at the top of a full log
// (one iteration is one entry added, painted).
#include "core/logging/app_log_notifier.h"
#include "features/app_log/presentation/app_log_page.h"

#include <QPushButton>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using qv::AppLogEntry;
using qv::AppLogLevel;
using qv::AppLogNotifier;

AppLogEntry entryNumber(int i) {
    const AppLogLevel level = static_cast<AppLogLevel>(i % 4);
    std::optional<QString> details;
    if (i % 3 == 0) {
        details = QStringLiteral("stack line %1\nstack line %2").arg(i).arg(i + 1);
    }
    return AppLogEntry{qv::DateTime::now(), level, QStringLiteral("Bench"),
                       QStringLiteral("Entry %1 with a message long enough to wrap over a second line on a "
                                      "narrow window, as real messages often do")
                           .arg(i),
                       details};
}

std::unique_ptr<qv::AppLogPage> shownPage() {
    AppLogNotifier::instance().clearAll();
    for (int i = 0; i < AppLogNotifier::kMaxEntries; ++i) {
        AppLogNotifier::instance().addEntry(entryNumber(i));
    }
    auto page = std::make_unique<qv::AppLogPage>();
    page->resize(800, 900);
    page->show();
    QCoreApplication::processEvents();
    return page;
}

void BM_SwitchChips(benchmark::State& state) {
    auto page = shownPage();
    const QStringList chips = {"All", "DEBUG", "INFO", "WARNING", "ERROR"};
    int next = 1;
    for (auto _ : state) {
        page->findChild<QPushButton*>("logFilter" + chips[next])->click();
        page->repaint();
        next = (next + 1) % chips.size();
    }
}
BENCHMARK(BM_SwitchChips)->Unit(benchmark::kMicrosecond);

void BM_NewEntryOnFullLog(benchmark::State& state) {
    auto page = shownPage();
    int i = AppLogNotifier::kMaxEntries;
    for (auto _ : state) {
        AppLogNotifier::instance().addEntry(entryNumber(i++));
        page->repaint();
    }
}
BENCHMARK(BM_NewEntryOnFullLog)->Unit(benchmark::kMicrosecond);

} // namespace
