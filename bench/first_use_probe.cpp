// The first camera listing and the first recognition of a process, each timed from its call to its
// answer, with the modules beside the client (the folder is the first argument). Run once with the
// modules preloaded and once without: the difference is what their loading on first use costs.
#include "core/platform/camera_platform.h"
#include "core/platform/text_recognizer.h"

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>

#include <cstdio>

namespace {

QCoro::Task<> probe() {
    QElapsedTimer clock;
    clock.start();
    auto listing = qv::CameraPlatform::instance().availableCameras();
    const QList<qv::CameraDescription> cameras = co_await std::move(listing);
    const double cameraMs = double(clock.nsecsElapsed()) / 1e6;

    QImage blank(640, 480, QImage::Format_ARGB32);
    blank.fill(Qt::white);
    const qv::CameraFrame frame = qv::CameraFrame::fromImage(blank);
    clock.restart();
    auto reading = qv::TextRecognizer::instance().recognize(
        {frame.planes.first().bytes, frame.size, 0, frame.planes.first().bytesPerRow});
    const QList<qv::RecognizedBlock> blocks = co_await std::move(reading);
    const double ocrMs = double(clock.nsecsElapsed()) / 1e6;
    std::printf("first-use: camera listing %.1f ms (%lld cameras), recognition %.1f ms (%lld blocks)\n", cameraMs,
                static_cast<long long>(cameras.size()), ocrMs, static_cast<long long>(blocks.size()));
    std::fflush(stdout);
    QApplication::quit();
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc > 1) {
        qv::PlatformModule::setFolderForTesting(QString::fromLocal8Bit(argv[1]));
    }
    QTimer::singleShot(0, &app, [] {
        static QCoro::Task<> running = probe();
    });
    return QApplication::exec();
}
