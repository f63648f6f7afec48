#pragma once

#include <QColor>
#include <optional>

namespace qv {

// The look of the fulfillment tab bar's icons and labels: smaller on a bar narrower than 700.
struct OFNavStyle {
    static constexpr int kSmallBelow = 700;

    bool small = false;

    static OFNavStyle forWidth(int barWidth) { return {barWidth < kSmallBelow}; }

    int activeIconSize() const { return small ? 24 : 40; }
    int activeIconMargin() const { return small ? 3 : 5; }
    // None: the bar's own size.
    std::optional<int> iconSize() const { return small ? std::optional<int>(18) : std::nullopt; }
    std::optional<int> labelPixelSize() const { return small ? std::optional<int>(10) : std::nullopt; }
    QColor labelColor() const { return Qt::white; }
};

} // namespace qv
