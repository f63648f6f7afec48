/*
 * Follows a palette choice from the preferences to the running application. ThemeNotifier reads
 * and stores the choice, the colour helpers shift lightness, AppThemeBuilder derives the colours
 * of a theme from palette and variant, and applyTheme puts them on the QApplication. The notifier
 * tests keep their preferences in a temporary directory, while the colour and builder tests only
 * compare computed values. The last test changes the palette, style sheet and current theme of the
 * whole process.
 */
#include "core/storage/preferences_store.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme_builder.h"
#include "widgets/theme/apply_theme.h"
#include "widgets/theme/color_hsl.h"
#include "widgets/theme/current_theme.h"
#include "widgets/theme/theme_notifier.h"

#include <QApplication>
#include <QFontInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv {
namespace {

class ThemeNotifierTest : public testing::Test {
protected:
    // Each call loads the same file anew, so a second call after the first store is gone plays the
    // part of a restart.
    std::unique_ptr<PreferencesStore> open() {
        return PreferencesStore::load(dir_.filePath("preferences.json"));
    }
    QTemporaryDir dir_;
};

TEST_F(ThemeNotifierTest, StoredPaletteKeyMatchesExactlyElseNavy) {
    struct Case {
        // The optional tells a missing key from a stored empty text; both are expected to end at
        // navy.
        std::optional<QString> stored;
        AppColorPalette expected;
    };
    const Case cases[] = {{std::nullopt, AppColorPalette::navy},
                          {"Forest", AppColorPalette::navy},
                          {"forest", AppColorPalette::forest},
                          {"facebook", AppColorPalette::facebook},
                          {"", AppColorPalette::navy}};
    for (const auto& c : cases) {
        // The cases share one file, so each sets or removes the key itself and does not depend on
        // what the case before it left there.
        auto prefs = open();
        if (c.stored) {
            prefs->setText(ThemeNotifier::kPaletteKey, *c.stored);
        } else {
            prefs->remove(ThemeNotifier::kPaletteKey);
        }
        ThemeNotifier notifier(*prefs);
        EXPECT_EQ(notifier.state().palette, c.expected) << c.stored.value_or("(absent)").toStdString();
        EXPECT_FALSE(notifier.state().isDark);
    }
}

TEST_F(ThemeNotifierTest, ChoicesSurviveARestart) {
    {
        // The block destroys the spy, the notifier and the store, in that order, before the file
        // is loaded again; the second half therefore sees only what was saved.
        auto prefs = open();
        ThemeNotifier notifier(*prefs);
        QSignalSpy changed(&notifier, &NotifierBase::changed);
        notifier.setDarkMode(true);
        notifier.setPalette(AppColorPalette::crimson);
        // Both calls change something, from light to dark and from navy to crimson, so each gives
        // one signal.
        EXPECT_EQ(changed.count(), 2);
        EXPECT_EQ(notifier.state(), (ThemeState{AppColorPalette::crimson, true}));
    }
    auto prefs = open();
    EXPECT_EQ(prefs->getText(ThemeNotifier::kPaletteKey), QString("crimson"));
    ThemeNotifier restarted(*prefs);
    EXPECT_EQ(restarted.state(), (ThemeState{AppColorPalette::crimson, true}));
}

TEST(ColorHsl, LightnessIsClampedAndAlphaKept) {
    QColor pale = QColor::fromHslF(0.6, 0.5, 0.9, 0.5);
    // 0.9 + 0.38 = 1.28 is cut to 1.0, which is white whatever the hue. rgb() leaves the alpha
    // out, so that is compared on its own below.
    const QColor lighter = lighten(pale, 0.38);
    EXPECT_DOUBLE_EQ(lighter.toHsl().lightnessF(), 1.0);
    EXPECT_EQ(lighter.rgb(), QColor(Qt::white).rgb());
    EXPECT_NEAR(lighter.alphaF(), 0.5, 0.01);
    // The lower end is cut the same way: 0.2 - 0.5 = -0.3 becomes 0.0.
    EXPECT_DOUBLE_EQ(darken(QColor::fromHslF(0.1, 0.5, 0.2), 0.5).toHsl().lightnessF(), 0.0);
    const QColor navy = QColor::fromRgba(0xFF1B2A3B);
    // The amount is added, not multiplied: this navy has a lightness of (27 + 59) / 2 / 255, about
    // 0.169, and ends near 0.419. The small tolerance allows for rounding in the conversions
    // between RGB and HSL.
    EXPECT_NEAR(lighten(navy, 0.25).toHsl().lightnessF(), navy.toHsl().lightnessF() + 0.25, 0.005);
    EXPECT_NEAR(lighten(navy, 0.25).toHsl().hslHueF(), navy.toHsl().hslHueF(), 0.005);
}

TEST(AppThemeBuilder, VariantsFollowThePalette) {
    const QColor p = QColor::fromRgba(0xFF1B2A3B);
    const QColor a = QColor::fromRgba(0xFFC0392B);
    const AppTheme dark = AppThemeBuilder::build(AppColorPalette::navy, true);
    EXPECT_EQ(dark.colors.primary, lighten(p, 0.38));
    // The dark variant lightens the palette's primary colour for use on dark surfaces and keeps
    // the unchanged one as its inverse.
    EXPECT_EQ(dark.colors.inversePrimary, p);
    EXPECT_EQ(dark.colors.onPrimary, QColor(Qt::black));
    EXPECT_EQ(dark.brand, lighten(p, 0.38));
    EXPECT_EQ(dark.appBar.background, dark.colors.surface);
    EXPECT_EQ(dark.drawer.background, QColor::fromRgba(0xFF1A1D21));

    const AppTheme light = AppThemeBuilder::build(AppColorPalette::navy, false);
    EXPECT_EQ(light.colors.primary, p);
    EXPECT_EQ(light.colors.secondary, a);
    EXPECT_EQ(light.colors.secondaryContainer, withAlpha(a, 0.12));
    EXPECT_EQ(light.colors.primaryContainer, darken(p, 0.08));
    EXPECT_EQ(light.appBar.background, p);
    EXPECT_EQ(light.snackBar.background, p);
    EXPECT_EQ(light.text.bodyMedium.color, light.colors.onSurface);

    const AppTheme crimson = AppThemeBuilder::build(AppColorPalette::crimson, false);
    EXPECT_EQ(crimson.colors.primary, QColor::fromRgba(0xFF7B1223));
}

TEST(AppFonts, BundledTypefacesAreUsedAtTheirWeights) {
    // Stops here on failure, since without the bundled typefaces Qt would substitute others and
    // the checks below would describe those.
    ASSERT_TRUE(AppFonts::ensureLoaded());
    // QFontInfo reports the font that was really matched, whereas QFont only repeats what was
    // asked for.
    const QFontInfo headline(AppFonts::font(Typeface::barlowCondensed, 22, 600));
    EXPECT_TRUE(headline.family().startsWith("Barlow Condensed")) << headline.family().toStdString();
    const QFontInfo body(AppFonts::font(Typeface::nunitoSans, 14));
    EXPECT_EQ(body.family(), "Nunito Sans");
    const QFontInfo bold(AppFonts::font(Typeface::nunitoSans, 14, 700));
    EXPECT_EQ(bold.family(), "Nunito Sans");
    EXPECT_EQ(bold.weight(), 700);
    // Sizes are set in pixels; a QFont sized in points would return -1 here.
    EXPECT_EQ(AppFonts::font(Typeface::nunitoSans, 11).pixelSize(), 11);
}

TEST(ApplyTheme, RecoloursTheRunningClient) {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    ASSERT_NE(app, nullptr);
    QSignalSpy changed(&CurrentTheme::instance(), &CurrentTheme::changed);
    // The single signal expected below depends on the state before this call not being forest in
    // dark already, as applying an unchanged state emits nothing.
    applyTheme(*app, {AppColorPalette::forest, true});
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(AppTheme::current().colors.primary, lighten(QColor::fromRgba(0xFF1A3D2B), 0.38));
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor::fromRgba(0xFF121417));
    EXPECT_TRUE(app->styleSheet().contains("QPushButton"));

    applyTheme(*app, {AppColorPalette::navy, false});
    EXPECT_EQ(changed.count(), 2);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), QColor::fromRgba(0xFFF9F8F6));
    applyTheme(*app, {AppColorPalette::navy, false});
    EXPECT_EQ(changed.count(), 2) << "the same state tells nobody";
    app->setStyleSheet(QString());
}

} // namespace
} // namespace qv
