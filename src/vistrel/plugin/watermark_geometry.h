#pragma once

#include <cstddef>
#include <cstdint>

namespace vistrel {

// Where the watermark band and its lines go, in single precision as the layout is defined, from the
// image size and the number of lines.
struct WatermarkGeometry {
    float emSize = 0;
    float lineStep = 0;
    float margin = 0;
    float textLeft = 0;
    float firstTop = 0;
    // Truncated; wide enough that an absurd line count cannot overflow before the canvas check.
    std::int64_t bandHeight = 0;

    static WatermarkGeometry For(int width, int height, std::size_t lineCount);
};

} // namespace vistrel
