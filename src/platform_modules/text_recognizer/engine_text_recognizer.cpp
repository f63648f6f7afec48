// The text-recognizer module: English text through the OCR engine, loaded the first time a page
// asks for a recognition.
#include "engine_text_recognizer.h"

#include "core/platform/wake_gate.h"

#include <QFile>
#include <QImage>
#include <QThread>
#include <QTransform>

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

namespace qv {

namespace {

constexpr char kLanguage[] = "eng";

// Finds the first folder that holds the language's data file, or returns an empty string.
// TESSDATA_PREFIX replaces the built-in folders when set: for /opt/ocr it tries
// /opt/ocr/eng.traineddata, then /opt/ocr/tessdata/eng.traineddata, and nothing else.
QString dataFolder() {
    const QByteArray prefix = qgetenv("TESSDATA_PREFIX");
    QStringList folders;
    if (!prefix.isEmpty()) {
        folders << QString::fromLocal8Bit(prefix) << QString::fromLocal8Bit(prefix) + QStringLiteral("/tessdata");
    } else {
        folders << QStringLiteral("/usr/share/tesseract-ocr/5/tessdata")
                << QStringLiteral("/usr/share/tesseract-ocr/4.00/tessdata") << QStringLiteral("/usr/share/tessdata");
    }
    for (const QString& folder : folders) {
        if (QFile::exists(folder + QStringLiteral("/") + QLatin1String(kLanguage) + QStringLiteral(".traineddata"))) {
            return folder;
        }
    }
    return {};
}

// Owns a text from the engine, which hands out arrays made with new[]. It must not be copied, as
// both copies would delete the same array.
struct EngineText {
    char* text;
    ~EngineText() { delete[] text; }
};

// Turns the engine's edges into a position and size: left 10 and right 110 give a width of 100.
// Without a box the rectangle is null.
QRectF boxAt(const tesseract::ResultIterator& it, tesseract::PageIteratorLevel level) {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    if (!it.BoundingBox(level, &left, &top, &right, &bottom)) {
        return {};
    }
    return QRectF(left, top, right - left, bottom - top);
}

QList<RecognizedBlock> readBlocks(tesseract::ResultIterator& it) {
    QList<RecognizedBlock> blocks;
    if (it.Empty(tesseract::RIL_TEXTLINE)) {
        return blocks;
    }
    do {
        // The isEmpty() test makes sure that a block exists before last() is used below, even if
        // the first line is not reported as a block's beginning.
        if (blocks.isEmpty() || it.IsAtBeginningOf(tesseract::RIL_BLOCK)) {
            blocks.append(RecognizedBlock{});
        }
        const EngineText text{it.GetUTF8Text(tesseract::RIL_TEXTLINE)};
        const QString line = QString::fromUtf8(text.text ? text.text : "").trimmed();
        if (!line.isEmpty()) {
            blocks.last().lines.append({line, boxAt(it, tesseract::RIL_TEXTLINE)});
        }
    } while (it.Next(tesseract::RIL_TEXTLINE));
    // Blank lines were skipped above, which can leave a block with no lines; this is known only
    // after the whole walk.
    blocks.removeIf([](const RecognizedBlock& block) { return block.lines.isEmpty(); });
    return blocks;
}

} // namespace

// The worker thread and the engine it alone touches.
struct EngineTextRecognizer::Worker {
    QThread thread;
    QObject context; // lives on the thread: what is invoked on it runs there
    std::unique_ptr<tesseract::TessBaseAPI> api;
    QString loadError;

    Worker() {
        context.moveToThread(&thread);
        thread.start();
    }
    ~Worker() {
        // The thread is joined before the engine ends and the members go, so a recognition in
        // progress finishes first and nothing uses the engine afterwards.
        thread.quit();
        thread.wait();
        if (api) {
            api->End();
        }
    }

