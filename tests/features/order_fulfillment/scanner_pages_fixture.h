#pragma once

#include "core/platform/camera_platform.h"
#include "core/platform/text_recognizer.h"
#include "features/order_fulfillment/widgets/activity_widgets_fixture.h"
#include "features/order_fulfillment/widgets/windows/win_camera_capture_page.h"
#include "vistrel/client/plugin_messenger.h"
#include "vistrel/host/standard_method_codec.h"
#include "core/barcode/barcode_generator.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QFile>
#include <QFuture>
#include <QPainter>
#include <QPromise>
#include <QSvgRenderer>
#include <QToolButton>
#include <memory>

namespace qv::test {

// The plug-in's text recognition as the photo pages reach it: each call answers the scripted lines (or
// error), at once or when the test lets held calls go; the image paths it was given are kept.
class ScriptedOcrMessenger : public PluginMessenger {
public:
    void replyLines(const QStringList& lines) {
        vistrel::EncodableList rows;
        double top = 10;
        for (const QString& text : lines) {
            rows.push_back(vistrel::EncodableMap{
                {"text", text.toStdString()},
                {"boundingBox", vistrel::EncodableMap{{"left", 5.0}, {"top", top}, {"width", 90.0}, {"height", 20.0}}}});
            top += 30;
        }
        reply_ = bytes(vistrel::StandardMethodCodec::EncodeSuccess(
            vistrel::EncodableMap{{"blocks", vistrel::EncodableList{vistrel::EncodableMap{{"lines", rows}}}}}));
    }
    void replyError(const std::string& code, const std::string& message) {
        reply_ = bytes(vistrel::StandardMethodCodec::EncodeError(code, message));
    }
    void hold() {
        held_ = std::make_unique<QPromise<void>>();
        held_->start();
    }
    void release() {
        if (held_) {
            held_->finish();
            held_.reset();
        }
    }

    QStringList paths;

    QCoro::Task<QByteArray> send(QString, QByteArray message) override {
        const auto* data = reinterpret_cast<const std::uint8_t*>(message.constData());
        const vistrel::MethodCall call =
            vistrel::StandardMethodCodec::DecodeMethodCall({data, static_cast<std::size_t>(message.size())});
        const auto* args = call.Arguments().GetIf<vistrel::EncodableMap>();
        const auto path = args ? args->find(vistrel::EncodableValue("imagePath")) : vistrel::EncodableMap::const_iterator();
        const std::string* text = args && path != args->end() ? path->second.GetIf<std::string>() : nullptr;
        paths << (text ? QString::fromStdString(*text) : QString());
        const QByteArray reply = reply_;
        if (held_) {
            QFuture<void> released = held_->future();
            co_await released;
        }
        co_return reply;
    }

private:
    static QByteArray bytes(const std::vector<std::uint8_t>& encoded) {
        return QByteArray(reinterpret_cast<const char*>(encoded.data()), static_cast<qsizetype>(encoded.size()));
    }

    QByteArray reply_ = bytes(vistrel::StandardMethodCodec::EncodeSuccess(vistrel::EncodableMap{}));
    std::unique_ptr<QPromise<void>> held_;
};

// The photo and carcass pages over the stand-in's demo cooler rows, with a fake camera (one webcam),
// a fake on-device recognizer and the plug-in's recognition scripted.
class ScannerPagesTest : public ActivityWidgetsTest {
protected:
    static inline const QString kSearch = OrderFulfillmentService::kCoolerSearchProcedure;

    void SetUp() override {
        ActivityWidgetsTest::SetUp();
        camera = std::make_shared<FakeCameraPlatform>();
        camera->cameras = {FakeCameraPlatform::webcam()};
        CameraPlatform::setInstanceForTesting(camera);
        recognizer = std::make_shared<FakeTextRecognizer>();
        TextRecognizer::setInstanceForTesting(recognizer);
        setDefaultPluginMessenger(&ocr);
        host(new QLabel(QStringLiteral("capture")));
    }
    void TearDown() override {
        ocr.release();
        ActivityWidgetsTest::TearDown();
        setDefaultPluginMessenger(nullptr);
        TextRecognizer::setInstanceForTesting(nullptr);
        CameraPlatform::setInstanceForTesting(nullptr);
        camera.reset();
        recognizer.reset();
    }

    Navigator& nav() const { return root->navigator(); }

    // Waits for the condition with pages that left deleted meanwhile, as the app's event loop does:
    // a page pushed for a result answers nothing once it is gone.
    template <typename Pred> static bool settle(Pred pred) {
        return waitUntil([&] {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return pred();
        });
    }

    // Starts the opening task and keeps the value it ends with.
    template <typename T> void start(QCoro::Task<std::optional<T>> opening, std::optional<QVariant>& closedWith, bool& closed) {
        spawn([](QCoro::Task<std::optional<T>> task, std::optional<QVariant>* into, bool* done) -> QCoro::Task<> {
            const std::optional<T> value = co_await std::move(task);
            if (value) {
                *into = QVariant::fromValue(*value);
            }
            *done = true;
        }(std::move(opening), &closedWith, &closed));
    }
    // The page of that type once it is the current page and has settled in.
    template <typename P> P* waitForPage() const {
        P* page = nullptr;
        settle([&] {
            page = qobject_cast<P*>(nav().currentPage());
            return page && !nav().isTransitioning() && page->isVisible();
        });
        return page;
    }
    // Takes a photo on the camera page that came up, with these bytes in its file.
    void takePhoto(const QByteArray& bytes = QByteArrayLiteral("fake photo")) {
        camera->captureBytes = bytes;
        auto* page = waitForPage<WinCameraCapturePage>();
        ASSERT_NE(page, nullptr);
        QToolButton* button = nullptr;
        ASSERT_TRUE(settle([&] {
            button = page->findChild<QToolButton*>(QStringLiteral("captureButton"));
            return button && button->isVisible();
        }));
        click(button);
    }
    // Leaves the camera page that came up by its back arrow.
    void leaveCamera() {
        auto* page = waitForPage<WinCameraCapturePage>();
        ASSERT_NE(page, nullptr);
        click(page->findChild<QToolButton*>(QStringLiteral("appBarBack")));
    }
    // Whether every photo taken so far is gone again.
    bool photosGone() const {
        return std::none_of(camera->capturedFiles.begin(), camera->capturedFiles.end(),
                            [](const QString& path) { return QFile::exists(path); });
    }
    QStringList sent() const {
        QStringList texts;
        for (const auto& r : requestsFor(kSearch)) {
            texts << r.jsonString;
        }
        return texts;
    }
    // A PNG photo holding the QR code of the text.
    static QByteArray qrPhoto(const QString& text) {
        QSvgRenderer svg(BarcodeGenerator::buildBarcode(QStringLiteral("qr code"), text).toUtf8());
        QImage photo(600, 600, QImage::Format_RGB32);
        photo.fill(Qt::white);
        QPainter painter(&photo);
        if (!text.isEmpty()) {
            svg.render(&painter, QRectF(100, 100, 400, 400));
        }
        painter.end();
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        photo.save(&buffer, "PNG");
        return png;
    }
    static QByteArray blankPhoto() { return qrPhoto({}); }

    std::shared_ptr<FakeCameraPlatform> camera;
    std::shared_ptr<FakeTextRecognizer> recognizer;
    ScriptedOcrMessenger ocr;
};

} // namespace qv::test
