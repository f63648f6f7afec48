#pragma once

namespace qv::em_glyph {

// Outline shapes on the 24-unit grid of strokedGlyph.
inline constexpr const char* kCalendar = R"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4"/>)";
inline constexpr const char* kDateRange =
    R"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4M7 14h2M11 14h2M15 14h2"/>)";
inline constexpr const char* kEvent =
    R"(<rect x="3" y="5" width="18" height="16" rx="2"/><path d="M3 10h18M8 3v4M16 3v4"/><rect x="13" y="14" width="4" height="4"/>)";
inline constexpr const char* kChecklist =
    R"(<path d="M3.5 6l1.5 1.5L8 4.5M3.5 12l1.5 1.5L8 10.5M3.5 18l1.5 1.5L8 16.5M11 6h10M11 12h10M11 18h10"/>)";

} // namespace qv::em_glyph
