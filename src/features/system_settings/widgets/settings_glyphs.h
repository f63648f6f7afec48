/*
 * Holds the icon shapes as SVG fragments without an enclosing svg element, drawn on a grid of 24
 * units. They give geometry but no colour or stroke width, so one shape can serve at several sizes
 * and colours. Being inline, each constant is one object shared by the source files that include
 * the header. Neighbouring raw strings are joined with nothing between them, so a space needed at
 * a seam must stand inside a literal.
 */
#pragma once

#include <QByteArray>

// Outline icons of the settings pages, as shapes for strokedGlyph().
namespace qv::settings_glyph {

// The space before the first literal closes parts the width and height attributes. The "h.01"
// strokes are almost without length and show as dots when the line caps are round.
inline const QByteArray dns = R"(<rect x="3" y="4" width="18" height="7" rx="1.5"/><rect x="3" y="13" width="18" )"
                              R"(height="7" rx="1.5"/><path d="M7 7.5h.01M7 16.5h.01"/>)";
inline const QByteArray security = R"(<path d="M12 3l8 3v6c0 5-3.5 8-8 9-4.5-1-8-4-8-9V6z"/>)";
inline const QByteArray list = R"(<path d="M8 6h12M8 12h12M8 18h12M4 6h.01M4 12h.01M4 18h.01"/>)";
// The stand starts on the lower edge of the screen (4 + 12 = 16) and runs 4 units down to the foot
// at y = 20.
inline const QByteArray computer = R"(<rect x="3" y="4" width="18" height="12" rx="1.5"/><path d="M8 20h8M12 16v4"/>)";
// The line starts at x = 8, the right edge of the first circle (6 + 2), and ends at x = 16, the
// left edge of the second (18 - 2).
inline const QByteArray route = R"(<circle cx="6" cy="19" r="2"/><circle cx="18" cy="5" r="2"/>)"
                                R"(<path d="M8 19h8.5a3.5 3.5 0 0 0 0-7h-9a3.5 3.5 0 0 1 0-7H16"/>)";
inline const QByteArray wifiSearch = R"(<path d="M2 8.5a15 15 0 0 1 20 0M5.5 12a10 10 0 0 1 9-2.5M9 15.5a5 5 0 0 1 3-1"/>)"
                                     R"(<circle cx="17" cy="16" r="3"/><path d="M19.2 18.2 21.5 20.5"/>)";
// The first hand runs from y = 9 down 4 units to the centre of the dial at (12, 13), where the
// second hand starts.
inline const QByteArray timer = R"(<circle cx="12" cy="13" r="8"/><path d="M12 9v4l2.5 2.5M9.5 2h5"/>)";
inline const QByteArray chevronRight = R"(<path d="M9 6l6 6-6 6"/>)";
inline const QByteArray back = R"(<path d="M19 12H5M11 6l-6 6 6 6"/>)";
// The space ending the first literal parts two numbers. Without it "14.5" and "8.5" would run
// together as "14.58.5" and be read as 14.58 and .5, bending the outline.
inline const QByteArray wrench = R"(<path d="M14.7 6.3a4 4 0 0 0 5 5L21 13l-8 8-2-2 .5-.5-5.8-5.8L3 15.5 2 14.5 )"
                                 R"(8.5 8a4 4 0 0 0 6.2-1.7z"/>)";
inline const QByteArray wifi = R"(<path d="M2 8.5a15 15 0 0 1 20 0M5.5 12.5a10 10 0 0 1 13 0M9 16a5 5 0 0 1 6 0M12 19.5h.01"/>)";
inline const QByteArray bell = R"(<path d="M6 16V11a6 6 0 0 1 12 0v5l2 2H4zM10 20.5a2 2 0 0 0 4 0"/>)";
inline const QByteArray palette = R"(<path d="M12 3a9 9 0 1 0 0 18c1.2 0 2-.8 2-1.8 0-1.2-1-1.6-1-2.7 0-1 .8-1.5 2-1.5h2)"
                                  R"(a4 4 0 0 0 4-4C21 6.5 17 3 12 3z"/><path d="M7.5 11h.01M10 7.5h.01M14.5 7.5h.01"/>)";
