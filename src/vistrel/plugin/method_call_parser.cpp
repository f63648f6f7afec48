/*
 * Turns a loosely typed method call into one alternative of ParsedMethodCall, so the code that
 * carries it out works with plain typed fields. Parse looks the name up in a table and hands the
 * argument map to that method's parser, which either fills the call's struct or gives an
 * InvalidArgumentCall naming what is required. Bad input is thus reported as a value, not thrown.
 */
#include "vistrel/plugin/method_call_parser.h"

#include <array>
#include <optional>
#include <utility>

namespace vistrel {

namespace {

using Bytes = std::vector<std::uint8_t>;

// The value under a text key when it is of kind T; a missing key and a value of another kind alike
// give none.
template <typename T> const T* Find(const EncodableMap& map, const char* key) {
    const auto it = map.find(EncodableValue(key));
    return it == map.end() ? nullptr : it->second.GetIf<T>();
}

// A value of the wrong kind also gives the fallback: a "quality" sent as the double 75.0 is not an
// int32, so the default is used.
template <typename T> T FindOr(const EncodableMap& map, const char* key, T fallback) {
    const T* value = Find<T>(map, key);
    return value ? *value : fallback;
}

// "lines" must map text to text throughout; anything else counts as no lines at all.
std::optional<std::map<std::string, std::string>> FindTextMap(const EncodableMap& map, const char* key) {
    const auto* entries = Find<EncodableMap>(map, key);
    if (!entries) {
        return std::nullopt;
    }
    std::map<std::string, std::string> lines;
    // One entry that is not text to text rejects the whole map. An empty map passes and gives an
    // empty result, which is different from none, so a watermark call without any lines is still
    // valid.
    for (const auto& [name, value] : *entries) {
        const auto* nameText = name.GetIf<std::string>();
        const auto* valueText = value.GetIf<std::string>();
        if (!nameText || !valueText) {
            return std::nullopt;
        }
        lines.emplace(*nameText, *valueText);
    }
    return lines;
}

InvalidArgumentCall Required(const char* message) {
    return InvalidArgumentCall{message};
}

ParsedMethodCall ParseRecognizeFromPath(const EncodableMap& args) {
    const auto* path = Find<std::string>(args, "imagePath");
    if (!path) {
        return Required("imagePath required");
    }
    return RecognizeFromPathCall{*path};
}

ParsedMethodCall ParseRecognizeFromBytes(const EncodableMap& args) {
    const auto* bytes = Find<Bytes>(args, "bytes");
    if (!bytes) {
        return Required("bytes required");
    }
    return RecognizeFromBytesCall{*bytes};
}

ParsedMethodCall ParseBurnWatermark(const EncodableMap& args) {
    const auto* imageBytes = Find<Bytes>(args, "imageBytes");
    auto lines = FindTextMap(args, "lines");
    const auto quality = FindOr<std::int32_t>(args, "quality", 90);
    if (!imageBytes || !lines) {
        return Required("imageBytes and lines required");
    }
    // The image bytes are copied because they belong to the caller's argument map, while `lines`
    // is a local copy already and can be moved.
    return BurnWatermarkCall{*imageBytes, std::move(*lines), quality};
}

ParsedMethodCall ParseCompressImage(const EncodableMap& args) {
    const auto* imageBytes = Find<Bytes>(args, "imageBytes");
    if (!imageBytes) {
        return Required("imageBytes required");
    }
    return CompressImageCall{*imageBytes, FindOr<std::int32_t>(args, "quality", 80)};
}

ParsedMethodCall ParseRenderPdfPage(const EncodableMap& args) {
    const auto* pdfBytes = Find<Bytes>(args, "pdfBytes");
    // Page and scale are only checked for their kind here. Their ranges are checked when the page
    // is rendered, since the page count is not known before the document is open.
    const auto page = FindOr<std::int32_t>(args, "page", 0);
    const auto scale = FindOr<double>(args, "scale", 2.0);
    if (!pdfBytes) {
        return Required("pdfBytes required");
    }
    return RenderPdfPageCall{*pdfBytes, page, scale};
}

ParsedMethodCall ParseGetPdfPageCount(const EncodableMap& args) {
    const auto* pdfBytes = Find<Bytes>(args, "pdfBytes");
    if (!pdfBytes) {
        return Required("pdfBytes required");
    }
    return GetPdfPageCountCall{*pdfBytes};
}

using ArgumentParser = ParsedMethodCall (*)(const EncodableMap&);

// In the order the names are compared; "dispose" takes no arguments and has no parser.
constexpr std::array<std::pair<const char*, ArgumentParser>, 7> kMethods{{
    {"recognizeFromPath", &ParseRecognizeFromPath},
    {"recognizeFromBytes", &ParseRecognizeFromBytes},
    {"burnWatermark", &ParseBurnWatermark},
    {"compressImage", &ParseCompressImage},
    {"dispose", nullptr},
    {"renderPdfPage", &ParseRenderPdfPage},
    {"getPdfPageCount", &ParseGetPdfPageCount},
}};

} // namespace

ParsedMethodCall MethodCallParser::Parse(const MethodCall& call) {
    for (const auto& [name, parser] : kMethods) {
        if (call.MethodName() != name) {
            continue;
        }
        // This has to come before the look at the arguments: "dispose" succeeds whatever arguments
        // it carries, and its null parser must not be called.
        if (!parser) {
            return DisposeCall{};
        }
        // Checking for a map once here lets every parser take it by reference without a test of
        // its own.
        const auto* args = call.Arguments().GetIf<EncodableMap>();
        if (!args) {
            return Required("Arguments required");
        }
        return parser(*args);
    }
    // A name that matches no table entry is answered as not implemented, whatever its arguments
    // are.
    return NotImplementedCall{};
}

} // namespace vistrel
