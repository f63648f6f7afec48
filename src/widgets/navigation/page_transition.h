#pragma once

namespace qv {

// How a page enters: at once, or fading in over the page below it.
struct PageTransition {
    enum class Kind { none, fade };
    Kind kind = Kind::fade;
    int durationMs = 250;

    static constexpr PageTransition none() { return {Kind::none, 0}; }
    static constexpr PageTransition fade(int ms) { return {Kind::fade, ms}; }
    static constexpr PageTransition standard() { return fade(250); }
};

} // namespace qv
