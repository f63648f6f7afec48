// Plug-in channel costs: a small call's round trip through the real library and the plug-in thread,
// and the codec on a large byte list.
#include "vistrel/client/plugin_host.h"
#include "vistrel/client/plugin_method_channel.h"
#include "vistrel/host/standard_codec.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <benchmark/benchmark.h>

namespace {

QCoro::Task<> callOnce(const qv::PluginMethodChannel& channel, bool& done) {
    co_await channel.invokeMethod(QStringLiteral("dispose"));
    done = true;
}

void BM_DisposeRoundTrip(benchmark::State& state) {
    qv::PluginHost host;
    if (!host.load(QStringLiteral(VISTREL_PLUGIN_PATH))) {
        state.SkipWithError("plug-in library not loaded");
        return;
    }
    const qv::PluginMethodChannel channel(QStringLiteral("com.vistrel/text_recognition"), &host);
    QEventLoop loop;
    for (auto _ : state) {
        bool done = false;
        callOnce(channel, done);
        while (!done) {
            loop.processEvents(QEventLoop::WaitForMoreEvents);
        }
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

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
