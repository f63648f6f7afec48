#pragma once

#include "vistrel/host/encodable_value.h"
#include "vistrel/host/method_call.h"
#include "vistrel/host/method_result.h"
#include "vistrel/host/plugin.h"
#include "vistrel/host/plugin_registrar.h"
#include "vistrel/plugin/method_call_parser.h"
#include "vistrel/plugin/ocr_line.h"

#include <map>
#include <memory>
#include <string>

namespace vistrel {

class OcrEngine;

// The imaging plug-in behind the text-recognition channel. Every call is answered before its
// handler returns.
class VistrelPlugin : public Plugin {
public:
    using Bytes = std::vector<std::uint8_t>;

    static void RegisterWithRegistrar(PluginRegistrar* registrar);

    // The OCR engine is made at the first recognition, on the thread every call is handled on, so
    // registering costs the start nothing and a run without recognition never loads the engine.
    VistrelPlugin();
    ~VistrelPlugin() override;

    void HandleMethodCall(const MethodCall& call, std::unique_ptr<MethodResult> result);
    bool hasOcrEngineForTesting() const { return ocrEngine_ != nullptr; }

    // The recognition reply: one block per line with a retained word, the whole text, and the
    // masked copy of the image.
    static EncodableMap BuildResultMap(const OcrLines& lines, const Bytes& imageBytes);
    // A JPEG of the image with the first card-like number blacked out; empty when nothing was masked.
    static Bytes MaskCardNumbers(const Bytes& imageBytes, const OcrLines& lines);
    // The image with the band of label lines below it; empty when it cannot be made.
    static Bytes RenderWatermark(const Bytes& imageBytes, const std::map<std::string, std::string>& lines,
                                 int quality);
    // The image re-encoded as JPEG; empty when the bytes are no image or the encoder refuses.
    static Bytes ReencodeJpeg(const Bytes& imageBytes, int quality);

private:
    using Result = std::unique_ptr<MethodResult>;

    void RecognizeFromPath(const RecognizeFromPathCall& call, Result result);
    void RecognizeFromBytes(const RecognizeFromBytesCall& call, Result result);
    void BurnWatermark(const BurnWatermarkCall& call, Result result);
    void CompressImage(const CompressImageCall& call, Result result);
    void RenderPdfPage(const RenderPdfPageCall& call, Result result);
    void GetPdfPageCount(const GetPdfPageCountCall& call, Result result);

    // The engine, made on first use; none when it cannot be made.
    OcrEngine* Engine();

    std::unique_ptr<OcrEngine> ocrEngine_;
    bool engineTried_ = false;
};

} // namespace vistrel
