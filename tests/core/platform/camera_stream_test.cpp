/*
 * Checks how camera frames are handed to sessions and how images are turned into frame bytes.
 * Streaming is switched on per session, and a frame offered to a session that has it off is
 * counted as dropped.
 */
#include "core/platform/camera_platform.h"

#include "support/run_task.h"

#include <QPainter>

#include <gtest/gtest.h>

using namespace qv;

TEST(CameraStream, FramesReachOnlySessionsThatAskedAndOthersDropThem) {
    FakeCameraPlatform fake;
    fake.cameras = {FakeCameraPlatform::webcam()};
    auto asking = test::runTask(fake.open(fake.cameras.first()));
    auto idle = test::runTask(fake.open(fake.cameras.first()));
    asking->setFrameStreamEnabled(true);
    QList<CameraFrame> got;
    QObject::connect(asking.get(), &CameraSession::frameStreamed, [&](const CameraFrame& f) { got << f; });
    int idleGot = 0;
    QObject::connect(idle.get(), &CameraSession::frameStreamed, [&](const CameraFrame&) { ++idleGot; });

    const CameraFrame frame = CameraFrame::fromImage(QImage(4, 2, QImage::Format_RGB32));
    fake.streamFrame(frame);
    fake.streamFrame(frame);
    ASSERT_EQ(got.size(), 2);
    EXPECT_EQ(idleGot, 0);
    // Two frames each passed the idle session, which gives 2. Once the other session is switched
    // off too, one more frame is dropped twice, which gives 4.
    EXPECT_EQ(fake.droppedFrames(), 2);
    // Handing a frame on shares its bytes.
    EXPECT_EQ(got.first().planes.first().bytes.constData(), frame.planes.first().bytes.constData());

    asking->setFrameStreamEnabled(false);
    fake.streamFrame(frame);
    EXPECT_EQ(got.size(), 2);
    EXPECT_EQ(fake.droppedFrames(), 4);
}

TEST(CameraStream, ImagesBecomeBgraBytesWithTheirRowStride) {
    struct Case {
        QImage::Format format;
        int width;
    };
    // Three bytes per pixel, four bytes in another order, and an odd width, so both the conversion
    // and the row length vary.
    for (const Case& c : {Case{QImage::Format_RGB888, 3}, Case{QImage::Format_RGBA8888, 5}, Case{QImage::Format_ARGB32, 2}}) {
        SCOPED_TRACE(c.format);
        QImage image(c.width, 2, c.format);
        image.fill(QColor(10, 20, 30));
        image.setPixelColor(c.width - 1, 1, QColor(200, 150, 100));
        const CameraFrame frame = CameraFrame::fromImage(image);
        ASSERT_EQ(frame.size, QSize(c.width, 2));
        ASSERT_EQ(frame.planes.size(), 1);
        const CameraFramePlane& plane = frame.planes.first();
        EXPECT_GE(plane.bytesPerRow, c.width * 4);
        const auto* bytes = reinterpret_cast<const uchar*>(plane.bytes.constData());
        // Blue comes first: the colour 10, 20, 30 is stored as 30, 20, 10, with full alpha.
        EXPECT_EQ((std::array{bytes[0], bytes[1], bytes[2], bytes[3]}), (std::array<uchar, 4>{30, 20, 10, 255}));
        // The last pixel of the second row. At width 3 it starts 8 bytes after the stride, so a
        // wrong stride would read other bytes.
        const uchar* last = bytes + plane.bytesPerRow + (c.width - 1) * 4;
        EXPECT_EQ((std::array{last[0], last[1], last[2], last[3]}), (std::array<uchar, 4>{100, 150, 200, 255}));
    }
    // An image without pixels gives a frame without planes, so callers must check before taking
    // the first one.
    EXPECT_TRUE(CameraFrame::fromImage(QImage()).planes.isEmpty());
}
