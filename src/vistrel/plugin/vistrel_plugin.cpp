/*
 * Connects the imaging plug-in to its channel and sends each incoming call to the operation it
 * names. Registration hands the plug-in object to the registrar and leaves the handler a plain
 * pointer to it. Each call is parsed first, then either answered on the spot or passed with its
 * result object to one operation, which takes over the duty to answer.
 */
#include "vistrel/plugin/vistrel_plugin.h"

#include "vistrel/host/method_channel.h"
#include "vistrel/plugin/ocr_engine.h"

#include <stdexcept>
#include <type_traits>

namespace vistrel {

void VistrelPlugin::RegisterWithRegistrar(PluginRegistrar* registrar) {
    const MethodChannel channel(registrar->messenger(), kTextRecognitionChannel);
    auto plugin = std::make_unique<VistrelPlugin>();
    // The registrar owns the plug-in and outlives the handler, so a plain pointer is enough.
    channel.SetMethodCallHandler(
        [self = plugin.get()](const MethodCall& call, std::unique_ptr<MethodResult> result) {
            // Moving the unique_ptr into AddPlugin below changes the owner but not the object's
            // address, so `self` stays valid.
            self->HandleMethodCall(call, std::move(result));
        });
    registrar->AddPlugin(std::move(plugin));
}

VistrelPlugin::VistrelPlugin() = default;

OcrEngine* VistrelPlugin::Engine() {
    // The flag is set before the attempt, so a null engine or an exception counts as tried and
    // later recognitions get null at once instead of loading again.
    if (!engineTried_) {
        engineTried_ = true;
        // Without an engine the plug-in still serves every other method.
        try {
            ocrEngine_ = OcrEngine::Create();
        } catch (const std::exception&) {
            ocrEngine_.reset();
        }
    }
    return ocrEngine_.get();
}

// Defined here because the header only declares OcrEngine, and destroying the unique_ptr needs the
// complete type.
VistrelPlugin::~VistrelPlugin() = default;

void VistrelPlugin::HandleMethodCall(const MethodCall& call, std::unique_ptr<MethodResult> result) {
    // The parsed call is a temporary that lives until std::visit returns, so the operations may
    // take it by reference but must not keep it.
    std::visit(
        [&](auto&& parsed) {
            using T = std::decay_t<decltype(parsed)>;
            if constexpr (std::is_same_v<T, NotImplementedCall>) {
                result->NotImplemented();
            } else if constexpr (std::is_same_v<T, DisposeCall>) {
                result->Success();
            } else if constexpr (std::is_same_v<T, InvalidArgumentCall>) {
                result->Error("INVALID_ARG", parsed.message);
            } else if constexpr (std::is_same_v<T, RecognizeFromPathCall>) {
                RecognizeFromPath(parsed, std::move(result));
            } else if constexpr (std::is_same_v<T, RecognizeFromBytesCall>) {
                RecognizeFromBytes(parsed, std::move(result));
            } else if constexpr (std::is_same_v<T, BurnWatermarkCall>) {
                BurnWatermark(parsed, std::move(result));
            } else if constexpr (std::is_same_v<T, CompressImageCall>) {
                CompressImage(parsed, std::move(result));
            } else if constexpr (std::is_same_v<T, RenderPdfPageCall>) {
                RenderPdfPage(parsed, std::move(result));
            } else {
                // An alternative added to ParsedMethodCall without a branch of its own stops the
                // build here.
                static_assert(std::is_same_v<T, GetPdfPageCountCall>);
                GetPdfPageCount(parsed, std::move(result));
            }
        },
        MethodCallParser::Parse(call));
}

} // namespace vistrel
