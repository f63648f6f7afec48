// Scrolling 10,000 rows of a two-line card with a button from top to bottom, one viewport a step:
// the recycled list against a plain QVBoxLayout holding a widget for every row. One benchmark
// iteration is one step, painted; the counters give the row widgets alive, the heap in use by the
// list (mallinfo2, so the order of the runs does not matter), the resident size of the process and
// the time to build and show the list.
#include "widgets/lists/recycle_list_view.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = 10000;
constexpr int kCardHeight = 72;
constexpr int kSpacing = 8;
constexpr int kViewport = 800;
// One full pass from the top to the bottom.
constexpr int kSteps = kRows * (kCardHeight + kSpacing) / kViewport - 1;

struct Order {
    qint64 id = 0;
    QString code;
    bool operator==(const Order&) const = default;
};

class Card : public QFrame {
public:
    explicit Card(QWidget* parent = nullptr)
        : QFrame(parent) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(8, 4, 8, 4);
        column->addWidget(title_);
        column->addWidget(subtitle_);
        button_->setMenu(new QMenu(button_));
        button_->menu()->addAction(QStringLiteral("Open"));
        column->addWidget(button_);
        setFrameShape(QFrame::StyledPanel);
        ++alive;
    }
    ~Card() override { --alive; }
    static inline int alive = 0;
    void bindTo(const Order& order) {
        title_->setText(order.code);
        subtitle_->setText(QStringLiteral("Client %1").arg(order.id % 97));
    }

private:
    QLabel* title_ = new QLabel(this);
    QLabel* subtitle_ = new QLabel(this);
    QPushButton* button_ = new QPushButton(QStringLiteral("Actions"), this);
};

QList<Order> orders() {
    QList<Order> list;
    list.reserve(kRows);
    for (int i = 0; i < kRows; ++i) {
        list.append({i, QStringLiteral("ORD-%1").arg(100000 + i)});
    }
    return list;
}

double heapMb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

double residentMb() {
    long pages = 0;
    long resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) {
            resident = 0;
        }
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Steps one viewport down (back to the top after the end) and paints what is in sight.
void scrollStep(QAbstractScrollArea& area) {
    QScrollBar* bar = area.verticalScrollBar();
    bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
    area.viewport()->repaint();
    QCoreApplication::processEvents();
}

void report(benchmark::State& state, double heapBefore, qint64 setupMs, int widgets) {
    state.counters["widgets_alive"] = widgets;
    state.counters["heap_MB"] = heapMb() - heapBefore;
    state.counters["rss_MB"] = residentMb();
    state.counters["setup_ms"] = static_cast<double>(setupMs);
}

void BM_RecycledListStep(benchmark::State& state) {
    const double heapBefore = heapMb();
    QElapsedTimer setup;
    setup.start();
    qv::RecordListModel<Order> model;
    model.setRecords(orders());
    qv::RecycleListView view;
    view.setSpacing(kSpacing);
    view.setRowKind(0, qv::rowKindFor<Card>(model, kCardHeight,
                                            [](Card& card, const Order& order, bool) { card.bindTo(order); }));
    view.setModel(&model);
    view.resize(480, kViewport);
    view.show();
    QCoreApplication::processEvents();
    const qint64 setupMs = setup.elapsed();
    int most = 0;
    for (auto _ : state) {
        scrollStep(view);
        most = std::max(most, Card::alive);
    }
    report(state, heapBefore, setupMs, most);
}
BENCHMARK(BM_RecycledListStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

void BM_PlainVBoxLayoutStep(benchmark::State& state) {
    const double heapBefore = heapMb();
    QElapsedTimer setup;
    setup.start();
    QScrollArea area;
    area.setWidgetResizable(true);
    auto content = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(content.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kSpacing);
    for (const Order& order : orders()) {
        auto* card = new Card;
        card->setFixedHeight(kCardHeight);
        card->bindTo(order);
        column->addWidget(card);
    }
    area.setWidget(content.release());
    area.resize(480, kViewport);
    area.show();
    QCoreApplication::processEvents();
    const qint64 setupMs = setup.elapsed();
    for (auto _ : state) {
        scrollStep(area);
    }
    report(state, heapBefore, setupMs, Card::alive);
}
BENCHMARK(BM_PlainVBoxLayoutStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

} // namespace
