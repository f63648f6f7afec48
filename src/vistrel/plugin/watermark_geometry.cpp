#include "vistrel/plugin/watermark_geometry.h"

#include <algorithm>
#include <cmath>

namespace vistrel {

WatermarkGeometry WatermarkGeometry::For(int width, int height, std::size_t lineCount) {
    const auto fw = static_cast<float>(width);
    WatermarkGeometry g;
    g.emSize = std::max(36.0f, fw * 0.03f);
    g.lineStep = g.emSize * 1.5f;
    g.margin = fw * 0.015f;
    const float band = static_cast<float>(lineCount) * g.lineStep + (g.margin + g.margin);
    // Anything beyond 2^62 is far past every canvas cap; clamping keeps the conversion defined.
    g.bandHeight = static_cast<std::int64_t>(std::min(std::trunc(band), 4.6e18f));
    g.textLeft = fw * 0.02f;
    g.firstTop = static_cast<float>(height) + g.margin;
    return g;
}

} // namespace vistrel
