#pragma once

#include "vistrel/host/method_call.h"
#include "vistrel/host/method_result.h"
#include "vistrel/host/plugin.h"
#include "vistrel/host/plugin_registrar.h"
#include "vistrel/plugin/method_call_parser.h"

#include <memory>

namespace vistrel {

// The imaging plug-in behind the text-recognition channel. Every call is answered before its
// handler returns.
class VistrelPlugin : public Plugin {
public:
    static void RegisterWithRegistrar(PluginRegistrar* registrar);

    VistrelPlugin();
    ~VistrelPlugin() override;

    void HandleMethodCall(const MethodCall& call, std::unique_ptr<MethodResult> result);

private:
    using Result = std::unique_ptr<MethodResult>;

    void RecognizeFromPath(const RecognizeFromPathCall& call, Result result);
    void RecognizeFromBytes(const RecognizeFromBytesCall& call, Result result);
    void BurnWatermark(const BurnWatermarkCall& call, Result result);
    void CompressImage(const CompressImageCall& call, Result result);
    void RenderPdfPage(const RenderPdfPageCall& call, Result result);
    void GetPdfPageCount(const GetPdfPageCountCall& call, Result result);
};

} // namespace vistrel
