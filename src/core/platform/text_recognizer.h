#pragma once

#include "core/platform/platform_module.h"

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

// English text through the OCR engine of the text-recognizer module, which is loaded at the first
// call. Without the module every recognition fails with "not available".
class SystemTextRecognizer : public TextRecognizer {
public:
    SystemTextRecognizer();
    ~SystemTextRecognizer() override;
    QCoro::Task<QList<RecognizedBlock>> recognize(RecognizerInput input) override;

private:
    PlatformModule module_;
    std::unique_ptr<TextRecognizer> engine_;
};

// The module's exported function: a new recognizer, owned by the caller.
using TextRecognizerFactory = TextRecognizer* (*)();
inline constexpr char kTextRecognizerModule[] = "quarvel_text_recognizer";
inline constexpr char kTextRecognizerFactory[] = "quarvelTextRecognizer";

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
