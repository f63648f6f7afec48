#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>

namespace qv {

// What the recognizer raises when it cannot read an image at all.
class TextRecognitionError : public std::runtime_error {
public:
    explicit TextRecognitionError(const QString& description)
        : std::runtime_error(description.toStdString()) {}
    QString description() const { return QString::fromStdString(what()); }
};

struct RecognizedLine {
    QString text;
    QRectF box; // in pixels of the upright image
    friend bool operator==(const RecognizedLine&, const RecognizedLine&) = default;
};

struct RecognizedBlock {
    QList<RecognizedLine> lines;
    friend bool operator==(const RecognizedBlock&, const RecognizedBlock&) = default;
};

// Raw frame bytes for the recognizer: 8-bit B, G, R, A rows `bytesPerRow` apart, which stand upright
// once turned `rotation` degrees clockwise (0, 90, 180 or 270). Boxes are in the upright image.
struct RecognizerInput {
    QByteArray bgra;
    QSize size;
    int rotation = 0;
    int bytesPerRow = 0;
};

// Reads text on this device. Answers on the UI thread.
class TextRecognizer {
public:
    virtual ~TextRecognizer() = default;

    // Throws TextRecognitionError.
    virtual QCoro::Task<QList<RecognizedBlock>> recognize(RecognizerInput input) = 0;

    // The process-wide recognizer: the system's unless a test installed another.
    static TextRecognizer& instance();
    // Tests replace it; nullptr restores the system's.
    static void setInstanceForTesting(std::shared_ptr<TextRecognizer> recognizer);
};

// English text through the OCR engine in this process, on a worker thread of its own; the engine
// is loaded at the first call and calls are read one after another.
class EngineTextRecognizer : public TextRecognizer {
public:
    EngineTextRecognizer();
    ~EngineTextRecognizer() override;
    QCoro::Task<QList<RecognizedBlock>> recognize(RecognizerInput input) override;

    // The upright image of the input, or a null image when the input does not hold its pixels.
    static QImage uprightImage(const RecognizerInput& input);

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

// A recognizer tests drive: answers the blocks, or fails with the error, and keeps what it was given.
class FakeTextRecognizer : public TextRecognizer {
public:
    QCoro::Task<QList<RecognizedBlock>> recognize(RecognizerInput input) override;

    QList<RecognizedBlock> blocks;
    QString error; // not empty: recognition fails with it
    QList<RecognizerInput> inputs;

    // One block of the given lines, each with an empty box.
    static QList<RecognizedBlock> linesOf(const QStringList& texts);
};

} // namespace qv
