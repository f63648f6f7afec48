// The imaging operations. Until the imaging back ends are wired in there is no OCR engine, and the
// other operations answer that they are not available yet.
#include "vistrel/plugin/vistrel_plugin.h"

namespace vistrel {

namespace {

void NotAvailableYet(const std::unique_ptr<MethodResult>& result) {
    result->Error("NOT_AVAILABLE", "Not available yet");
}

void NoOcrEngine(const std::unique_ptr<MethodResult>& result) {
    result->Error("NOT_INITIALIZED", "OCR engine not available");
}

} // namespace

void VistrelPlugin::RecognizeFromPath(const RecognizeFromPathCall&, Result result) {
    NoOcrEngine(result);
}

void VistrelPlugin::RecognizeFromBytes(const RecognizeFromBytesCall&, Result result) {
    NoOcrEngine(result);
}

void VistrelPlugin::BurnWatermark(const BurnWatermarkCall&, Result result) {
    NotAvailableYet(result);
}

void VistrelPlugin::CompressImage(const CompressImageCall&, Result result) {
    NotAvailableYet(result);
}

void VistrelPlugin::RenderPdfPage(const RenderPdfPageCall&, Result result) {
    NotAvailableYet(result);
}

void VistrelPlugin::GetPdfPageCount(const GetPdfPageCountCall&, Result result) {
    NotAvailableYet(result);
}

} // namespace vistrel
