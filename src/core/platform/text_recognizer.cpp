/*
 * Reads text from images through one shared recognizer that tests can replace. The real one is a
 * front for an engine made by a separately loaded module: the first call loads the module and
 * creates the engine, and later calls reuse it.
 */
#include "core/platform/text_recognizer.h"
#include "core/platform/instance_slot.h"

namespace qv {

TextRecognizer& TextRecognizer::instance() {
    auto& recognizer = instanceSlot<TextRecognizer>();
    if (!recognizer) {
        recognizer = std::make_shared<SystemTextRecognizer>();
    }
    return *recognizer;
}

void TextRecognizer::setInstanceForTesting(std::shared_ptr<TextRecognizer> recognizer) {
    instanceSlot<TextRecognizer>() = std::move(recognizer);
}

SystemTextRecognizer::SystemTextRecognizer()
    : module_(QString::fromLatin1(kTextRecognizerModule), kTextRecognizerFactory) {}

SystemTextRecognizer::~SystemTextRecognizer() = default;

QCoro::Task<QList<RecognizedBlock>> SystemTextRecognizer::recognize(RecognizerInput input) {
    if (!engine_) {
        // After a failed load the module answers nullptr again without retrying, so each later
        // call throws below.
        if (const auto factory = reinterpret_cast<TextRecognizerFactory>(module_.entry())) {
            engine_.reset(factory());
        }
    }
    if (!engine_) {
        throw TextRecognitionError(QStringLiteral("Text recognition is not available on this device"));
    }
    auto reading = engine_->recognize(std::move(input));
    co_return co_await std::move(reading);
}

QCoro::Task<QList<RecognizedBlock>> FakeTextRecognizer::recognize(RecognizerInput input) {
    // Kept before the error check, so failed calls are recorded as well.
    inputs.append(std::move(input));
    if (!error.isEmpty()) {
        throw TextRecognitionError(error);
    }
    co_return QList<RecognizedBlock>(blocks);
}

// An empty list of texts still gives one block, without lines.
QList<RecognizedBlock> FakeTextRecognizer::linesOf(const QStringList& texts) {
    RecognizedBlock block;
    for (const QString& text : texts) {
        block.lines.append({text, {}});
    }
    return {block};
}

} // namespace qv
