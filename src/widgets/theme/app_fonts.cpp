/*
 * Registers the bundled font files with Qt once and answers requests for a font by typeface and
 * weight. The public functions all go through nearest(), which searches the list that
 * loadedFaces() fills on its first call, so no caller has to load anything beforehand. A file that
 * cannot be registered is left out of that list, and a typeface with no entry falls back to a
 * system face. Qt's font database needs the application object to exist before the first call.
 */
#include "widgets/theme/app_fonts.h"

#include "widgets/theme/app_assets.h"

#include <QByteArray>
#include <QFontDatabase>
#include <QResource>
#include <QString>
#include <QStringList>
#include <cstdlib>
#include <vector>

namespace qv {

namespace {

// One bundled file: the family name it registered under and the weight it draws.
struct LoadedFace {
    Typeface face;
    int weight;
    QString family;
};

struct BundledFile {
    Typeface face;
    int weight;
    const char* path;
};

constexpr BundledFile kFiles[] = {
    {Typeface::barlowCondensed, 600, ":/assets/fonts/barlow-condensed-latin-600-normal.ttf"},
    {Typeface::barlowCondensed, 700, ":/assets/fonts/barlow-condensed-latin-700-normal.ttf"},
    {Typeface::nunitoSans, 400, ":/assets/fonts/nunito-sans-latin-400-normal.ttf"},
    {Typeface::nunitoSans, 500, ":/assets/fonts/nunito-sans-latin-500-normal.ttf"},
    {Typeface::nunitoSans, 600, ":/assets/fonts/nunito-sans-latin-600-normal.ttf"},
    {Typeface::nunitoSans, 700, ":/assets/fonts/nunito-sans-latin-700-normal.ttf"},
};

int addBundledFont(const QString& path) {
    // The files are stored uncompressed (assets.qrc): registered from where the program holds them
    // rather than from a copy, which the font database would keep for the life of the process.
    const QResource resource(path);
    // Compressed data would reach the font database as packed bytes, so such a resource, like a
    // missing one, is registered by its path instead.
    if (!resource.isValid() || resource.compressionAlgorithm() != QResource::NoCompression) {
        return QFontDatabase::addApplicationFont(path);
    }
    // fromRawData copies nothing, so the bytes must stay in place for as long as the font is
    // registered.
    return QFontDatabase::addApplicationFontFromData(QByteArray::fromRawData(
        reinterpret_cast<const char*>(resource.data()), static_cast<qsizetype>(resource.size())));
}

const std::vector<LoadedFace>& loadedFaces() {
    static const std::vector<LoadedFace> faces = [] {
        ensureAppAssets();
        std::vector<LoadedFace> out;
        for (const auto& file : kFiles) {
            const int id = addBundledFont(QString::fromLatin1(file.path));
            const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList{};
            if (!families.isEmpty()) {
                // A file of a weight outside regular and bold names its own family ("... SemiBold").
                out.push_back({file.face, file.weight, families.last()});
            }
        }
        return out;
    }();
    return faces;
}

// On a tie the earlier entry wins, because only a smaller distance replaces it: Nunito Sans at 650
// gets the 600 file. Barlow Condensed at 400 gets 600, its lightest. Null when no file of the
// typeface was loaded.
const LoadedFace* nearest(Typeface face, int weight) {
    const LoadedFace* best = nullptr;
    for (const auto& loaded : loadedFaces()) {
        if (loaded.face != face) {
            continue;
        }
        if (!best || std::abs(loaded.weight - weight) < std::abs(best->weight - weight)) {
            best = &loaded;
        }
    }
    return best;
}

} // namespace

bool AppFonts::ensureLoaded() {
    return nearest(Typeface::barlowCondensed, 600) && nearest(Typeface::nunitoSans, 400);
}

QString AppFonts::familyFor(Typeface face, int weight) {
    const LoadedFace* loaded = nearest(face, weight);
    return loaded ? loaded->family : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

QFont AppFonts::font(Typeface face, qreal pixelSize, int weight, qreal letterSpacing) {
    QFont font;
    const LoadedFace* loaded = nearest(face, weight);
    if (loaded) {
        font.setFamilies({loaded->family, QStringLiteral("sans-serif")});
    } else {
        font.setStyleHint(QFont::SansSerif);
    }
    font.setPixelSize(qMax(1, qRound(pixelSize)));
    // The weight of the file found, not the one asked for, so the request matches a face that the
    // family really has.
    font.setWeight(static_cast<QFont::Weight>(loaded ? loaded->weight : weight));
    if (letterSpacing != 0) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    }
    return font;
}

} // namespace qv
