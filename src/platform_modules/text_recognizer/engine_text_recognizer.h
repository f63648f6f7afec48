#pragma once

#include "core/platform/text_recognizer.h"

#include <QImage>

#include <memory>

namespace qv {

// English text through the OCR engine, on a worker thread of its own; the engine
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

} // namespace qv
