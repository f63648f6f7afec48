#pragma once

#include "vistrel/plugin/ocr_line.h"

#include <QImage>
#include <memory>

namespace tesseract {
class TessBaseAPI;
}

namespace vistrel {

// The text-recognition engine for English. Not thread-safe: it is created and used on one thread.
class OcrEngine {
public:
    // An engine, or none when no English language data can be found or loaded. The data folder is
    // TESSDATA_PREFIX when that is set, else the first system folder that holds "eng.traineddata".
    static std::unique_ptr<OcrEngine> Create();

    ~OcrEngine();
    OcrEngine(const OcrEngine&) = delete;
    OcrEngine& operator=(const OcrEngine&) = delete;

    // The lines and words of the image in reading order. Throws std::runtime_error when the engine
    // fails.
    OcrLines Recognize(const QImage& image);

private:
    explicit OcrEngine(std::unique_ptr<tesseract::TessBaseAPI> api);

    std::unique_ptr<tesseract::TessBaseAPI> api_;
};

} // namespace vistrel
