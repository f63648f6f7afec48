// The OCR engine module of the plug-in, loaded at the first recognition.
#include "vistrel/plugin/ocr_engine.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

namespace vistrel {

namespace {

constexpr char kLanguage[] = "eng";

// Where Debian's tesseract-ocr-eng puts the data, newest layout first.
constexpr std::array<const char*, 3> kSystemDataFolders{
    "/usr/share/tesseract-ocr/5/tessdata",
    "/usr/share/tesseract-ocr/4.00/tessdata",
    "/usr/share/tessdata",
};

bool HoldsLanguage(const std::filesystem::path& folder) {
    std::error_code ignored;
    return std::filesystem::is_regular_file(folder / (std::string(kLanguage) + ".traineddata"), ignored);
}

std::string FindDataFolder() {
    if (const char* prefix = std::getenv("TESSDATA_PREFIX"); prefix && *prefix) {
        // An explicit prefix is the only place looked at, so a broken one is not silently bypassed.
        for (const auto& folder :
             {std::filesystem::path(prefix), std::filesystem::path(prefix) / "tessdata"}) {
            if (HoldsLanguage(folder)) {
                return folder.string();
            }
        }
        return {};
    }
    for (const char* folder : kSystemDataFolders) {
        if (HoldsLanguage(folder)) {
            return folder;
        }
    }
    return {};
}

// Owns a text the engine allocated with new[].
struct EngineText {
    char* text;
    ~EngineText() { delete[] text; }
};

OcrRect WordBox(const tesseract::ResultIterator& it) {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    if (!it.BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom)) {
        return {};
    }
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
            static_cast<float>(bottom - top)};
}

OcrLines ReadLines(tesseract::ResultIterator& it) {
    OcrLines lines;
    if (it.Empty(tesseract::RIL_WORD)) {
        return lines;
    }
    do {
        if (lines.empty() || it.IsAtBeginningOf(tesseract::RIL_TEXTLINE)) {
            lines.emplace_back();
        }
        const EngineText word{it.GetUTF8Text(tesseract::RIL_WORD)};
        lines.back().words.push_back({word.text ? word.text : "", WordBox(it)});
    } while (it.Next(tesseract::RIL_WORD));
    return lines;
}

class TesseractOcrEngine : public OcrEngine {
public:
    explicit TesseractOcrEngine(std::unique_ptr<tesseract::TessBaseAPI> api)
        : api_(std::move(api)) {}
    ~TesseractOcrEngine() override { api_->End(); }
    TesseractOcrEngine(const TesseractOcrEngine&) = delete;
    TesseractOcrEngine& operator=(const TesseractOcrEngine&) = delete;

    OcrLines Recognize(const QImage& image) override;

private:
    std::unique_ptr<tesseract::TessBaseAPI> api_;
};

OcrLines TesseractOcrEngine::Recognize(const QImage& image) {
    // Byte order R, G, B, A is what the engine reads from 32-bit pixels.
    const QImage pixels = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (pixels.isNull()) {
        throw std::runtime_error("Could not convert the image");
    }
    api_->SetImage(pixels.constBits(), pixels.width(), pixels.height(), 4,
                   static_cast<int>(pixels.bytesPerLine()));
    const bool recognized = api_->Recognize(nullptr) == 0;
    OcrLines lines;
    if (recognized) {
        if (const std::unique_ptr<tesseract::ResultIterator> it{api_->GetIterator()}) {
            lines = ReadLines(*it);
        }
    }
    // The engine holds a copy of the image until cleared; nothing survives a call.
    api_->Clear();
    if (!recognized) {
        throw std::runtime_error("Text recognition failed");
    }
    return lines;
}

} // namespace

} // namespace vistrel

extern "C" Q_DECL_EXPORT vistrel::OcrEngine* VistrelCreateOcrEngine() {
    const std::string folder = vistrel::FindDataFolder();
    if (folder.empty()) {
        return nullptr;
    }
    auto api = std::make_unique<tesseract::TessBaseAPI>();
    if (api->Init(folder.c_str(), vistrel::kLanguage) != 0) {
        return nullptr;
    }
    return new vistrel::TesseractOcrEngine(std::move(api));
}
