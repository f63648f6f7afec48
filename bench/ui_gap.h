#pragma once

// Watching the UI thread while work runs: the longest time it went without turning its event loop.
#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QTimer>

namespace qv::bench {

// Turns the event loop until done() holds and then for `settleMs` more, so that what the last step
// posted (a layout, a paint) is watched too; answers the longest gap between two timer ticks, in ms.
template <typename Done> double runWatchingGaps(Done done, qint64 settleMs = 0) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = 0;
    qint64 longest = 0;
    QTimer tick;
    tick.setInterval(1);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    tick.start();
    qint64 doneAt = done() ? 0 : -1;
    while (doneAt < 0 || clock.elapsed() - doneAt < settleMs) {
        if (clock.elapsed() > 120000) {
            qFatal("the work did not finish within two minutes");
        }
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents, 5);
        if (doneAt < 0 && done()) {
            doneAt = clock.elapsed();
        }
    }
    longest = std::max(longest, clock.elapsed() - last);
    return double(longest);
}

// A picture of random pixels in `format` ("JPEG" at `quality`, "PNG"): the hardest to decode.
inline QByteArray noisyPicture(int width, int height, const char* format, int quality = -1) {
    QImage image(width, height, QImage::Format_RGB32);
    auto* rng = QRandomGenerator::global();
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<quint32*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            line[x] = 0xFF000000u | (rng->generate() & 0x00FFFFFFu);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

inline QByteArray noisyJpeg(int width, int height, int quality) {
    return noisyPicture(width, height, "JPEG", quality);
}

} // namespace qv::bench
