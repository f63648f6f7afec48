#pragma once

#include <QImage>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vistrel {

using Bytes = std::vector<std::uint8_t>;

enum class ImageEncoder { Jpeg, Png };

// Decoding and encoding of images in memory, with a cap on pixels so that no call can allocate
// without bound.
class ImageCodec {
public:
    // 256 MiB of 32-bit pixels, the most any canvas of the plug-in may hold.
    static constexpr std::int64_t kMaxPixels = std::int64_t{64} * 1024 * 1024;

    static bool FitsPixelCap(std::int64_t width, std::int64_t height);

    // The decoded image (format recognised from the content), or a null image with the reason in
    // `error` when the bytes are no decodable image or it has too many pixels.
    static QImage Load(const Bytes& bytes, std::string* error = nullptr);

    // The encoded image, or empty bytes when the encoder refuses, a quality outside 0-100 included.
    static Bytes Encode(const QImage& image, ImageEncoder encoder, std::optional<int> quality = {});
};

} // namespace vistrel
