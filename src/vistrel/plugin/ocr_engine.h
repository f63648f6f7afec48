#pragma once

#include "vistrel/plugin/ocr_line.h"

#include <QImage>
#include <memory>

namespace vistrel {

// The text-recognition engine for English. Not thread-safe: it is created and used on one thread.
// It lives in the OCR engine module beside the plug-in, which is loaded by the first Create(), so
// registering the plug-in maps none of the engine's libraries.
class OcrEngine {
public:
    // An engine, or none when the module is missing or no English language data can be found or
    // loaded. The data folder is TESSDATA_PREFIX when that is set, else the first system folder that
    // holds "eng.traineddata".
    static std::unique_ptr<OcrEngine> Create();

    virtual ~OcrEngine() = default;

    // The lines and words of the image in reading order. Throws std::runtime_error when the engine
    // fails.
    virtual OcrLines Recognize(const QImage& image) = 0;
};

// The module's exported function: a new engine owned by the caller, or null.
using OcrEngineFactory = OcrEngine* (*)();
inline constexpr char kOcrEngineModule[] = "vistrel_ocr";
inline constexpr char kOcrEngineFactory[] = "VistrelCreateOcrEngine";

} // namespace vistrel