inline const QByteArray cloud = R"(<path d="M7 18a4.5 4.5 0 0 1-.5-9A6 6 0 0 1 18 9.5a4.3 4.3 0 0 1-.5 8.5z"/>)";
inline const QByteArray errorReport = R"(<path d="M8 3h8l5 5v8l-5 5H8l-5-5V8zM12 8v5M12 16.5h.01"/>)";
// The seam falls between two path commands, where the letter "a" is separator enough and no space
// is needed.
inline const QByteArray link = R"(<path d="M10 14a4 4 0 0 0 5.7 0l3-3a4 4 0 0 0-5.7-5.7l-1 1M14 10a4 4 0 0 0-5.7 0l-3 3)"
                               R"(a4 4 0 0 0 5.7 5.7l1-1"/>)";
inline const QByteArray server = R"(<rect x="4" y="3" width="16" height="8" rx="1.5"/><rect x="4" y="13" width="16" )"
                                 R"(height="8" rx="1.5"/><path d="M8 7h.01M8 17h.01"/>)";
inline const QByteArray remove = R"(<path d="M4 7h16M9 7V4h6v3M6 7l1 14h10l1-14M10 11v6M14 11v6"/>)";
inline const QByteArray dragHandle = R"(<path d="M5 9h14M5 15h14"/>)";
inline const QByteArray plus = R"(<path d="M12 5v14M5 12h14"/>)";
// The arrow head has its corner at (20, 11), the point where the arc begins.
inline const QByteArray refresh = R"(<path d="M20 11a8 8 0 1 0-2.3 5.7M20 4v7h-7"/>)";
// Only the visible part of the back sheet is drawn: the path leaves the top edge of the front
// sheet at (16, 8) and ends on its left edge at (8, 16).
inline const QByteArray copy = R"(<rect x="8" y="8" width="12" height="12" rx="2"/><path d="M16 8V6a2 2 0 0 0-2-2H6)"
                               R"(a2 2 0 0 0-2 2v8a2 2 0 0 0 2 2h2"/>)";
// The stem leaves the upper box at y = 8 (3 + 5), and the branches come down at x = 6 and x = 18,
// the middles of the lower boxes.
inline const QByteArray lan = R"(<rect x="9" y="3" width="6" height="5" rx="1"/><rect x="3" y="16" width="6" )"
                              R"(height="5" rx="1"/><rect x="15" y="16" width="6" height="5" rx="1"/>)"
                              R"(<path d="M12 8v4M6 16v-4h12v4"/>)";
inline const QByteArray router = R"(<rect x="3" y="13" width="18" height="7" rx="1.5"/><path d="M7 16.5h.01M11 16.5h.01)"
                                 R"(M17 13V8M14 6a4 4 0 0 1 6 0"/>)";
inline const QByteArray sun = R"(<circle cx="12" cy="12" r="4"/><path d="M12 2v2M12 20v2M4.9 4.9l1.4 1.4M17.7 17.7l1.4 1.4)"
                              R"(M2 12h2M20 12h2M4.9 19.1l1.4-1.4M17.7 6.3l1.4-1.4"/>)";
inline const QByteArray moon = R"(<path d="M20 14.5A8 8 0 1 1 9.5 4a6.5 6.5 0 0 0 10.5 10.5z"/>)";
// The slope runs from the right edge of the frame at (21, 16) over a peak at (16, 11) to the lower
// edge at (7, 20).
inline const QByteArray image = R"(<rect x="3" y="4" width="18" height="16" rx="2"/><circle cx="8.5" cy="9.5" r="1.5"/>)"
                                R"(<path d="M21 16l-5-5-9 9"/>)";
inline const QByteArray check = R"(<path d="M5 12.5l4.5 4.5L19 7.5"/>)";
inline const QByteArray menu = R"(<path d="M4 6h16M4 12h16M4 18h16"/>)";
inline const QByteArray bag = R"(<path d="M5 8h14l-1 13H6zM9 8V6a3 3 0 0 1 6 0v2"/>)";
// The wheels, with centres at y = 18 and radius 2, touch the floor of the truck at y = 16.
inline const QByteArray truck = R"(<path d="M2 6h12v10H2zM14 10h4l3 3v3h-7"/><circle cx="6" cy="18" r="2"/>)"
                                R"(<circle cx="17" cy="18" r="2"/>)";

} // namespace qv::settings_glyph