    // On the worker thread.
    QList<RecognizedBlock> run(const RecognizerInput& input) {
        // Loads the engine at the first call. A failure is remembered, so later calls throw the
        // same error without trying again.
        if (!api && loadError.isEmpty()) {
            const QString folder = dataFolder();
            auto engine = std::make_unique<tesseract::TessBaseAPI>();
            if (folder.isEmpty() || engine->Init(folder.toLocal8Bit().constData(), kLanguage) != 0) {
                loadError = QStringLiteral("The English text data could not be loaded");
            } else {
                api = std::move(engine);
            }
        }
        if (!api) {
            throw TextRecognitionError(loadError);
        }
        const QImage upright = uprightImage(input);
        if (upright.isNull()) {
            throw TextRecognitionError(QStringLiteral("The frame does not hold its pixels"));
        }
        // The engine reads 32-bit pixels as R, G, B, A.
        const QImage pixels = upright.convertToFormat(QImage::Format_RGBA8888);
        api->SetImage(pixels.constBits(), pixels.width(), pixels.height(), 4, int(pixels.bytesPerLine()));
        const bool recognized = api->Recognize(nullptr) == 0;
        QList<RecognizedBlock> blocks;
        if (recognized) {
            // The iterator reads the engine's own results, so it has to be gone before Clear()
            // frees them. The blocks hold copies of the texts.
            if (const std::unique_ptr<tesseract::ResultIterator> it{api->GetIterator()}) {
                blocks = readBlocks(*it);
            }
        }
        // Runs before the failure is thrown, so a failed call leaves no image or results behind
        // either.
        api->Clear();
        if (!recognized) {
            throw TextRecognitionError(QStringLiteral("Text recognition failed"));
        }
        return blocks;
    }
};

EngineTextRecognizer::EngineTextRecognizer()
    : worker_(std::make_unique<Worker>()) {}

EngineTextRecognizer::~EngineTextRecognizer() = default;

QImage EngineTextRecognizer::uprightImage(const RecognizerInput& input) {
    const int width = input.size.width();
    const int height = input.size.height();
    // The last row may come without its padding: 100 x 50 pixels at 416 bytes per row need 416 *
    // 49 + 400 = 20784 bytes, not 20800.
    if (width <= 0 || height <= 0 || input.bytesPerRow < width * 4
        || input.bgra.size() < qsizetype(input.bytesPerRow) * (height - 1) + qsizetype(width) * 4) {
        return {};
    }
    // Little-endian 32-bit ARGB is B, G, R, A in memory. The copy detaches from the caller's bytes.
    QImage frame(reinterpret_cast<const uchar*>(input.bgra.constData()), width, height, input.bytesPerRow,
                 QImage::Format_ARGB32);
    // Brings any angle into 0 to 359, as % keeps the sign: -90 becomes 270 and 450 becomes 90.
    const int rotation = ((input.rotation % 360) + 360) % 360;
    if (rotation == 0) {
        return frame.copy();
    }
    return frame.transformed(QTransform().rotate(rotation));
}

// Queues the input for the worker thread and suspends until the gate opens. The outcome is shared,
// so the worker can still write to it if this coroutine is destroyed meanwhile. An exception must
// not escape into the worker's event loop, so its text is carried over and thrown again here.
QCoro::Task<QList<RecognizedBlock>> EngineTextRecognizer::recognize(RecognizerInput input) {
    struct Outcome {
        QList<RecognizedBlock> blocks;
        QString error;
        std::shared_ptr<WakeGate> gate = WakeGate::make();
    };
    const auto outcome = std::make_shared<Outcome>();
    Worker* worker = worker_.get();
    QMetaObject::invokeMethod(
        &worker->context,
        [worker, outcome, input = std::move(input)] {
            try {
                outcome->blocks = worker->run(input);
            } catch (const TextRecognitionError& error) {
                outcome->error = error.description();
            } catch (const std::exception& error) {
                outcome->error = QString::fromUtf8(error.what());
            }
            // Opened last, once the blocks or the error are in place for the waiting coroutine.
            outcome->gate->open();
        },
        Qt::QueuedConnection);
    co_await outcome->gate->wait();
    if (!outcome->error.isEmpty()) {
        throw TextRecognitionError(outcome->error);
    }
    co_return QList<RecognizedBlock>(outcome->blocks);
}

} // namespace qv

// Each call makes a recognizer with a worker thread of its own; nothing here keeps or deletes it.
extern "C" Q_DECL_EXPORT qv::TextRecognizer* quarvelTextRecognizer() {
    return new qv::EngineTextRecognizer;
}
