#pragma once

#include <QFont>

namespace qv {

// The two typefaces of the client: Barlow Condensed for display texts, headlines, large titles,
// app-bar titles and button labels; Nunito Sans for the rest.
enum class Typeface { barlowCondensed, nunitoSans };

class AppFonts {
public:
    // Loads the bundled font files once. Returns whether both typefaces are available; where one is
    // not, its fonts fall back to the platform's sans-serif face.
    static bool ensureLoaded();
    // A font of the typeface at the pixel size and CSS weight (400 regular .. 700 bold), using the
    // bundled file nearest that weight. Letter spacing in pixels, 0 for the face's own.
    static QFont font(Typeface face, qreal pixelSize, int weight = 400, qreal letterSpacing = 0);
    // The family name the font database knows for the face at that weight (for style sheets).
    static QString familyFor(Typeface face, int weight);
};

} // namespace qv
