#pragma once

// Images, files and a channel to the real plug-in for the imaging and OCR tests, all made in the test.
#include "support/run_task.h"
#include "support/test_paths.h"
#include "vistrel/client/platform_exception.h"
#include "vistrel/client/plugin_host.h"
#include "vistrel/client/plugin_method_channel.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <chrono>
#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace qv::test {

using Bytes = std::vector<std::uint8_t>;

// Black text in a large, clean sans face on white, one line of `lines` per 120 pixels.
inline QImage textImage(const QStringList& lines, QSize size = {900, 400}) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(64);
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (int i = 0; i < lines.size(); ++i) {
        painter.drawText(QPoint(60, 110 + 120 * i), lines[i]);
    }
    return image;
}

inline Bytes encodeImage(const QImage& image, const char* format, int quality = -1) {
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return Bytes(data.begin(), data.end());
}

inline QImage decodeImage(const Bytes& bytes) {
    return QImage::fromData(
        QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size())));
}

inline bool startsWith(const Bytes& bytes, std::initializer_list<std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

inline bool isJpeg(const Bytes& bytes) {
    return startsWith(bytes, {0xFF, 0xD8});
}

inline bool isPng(const Bytes& bytes) {
    return startsWith(bytes, {0x89, 'P', 'N', 'G'});
}

inline void writeFile(const QString& path, const Bytes& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
}

struct ErrorReply {
    QString code;
    QString message;

    friend bool operator==(const ErrorReply&, const ErrorReply&) = default;
};

inline std::ostream& operator<<(std::ostream& out, const ErrorReply& e) {
    return out << e.code.toStdString() << " / " << e.message.toStdString();
}

// The real plug-in library, loaded for each test as the runner loads it. Not once per suite: the
// test main changes the environment around each test, which must not race with the plug-in thread.
class PluginChannelTest : public testing::Test {
protected:
    void SetUp() override {
        host_ = std::make_unique<PluginHost>();
        ASSERT_TRUE(host_->load(qv::test::besideTestExecutable(VISTREL_PLUGIN_PATH)));
    }
    void TearDown() override { host_.reset(); }

    static PluginMethodChannel channel() {
        return PluginMethodChannel("com.vistrel/text_recognition", host_.get());
    }

    static vistrel::EncodableValue call(const char* method, vistrel::EncodableValue arguments) {
        return runTask(channel().invokeMethod(method, std::move(arguments)), std::chrono::seconds(120));
    }

    static Bytes callBytes(const char* method, vistrel::EncodableValue arguments) {
        const vistrel::EncodableValue reply = call(method, std::move(arguments));
        const auto* bytes = reply.GetIf<Bytes>();
        EXPECT_NE(bytes, nullptr) << method << " did not answer a byte list";
        return bytes ? *bytes : Bytes{};
    }

    // The error reply, or none when the call succeeded.
    static std::optional<ErrorReply> errorOf(const char* method, vistrel::EncodableValue arguments) {
        try {
            call(method, std::move(arguments));
        } catch (const PlatformException& e) {
            EXPECT_TRUE(e.details().IsNull());
            return ErrorReply{e.code(), e.message()};
        }
        return std::nullopt;
    }

    static inline std::unique_ptr<PluginHost> host_;
};

} // namespace qv::test
