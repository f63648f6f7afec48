// The procedure-block editor and renderer with 200 blocks of every kind (a 40 KB picture every
// tenth): building the builder card and laying it out at 1200 wide; one keystroke in the last tile's
// field, which reports the whole list without touching the other tiles; and drawing the 200 blocks
// with the renderer at 1200 wide.
#include "features/equipment_maintenance/widgets/pm_block_tile.h"
#include "features/equipment_maintenance/widgets/pm_section_builder_card.h"
#include "features/equipment_maintenance/widgets/pm_section_render.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include <memory>

namespace {

using namespace qv;

// Times the procedure-block widgets on one fixed set of 200 blocks: building the editor card,
// typing into it and painting the rendered view. mixedBlocks makes the same list for each
// benchmark, and builtCard turns it into a shown card that counts its change reports through a
// pointer to the caller's counter, which must outlive the card. Events are processed before typing
// or painting is timed, so layout is done by then. The typing benchmark also checks its result and
// reports an error if the card behaved differently.
constexpr int kBlocks = 200;
constexpr int kWidth = 1200;

QString pictureDataUrl() {
    QImage image(400, 300, QImage::Format_RGB32);
    // A fixed seed gives the same picture in each run, and noise compresses poorly, so a 400 by
    // 300 image still makes a sizeable JPEG.
    QRandomGenerator noise(7);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            image.setPixel(x, y, noise.generate());
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 60);
    // Base64 writes four characters for each three bytes, so 30,000 bytes of JPEG become 40,000
    // characters.
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}

QList<EmPMSectionModel> mixedBlocks() {
    // Encoded once per process; later calls and the picture blocks share the one string.
    static const QString picture = pictureDataUrl();
    const std::pair<const char*, QString> kinds[] = {
        {"header", QStringLiteral("Pre-Inspection Safety Check")},
        {"text", QStringLiteral("Lock out the conveyor and tag the breaker.\nOpen the guard only when stopped.")},
        {"checklist", QStringLiteral(R"(["Check belt tension","Inspect bearings","Grease the chain"])")},
        {"callout", QStringLiteral(R"({"level":"warning","text":"Blades stay sharp after power-off."})")},
        {"measurement", QStringLiteral(R"({"label":"Belt tension","expected":"50-60","unit":"lbs","note":"±5"})")},
        {"number_input", QStringLiteral(R"({"label":"Motor temperature","unit":"°C","min":"10","max":"80"})")},
        {"divider", QStringLiteral("End of Pre-checks")},
        {"text", QStringLiteral("Record anything unusual.")},
        {"header", QStringLiteral("Reassembly")},
        {"image", QString()},
    };
    QList<EmPMSectionModel> blocks;
    for (int i = 0; i < kBlocks; ++i) {
        // The ten kinds repeat, so index 9, 19 and so on up to 199 become pictures. The last of
        // these is replaced below by a header, which leaves 19.
        const auto& [type, content] = kinds[i % std::size(kinds)];
        EmPMSectionModel block = EmPMSectionModel::ofType(QString::fromLatin1(type), i + 1);
        block.content = content;
        if (block.type == u"image") {
            block.imageData = picture;
            block.imageDescription = QStringLiteral("Guard, left side");
        }
        blocks.append(block);
    }
    // The last tile has a single-line field to type in.
    blocks.last() = EmPMSectionModel::ofType(QStringLiteral("header"), kBlocks);
    return blocks;
}

std::unique_ptr<PmSectionBuilderCard> builtCard(const QList<EmPMSectionModel>& blocks, qsizetype* reports) {
    auto card = std::make_unique<PmSectionBuilderCard>(
        blocks, [reports](const QList<EmPMSectionModel>&) { ++*reports; }, QStringLiteral("Maintenance Sections"),
        QIcon());
    // heightForWidth answers -1 when the layout has no height that depends on width; the card then
    // gets 20000 pixels.
    card->resize(kWidth, card->heightForWidth(kWidth) > 0 ? card->heightForWidth(kWidth) : 20000);
    card->show();
    QCoreApplication::processEvents();
    return card;
}

void BM_BuildCard(benchmark::State& state) {
    const QList<EmPMSectionModel> blocks = mixedBlocks();
    qsizetype reports = 0;
    for (auto _ : state) {
        auto card = builtCard(blocks, &reports);
        benchmark::DoNotOptimize(card.get());
        // Tearing down the card, including objects left to deleteLater, is kept out of the build
        // time and finished before the next card.
        state.PauseTiming();
        card.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildCard)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_KeystrokeInLastTile(benchmark::State& state) {
    qsizetype reports = 0;
    auto card = builtCard(mixedBlocks(), &reports);
    const QList<PmBlockTile*> tilesBefore = card->tiles();
    auto* field = card->tiles().last()->findChild<QLineEdit*>(QStringLiteral("blockContent"));
    field->setFocus();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"));
        QApplication::sendEvent(field, &release);
    }
    // After 1,000 keystrokes there must be 1,000 reports, 1,000 characters in the last section and
    // the same tile pointers as before; a rebuilt tile would show up as a changed pointer.
    if (reports != qsizetype(state.iterations()) || card->tiles() != tilesBefore ||
        card->sections().last().content.size() != qsizetype(state.iterations())) {
        state.SkipWithError("a keystroke did not report once, or tiles were rebuilt");
    }
    state.counters["reports"] = double(reports);
}
BENCHMARK(BM_KeystrokeInLastTile)->Unit(benchmark::kMicrosecond);

void BM_Draw200Blocks(benchmark::State& state) {
    QWidget page;
    auto* column = new QVBoxLayout(&page);
    for (const EmPMSectionModel& block : mixedBlocks()) {
        // addWidget hands the widget to page, which deletes it when the function ends.
        column->addWidget(new PmSectionRender(block));
    }
    page.resize(kWidth, page.heightForWidth(kWidth) > 0 ? page.heightForWidth(kWidth) : 20000);
    page.show();
    QCoreApplication::processEvents();
    QImage target(page.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // The painter ends with the iteration, since an image can have one active painter at a
        // time.
        QPainter painter(&target);
        page.render(&painter);
    }
    state.counters["height_px"] = page.height();
}
BENCHMARK(BM_Draw200Blocks)->Unit(benchmark::kMillisecond);

} // namespace
