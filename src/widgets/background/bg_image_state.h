#pragma once

#include <QString>
#include <optional>

namespace qv {

// Which background the screens paint: the user's own picture, or the shipped one.
struct BgImageState {
    std::optional<QString> imagePath; // the user's own picture
    bool useOriginal = true;          // the shipped picture even when the user has one

    static BgImageState empty() { return {}; }
    friend bool operator==(const BgImageState&, const BgImageState&) = default;
};

} // namespace qv
