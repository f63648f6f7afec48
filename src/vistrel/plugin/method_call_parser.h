#pragma once

#include "vistrel/host/method_call.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace vistrel {

inline constexpr char kTextRecognitionChannel[] = "com.vistrel/text_recognition";

// What a call on the text-recognition channel asks for, with its arguments checked and its defaults
// filled in. A key that holds a value of another kind counts as absent.
struct NotImplementedCall {};
struct DisposeCall {};
struct InvalidArgumentCall {
    std::string message;
};
struct RecognizeFromPathCall {
    std::string imagePath;
};
struct RecognizeFromBytesCall {
    std::vector<std::uint8_t> bytes;
};
struct BurnWatermarkCall {
    std::vector<std::uint8_t> imageBytes;
    std::map<std::string, std::string> lines;
    std::int32_t quality = 90;
};
struct CompressImageCall {
    std::vector<std::uint8_t> imageBytes;
    std::int32_t quality = 80;
};
struct RenderPdfPageCall {
    std::vector<std::uint8_t> pdfBytes;
    std::int32_t page = 0;
    double scale = 2.0;
};
struct GetPdfPageCountCall {
    std::vector<std::uint8_t> pdfBytes;
};

using ParsedMethodCall = std::variant<NotImplementedCall, DisposeCall, InvalidArgumentCall,
                                      RecognizeFromPathCall, RecognizeFromBytesCall, BurnWatermarkCall,
                                      CompressImageCall, RenderPdfPageCall, GetPdfPageCountCall>;

class MethodCallParser {
public:
    static ParsedMethodCall Parse(const MethodCall& call);
};

} // namespace vistrel
