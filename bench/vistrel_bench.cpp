// Plug-in channel costs: a small call's round trip through the real library and the plug-in thread,
// the codec on a large byte list, and the imaging operations on realistic inputs. The recognition
// benchmark also reports how long the UI thread's timer was kept waiting while the plug-in worked.
#include "vistrel/client/plugin_host.h"
#include "vistrel/client/plugin_method_channel.h"
#include "vistrel/host/standard_codec.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

using vistrel::EncodableMap;
using vistrel::EncodableValue;
using Bytes = std::vector<std::uint8_t>;

constexpr char kChannel[] = "com.vistrel/text_recognition";

QCoro::Task<> callOnce(const qv::PluginMethodChannel& channel, QString method, EncodableValue arguments,
                       std::optional<EncodableValue>& reply) {
    try {
        auto value = co_await channel.invokeMethod(method, std::move(arguments));
        reply = std::move(value);
    } catch (const std::exception&) {
        reply = EncodableValue(); // an error reply: the benchmark's check catches it
    }
}

// Runs one call to its reply on this (the UI) thread's event loop.
EncodableValue callAndWait(const qv::PluginMethodChannel& channel, const char* method,
                           const EncodableValue& arguments) {
    QEventLoop loop;
    std::optional<EncodableValue> reply;
    callOnce(channel, QString::fromLatin1(method), arguments, reply);
    while (!reply) {
        loop.processEvents(QEventLoop::WaitForMoreEvents);
    }
    return *reply;
}

// The words of a recognition reply, to make sure the benchmark measures a real reading.
std::string recognisedText(const EncodableValue& reply) {
    const auto* map = reply.GetIf<EncodableMap>();
    const auto it = map ? map->find(EncodableValue("text")) : EncodableMap::const_iterator();
    const auto* text = map && it != map->end() ? it->second.GetIf<std::string>() : nullptr;
    return text ? *text : std::string();
}

Bytes encoded(const QImage& image, const char* format) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 90);
    return Bytes(data.begin(), data.end());
}

// A camera-sized photo of a label: a few lines of dark text on an uneven light background.
Bytes labelPhoto() {
    QImage photo(1280, 960, QImage::Format_RGB32);
    QPainter painter(&photo);
    QLinearGradient light(0, 0, 1280, 960);
    light.setColorAt(0, QColor(235, 232, 220));
    light.setColorAt(1, QColor(200, 198, 190));
    painter.fillRect(photo.rect(), light);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(56);
    painter.setFont(font);
    painter.setPen(QColor(30, 30, 30));
    const QStringList lines{"BEEF CARCASS", "SERIAL 4521 0098", "LOT 2024-118", "WT 712.4 LB"};
    for (int i = 0; i < lines.size(); ++i) {
        painter.drawText(QPoint(140, 220 + 150 * i), lines[i]);
    }
    painter.end();
    return encoded(photo, "JPEG");
}

Bytes letterPdf() {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setPageSize(QPageSize(QSizeF(612, 792), QPageSize::Point));
        QPainter painter(&writer);
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(12);
        painter.setFont(font);
        for (int row = 0; row < 50; ++row) {
            painter.drawText(
                QPointF(40, 60 + 13.5 * row),
                QStringLiteral("Line %1 of the delivery note, product code 10%1, weight 42.%1 lb").arg(row));
        }
        painter.fillRect(QRectF(400, 20, 160, 30), QColor(20, 60, 160));
    }
    return Bytes(data.begin(), data.end());
}

class LoadedPlugin {
public:
    explicit LoadedPlugin(benchmark::State& state) {
        if (!host_.load(QStringLiteral(VISTREL_PLUGIN_PATH))) {
            state.SkipWithError("plug-in library not loaded");
            ok_ = false;
        }
    }
    bool ok() const { return ok_; }
    const qv::PluginMethodChannel& channel() const { return channel_; }

private:
    qv::PluginHost host_;
    qv::PluginMethodChannel channel_{QString::fromLatin1(kChannel), &host_};
    bool ok_ = true;
};

void BM_DisposeRoundTrip(benchmark::State& state) {
    const LoadedPlugin plugin(state);
    if (!plugin.ok()) {
        return;
    }
    for (auto _ : state) {
        callAndWait(plugin.channel(), "dispose", {});
    }
}
BENCHMARK(BM_DisposeRoundTrip)->UseRealTime();

void BM_ByteListEncodeDecode(benchmark::State& state) {
    const vistrel::EncodableValue value(
        std::vector<std::uint8_t>(static_cast<std::size_t>(state.range(0)), 0x5A));
    for (auto _ : state) {
        const auto encoded = vistrel::StandardCodec::Encode(value);
        benchmark::DoNotOptimize(vistrel::StandardCodec::Decode(encoded));
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ByteListEncodeDecode)->Arg(10 * 1024 * 1024)->Unit(benchmark::kMillisecond);

// A 1280x960 label photo read by the engine. A 10 ms timer ticks on the UI thread meanwhile; the
// longest gap between its ticks shows whether the UI stayed responsive.
void BM_RecognizeLabelPhoto(benchmark::State& state) {
    const LoadedPlugin plugin(state);
    if (!plugin.ok()) {
        return;
    }
    const EncodableMap arguments{{"bytes", labelPhoto()}};
    const std::string text = recognisedText(callAndWait(plugin.channel(), "recognizeFromBytes", arguments));
    if (text.find("CARCASS") == std::string::npos) {
        state.SkipWithError(("the label was not read: " + text).c_str());
        return;
    }
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setInterval(10);
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    for (auto _ : state) {
        sinceTick.start();
        ticker.start();
        callAndWait(plugin.channel(), "recognizeFromBytes", arguments);
        ticker.stop();
    }
    state.counters["ui_longest_gap_ms"] = static_cast<double>(longestGap);
}
BENCHMARK(BM_RecognizeLabelPhoto)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_RenderPdfPageAtScale2(benchmark::State& state) {
    const LoadedPlugin plugin(state);
    if (!plugin.ok()) {
        return;
    }
    const EncodableMap arguments{{"pdfBytes", letterPdf()}, {"page", 0}, {"scale", 2.0}};
    for (auto _ : state) {
        callAndWait(plugin.channel(), "renderPdfPage", arguments);
    }
}
BENCHMARK(BM_RenderPdfPageAtScale2)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Watermark12Megapixels(benchmark::State& state) {
    const LoadedPlugin plugin(state);
    if (!plugin.ok()) {
        return;
    }
    QImage photo(4000, 3000, QImage::Format_RGB32);
    QPainter painter(&photo);
    painter.fillRect(photo.rect(), QLinearGradient(0, 0, 4000, 3000));
    painter.end();
    const EncodableMap arguments{{"imageBytes", encoded(photo, "JPEG")},
                                 {"lines", EncodableMap{{"Date", "2024-05-06 07:08"}, {"Lot", "2024-118"}}}};
    for (auto _ : state) {
        callAndWait(plugin.channel(), "burnWatermark", arguments);
    }
}
BENCHMARK(BM_Watermark12Megapixels)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The watermark's text needs the font database of a GUI application.
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
