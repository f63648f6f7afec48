// Reading a live 1280x720 frame on the recognizer's worker thread, with the UI thread's longest
// timer gap meanwhile, and what a frame nobody asked for costs.
#include "core/platform/camera_platform.h"
#include "core/platform/text_recognizer.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QPainter>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

// Draws one picture of a tag and uses it twice: as input for the real recognizer and as a frame
// streamed to a fake camera. Benchmarks are plain functions, so two small coroutines do the
// awaiting and write their results through pointers to the caller's variables. Those variables
// must outlive the coroutine, which is why each benchmark turns the event loop until the result
// has arrived.
qv::CameraFrame tagFrame() {
    QImage image(1280, 720, QImage::Format_ARGB32);
    image.fill(QColor(235, 235, 225));
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(48);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(200, 260), QStringLiteral("SER 00 12345678"));
    painter.drawText(QPoint(200, 340), QStringLiteral("ID 9876543210 X"));
    painter.drawText(QPoint(200, 420), QStringLiteral("G-7"));
    // Ends the painting before the image is passed on; otherwise the painter would stay active on
    // it until the function returns.
    painter.end();
    return qv::CameraFrame::fromImage(image);
}

// The input is taken by value, so it lives in the coroutine while the reading is awaited.
QCoro::Task<> recognizeOnce(qv::TextRecognizer& recognizer, qv::RecognizerInput input, int* lines, bool* done,
                            QEventLoop* loop) {
    auto reading = recognizer.recognize(std::move(input));
    const QList<qv::RecognizedBlock> blocks = co_await std::move(reading);
    *lines = 0;
    for (const qv::RecognizedBlock& block : blocks) {
        *lines += int(block.lines.size());
    }
    *done = true;
    loop->quit();
}

QCoro::Task<> openInto(qv::CameraPlatform& platform, qv::CameraDescription camera,
                       std::unique_ptr<qv::CameraSession>* session) {
    auto opening = platform.open(std::move(camera));
    *session = co_await std::move(opening);
}

void BM_RecognizeFrame(benchmark::State& state) {
    // Done before the recognizer is created, so that the folder is set by the time it is used.
    qv::PlatformModule::setFolderForTesting(QStringLiteral(QV_MODULE_DIR));
    qv::SystemTextRecognizer recognizer;
    const qv::CameraFrame frame = tagFrame();
    // The row length comes from the plane and is not assumed to be 1280 × 4 = 5120 bytes.
    const qv::RecognizerInput input{frame.planes.first().bytes, frame.size, 0, frame.planes.first().bytesPerRow};
    // Kept over all the iterations, so the counter shows the worst gap of the whole run.
    qint64 longestGapNs = 0;
    int lines = 0;
    for (auto _ : state) {
        QEventLoop loop;
        bool done = false;
        // A 1 ms timer on the UI thread: its longest gap is how long the UI thread was kept away.
        QElapsedTimer since;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] {
            longestGapNs = std::max(longestGapNs, since.nsecsElapsed());
            since.restart();
        });
        // Started before the timer, because the first tick already reads it and an elapsed timer
        // that was never started has no defined value.
        since.start();
        tick.start(1);
        auto reading = recognizeOnce(recognizer, input, &lines, &done, &loop);
        // quit() does nothing to a loop that is not running yet, so after a reading that has
        // already ended exec() would never return.
        if (!done) {
            loop.exec();
        }
    }
    // From nanoseconds to milliseconds: 3,500,000 becomes 3.5.
    state.counters["ui_longest_gap_ms"] = double(longestGapNs) / 1e6;
    // The count from the last reading; the picture has three lines of text.
    state.counters["lines"] = lines;
}
BENCHMARK(BM_RecognizeFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// A session that nobody asked for frames: the frame is dropped before its bytes are touched.
void BM_DroppedFrame(benchmark::State& state) {
    qv::FakeCameraPlatform camera;
    camera.cameras = {qv::FakeCameraPlatform::webcam()};
    std::unique_ptr<qv::CameraSession> session;
    auto opening = openInto(camera, camera.cameras.first(), &session);
    // openInto() fills the pointer once the camera has opened, which may take some turns of the
    // event loop.
    while (!session) {
        QCoreApplication::processEvents();
    }
    const qv::CameraFrame frame = tagFrame();
    for (auto _ : state) {
        // The session stays open during the loop but is never asked for a frame.
        camera.streamFrame(frame);
    }
    benchmark::DoNotOptimize(camera.droppedFrames());
}
BENCHMARK(BM_DroppedFrame);

} // namespace
