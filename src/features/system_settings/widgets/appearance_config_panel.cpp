/*
 * Builds the appearance settings panel and paints its palette tiles, picture thumbnails and theme
 * preview by hand. State lives in the theme and background notifiers: clicks call them, and their
 * watches call render(), which copies the state into the widgets without writing back. Tiles and
 * thumbnails keep a target flag that changes at once and a 0 to 1 value that fadeTo() animates for
 * paintEvent(). The tile grid has no layout, so an event filter places the tiles after each
 * resize.
 */
#include "features/system_settings/widgets/appearance_config_panel.h"

#include "core/async/spawn.h"
#include "core/idle/idle_service.h"
#include "core/state/provider_container.h"
#include "features/system_settings/widgets/settings_buttons.h"
#include "features/system_settings/widgets/settings_glyphs.h"
#include "features/system_settings/widgets/settings_panel.h"
#include "features/system_settings/widgets/settings_switch.h"
#include "widgets/elements/tinted_svg.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme_builder.h"
#include "widgets/theme/color_hsl.h"
#include "widgets/theme/follow_theme.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace qv {

namespace {

// Spacing shared by the tile grid, the two thumbnails and the image buttons.
constexpr int kGap = 12;

// Drives `*value` towards 0 or 1 over `ms`, repainting the owner at each step.
QVariantAnimation* makeFade(QWidget* owner, int ms, qreal* value) {
    // Parented to the owner, and `value` must be a field of that same owner: the lambda keeps a
    // raw pointer to it, so both have to end together.
    auto* fade = new QVariantAnimation(owner);
    fade->setDuration(ms);
    QObject::connect(fade, &QVariantAnimation::valueChanged, owner, [owner, value](const QVariant& v) {
        *value = v.toReal();
        owner->update();
    });
    return fade;
}

// Starts the fade to `target` from where it stands; at once while the owner is hidden.
void fadeTo(QVariantAnimation* fade, QWidget* owner, qreal* value, qreal target) {
    // A fade still running would go on overwriting `*value` after the direct assignment below.
    fade->stop();
    // qFuzzyCompare is relative and useless next to zero, so both sides are shifted by 1: a value
    // of 0 against a target of 0 is compared as 1 with 1. A hidden owner jumps to the target, so a
    // panel filled before it is shown opens with its marks in place.
    if (!owner->isVisible() || qFuzzyCompare(*value + 1, target + 1)) {
        *value = target;
        owner->update();
        return;
    }
    // Reversing a fade halfway, say at 0.4, continues from 0.4 instead of jumping to an end. It
    // still takes the full duration.
    fade->setStartValue(*value);
    fade->setEndValue(target);
    fade->start();
}

} // namespace

// The mark starts at 0; the tile learns whether it is selected, and in which variant, from the
// first setMarked().
PaletteTile::PaletteTile(AppColorPalette palette, QWidget* parent)
    : QAbstractButton(parent)
    , palette_(palette)
    , fade_(makeFade(this, 200, &mark_)) {
    setObjectName(QStringLiteral("paletteTile_") + paletteInfo(palette).key);
    setText(paletteInfo(palette).label);
    setCursor(Qt::PointingHandCursor);
    // layoutTiles() spaces the tiles by the literals 90 and 92, so this size has to stay equal to
    // them.
    setFixedSize(sizeHint());
}

// `marked_` and `dark_` take effect at once and only `mark_` fades. Whatever paintEvent() derives
// from `marked_` therefore switches on the first repaint, while the colours mixed by `mark_`
// follow gradually.
void PaletteTile::setMarked(bool marked, bool isDark) {
    marked_ = marked;
    dark_ = isDark;
    fadeTo(fade_, this, &mark_, marked ? 1 : 0);
}

// Gives the resting colour for the current flag, not the blend on screen during a fade.
// paintEvent() computes the same two end colours itself, so a change to the alphas has to be made
// in both places.
QColor PaletteTile::background() const {
    return marked_ ? withAlpha(paletteInfo(palette_).primary, dark_ ? 0.25 : 0.10)
                   : AppTheme::current().colors.surfaceContainerHighest;
}

void PaletteTile::paintEvent(QPaintEvent*) {
    const AppTheme& theme = AppTheme::current();
    const AppPaletteInfo& info = paletteInfo(palette_);
    const QColor unmarkedFill = theme.colors.surfaceContainerHighest;
    const QColor markedFill = withAlpha(info.primary, dark_ ? 0.25 : 0.10);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The ring is always drawn and merely has zero alpha while unmarked, so it can fade without a
    // separate branch.
    p.setPen(QPen(withAlpha(info.primary, mark_), 2));
    p.setBrush(mix(unmarkedFill, markedFill, mark_));
    // The pen is 2 wide and centred on the path; the inset of 1 keeps its outer half inside the
    // widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 12, 12);
    // Centred horizontally: with a width of 90 the circle spans x 23 to 67 and y 10 to 54.
    const QRectF circle(width() / 2.0 - 22, 10, 44, 44);
    if (mark_ > 0) {
        p.setPen(Qt::NoPen);
        // A halo 3 wider than the circle on each side. It goes down before the solid circle, which
        // covers its middle and leaves only the rim visible.
        p.setBrush(withAlpha(info.primary, 0.45 * mark_));
        p.drawEllipse(circle.adjusted(-3, -3, 3, 3));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(info.primary);
    p.drawEllipse(circle);
    if (mark_ > 0) {
        p.setOpacity(mark_);
        // The offset of 11 is half the 22 glyph, which centres it. Passing the device pixel ratio
        // lets the glyph be rendered for the screen's density.
        p.drawPixmap(circle.center() - QPointF(11, 11), strokedGlyph(settings_glyph::check, 22, Qt::white, devicePixelRatioF()));
        // Opacity stays set on the painter, so without this reset the accent bar and the label
        // would fade with the check mark.
        p.setOpacity(1);
    }
    p.setBrush(info.accent);
    p.drawRoundedRect(QRectF(width() / 2.0 - 14, 60, 28, 4), 2, 2);
    QFont font = this->font();
    font.setPixelSize(11);
    // The weight follows the flag, not the fade: it has just two values, so the label turns bold
    // on the first frame.
    font.setWeight(marked_ ? QFont::Bold : QFont::Medium);
    p.setFont(font);
    // The variant's primary: the palette's own navy is unreadable on a dark surface.
    p.setPen(mix(theme.colors.onSurfaceVariant, AppThemeBuilder::build(palette_, dark_).colors.primary, mark_));
    p.drawText(QRect(2, 68, width() - 4, 20), Qt::AlignCenter, text());
}

BgThumbnail::BgThumbnail(const QString& objectName, const QString& label, QWidget* parent)
    : QAbstractButton(parent)
    , fade_(makeFade(this, 150, &check_)) {
    setObjectName(objectName);
    setText(label);
    // setChecked() does nothing on a button that is not checkable, and show() relies on it to
    // record the selection.
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(100);
    // Takes all the width offered, so the two thumbnails can share their row, while the height
    // stays at 100.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Loads the picture if its file changed and sets the selection. It hides QWidget::show() and does
// not affect visibility; callers use setVisible() for that.
void BgThumbnail::show(const QString& picturePath, bool selected) {
    const QFileInfo file(picturePath);
    // A file rewritten under the same path gets another stamp as soon as its size or its time in
    // milliseconds differs.
    const QString stamp = QStringLiteral("%1|%2|%3").arg(picturePath).arg(file.size()).arg(
        file.lastModified().toMSecsSinceEpoch());
    if (stamp != stamp_) {
        // Stored before loading, so a file that cannot be decoded is not read again on every
        // render. The picture is then null and paintEvent() draws a plain fill.
        stamp_ = stamp;
        // Not QPixmap(path): its cache tells files apart by size and whole seconds only.
        picture_ = QPixmap::fromImage(QImage(picturePath));
    }
    // setChecked() does not emit clicked, the signal the panel listens to, so showing a selection
    // never sends a new choice to the notifier.
    setChecked(selected);
    fadeTo(fade_, this, &check_, selected ? 1 : 0);
}

void BgThumbnail::paintEvent(QPaintEvent*) {
    const AppTheme& theme = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The border below grows to 2.5 wide, 1.25 of it outside the path, which the inset of 1.5
    // keeps within the widget.
    const QRectF frame = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
    QPainterPath clip;
    clip.addRoundedRect(frame, 10, 10);
    // The clip rounds the picture and the caption strip. It must be gone again before the border
    // is drawn, or the border's outer half would be cut off; restore() takes care of that.
    p.save();
    p.setClipPath(clip);
    if (!picture_.isNull()) {
        // Scales the picture to cover the frame and crops what sticks out equally on both sides.
        // In a 160 by 100 thumbnail the frame is 157 by 97: a 400 by 200 picture becomes 194 by 97
        // and loses 18.5 at the left and at the right.
        const QSize covered = picture_.size().scaled(frame.size().toSize(), Qt::KeepAspectRatioByExpanding);
        const QRectF target(frame.center().x() - covered.width() / 2.0, frame.center().y() - covered.height() / 2.0,
                            covered.width(), covered.height());
        p.drawPixmap(target, picture_, picture_.rect());
    } else {
        p.fillRect(frame, theme.colors.surfaceContainerHighest);
    }
    const QRectF caption(frame.left(), frame.bottom() - 22, frame.width(), 22);
    p.fillRect(caption, QColor(0, 0, 0, 115));
    QFont font = this->font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(caption, Qt::AlignCenter, text());
    p.restore();
    p.setBrush(Qt::NoBrush);
    // Colour and width both follow the fade: 0.5 in the outline colour when unselected, 2.5 in the
    // primary when selected.
    p.setPen(QPen(mix(theme.colors.outlineVariant, theme.colors.primary, check_), 0.5 + 2.0 * check_));
    p.drawRoundedRect(frame, 10, 10);
    // Tied to the checked flag, so the badge appears at once while the border is still fading.
    if (isChecked()) {
        const QRectF badge(frame.right() - 26, frame.top() + 6, 20, 20);
        p.setPen(Qt::NoPen);
        p.setBrush(theme.colors.primary);
        p.drawEllipse(badge);
        p.drawPixmap(badge.center() - QPointF(7, 7),
                     strokedGlyph(settings_glyph::check, 14, theme.colors.onPrimary, devicePixelRatioF()));
    }
}

// Starts with the light navy theme so that it can be painted before the first showTheme().
ThemePreviewCard::ThemePreviewCard(QWidget* parent)
    : QWidget(parent)
    , theme_(AppThemeBuilder::build(AppColorPalette::navy, false)) {
    setObjectName(QStringLiteral("themePreview"));
    setMinimumHeight(sizeHint().height());
}

void ThemePreviewCard::showTheme(AppColorPalette palette, bool isDark) {
    palette_ = palette;
    // The built theme is kept because paintEvent() takes its colours from it and never from
    // AppTheme::current(). That lets the card differ from the rest of the window.
    theme_ = AppThemeBuilder::build(palette, isDark);
    update();
}

// Paints a miniature app screen at fixed heights: the bar to 44, two cards from 58 to 114 and the
// button from 126 to 162, which leaves a margin of 14 in the hinted height of 176. Only the widths
// stretch.
void ThemePreviewCard::paintEvent(QPaintEvent*) {
    const AppColorScheme& c = theme_.colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 12, 12);
    p.setClipPath(clip);
    p.fillRect(rect(), c.surface);
    const QRect bar(0, 0, width(), 44);
    p.fillRect(bar, c.primary);
    p.drawPixmap(QPoint(14, 11), strokedGlyph(settings_glyph::menu, 22, c.onPrimary, devicePixelRatioF()));
    // 36 is the 22 of the glyph plus the 14 margin, mirroring the menu glyph on the left.
    p.drawPixmap(QPoint(width() - 36, 11), strokedGlyph(settings_glyph::palette, 22, c.onPrimary, devicePixelRatioF()));
    QFont display = theme_.appBar.titleFont;
    display.setPixelSize(18);
    display.setWeight(QFont::DemiBold);
    display.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    p.setFont(display);
    p.setPen(c.onPrimary);
    p.drawText(bar.adjusted(48, 0, -48, 0), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Quarvel"));

    // Three gaps of 14 surround two cards. A width of 320 gives cards of 139 at x 14 and 167, the
    // second ending at 306.
    const int cardW = (width() - 3 * 14) / 2;
    const struct {
        QString label;
        QByteArray glyph;
        QColor ink;
    } minis[] = {{QStringLiteral("Orders"), settings_glyph::bag, c.primary},
                 {QStringLiteral("Fulfillment"), settings_glyph::truck, c.secondary}};
    QFont body = font();
    body.setPixelSize(13);
    body.setBold(true);
    for (int i = 0; i < 2; ++i) {
        const QRect card(14 + i * (cardW + 14), 58, cardW, 56);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(minis[i].ink, 0.10));
        p.drawRoundedRect(card, 10, 10);
        p.drawPixmap(card.left() + 12, card.center().y() - 11,
                     strokedGlyph(minis[i].glyph, 22, minis[i].ink, devicePixelRatioF()));
        p.setFont(body);
        p.setPen(c.onSurface);
        p.drawText(card.adjusted(44, 0, -8, 0), Qt::AlignVCenter | Qt::AlignLeft, minis[i].label);
    }
    const QRect confirm(14, 126, width() - 28, 36);
    p.setPen(Qt::NoPen);
    p.setBrush(c.primary);
    p.drawRoundedRect(confirm, 10, 10);
    display.setPixelSize(14);
    // The font is reused from the bar title, so its letter spacing has to be taken back for the
    // button.
    display.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    p.setFont(display);
    p.setPen(c.onPrimary);
    p.drawText(confirm, Qt::AlignCenter, QStringLiteral("Confirm Order"));
}

// The widgets are created without a parent and get one when their layouts are attached. Signals
// are connected along the way, and the closing render() fills everything from the current state.
AppearanceConfigPanel::AppearanceConfigPanel(QWidget* parent)
    : QWidget(parent)
    , theme_(ProviderContainer::instance(), themeProvider, this, [this] { render(); })
    , background_(ProviderContainer::instance(), backgroundImageProvider, this, [this] { render(); })
    , modeIcon_(new QLabel)
    , modeTitle_(new QLabel)
    , modeSubtitle_(new QLabel)
    , darkSwitch_(new SettingsSwitch(QStringLiteral("darkModeSwitch")))
    , grid_(new QWidget)
    , original_(new BgThumbnail(QStringLiteral("originalThumbnail"), QStringLiteral("Original")))
    , mine_(new BgThumbnail(QStringLiteral("myImageThumbnail"), QStringLiteral("My Image")))
    , choose_(settingsTonalButton(QStringLiteral("chooseImageButton"), QStringLiteral("Choose Image")))
    , remove_(settingsOutlinedButton(QStringLiteral("removeImageButton"), QStringLiteral("Remove My Image"),
                                     settings_glyph::remove, [](const AppTheme& t) { return t.colors.error; }))
    , preview_(new ThemePreviewCard) {
    setObjectName(QStringLiteral("appearanceConfigPanel"));
    IdleService::instance().registerInteraction();
    QVBoxLayout* column = settingsScrollingPanel(this);

    QVBoxLayout* mode = addSettingsCard(column, QStringLiteral("Theme Mode")).column;
    auto* modeRow = new QHBoxLayout;
    modeRow->setContentsMargins(16, 10, 16, 10);
    modeRow->setSpacing(14);
    modeTitle_->setObjectName(QStringLiteral("themeModeTitle"));
    modeSubtitle_->setObjectName(QStringLiteral("themeModeSubtitle"));
    followThemeColor(modeSubtitle_, QPalette::WindowText, [](const AppTheme& t) { return t.colors.onSurfaceVariant; });
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(modeTitle_);
    texts->addWidget(modeSubtitle_);
    modeRow->addWidget(modeIcon_);
    modeRow->addLayout(texts, 1);
    modeRow->addWidget(darkSwitch_);
    mode->addLayout(modeRow);
    // Listens to toggled, which setChecked() emits too; render() therefore blocks the switch's
    // signals while it sets it.
    connect(darkSwitch_, &QAbstractButton::toggled, this, [this](bool on) { theme_->setDarkMode(on); });

    QVBoxLayout* colors = addSettingsCard(column, QStringLiteral("Color Theme")).column;
    grid_->setObjectName(QStringLiteral("paletteGrid"));
    for (std::size_t i = 0; i < appPalettes().size(); ++i) {
        // The index doubles as the enum value, here and in render(), so the enumerators must run
        // from 0 in the order of appPalettes().
        const auto palette = static_cast<AppColorPalette>(i);
        auto* tile = new PaletteTile(palette, grid_);
        connect(tile, &QAbstractButton::clicked, this, [this, palette] { theme_->setPalette(palette); });
        tiles_.append(tile);
    }
    // The tiles are plain children placed with move(), so nothing would arrange them if the panel
    // did not watch the grid's resize events.
    grid_->installEventFilter(this);
    auto* gridHolder = new QVBoxLayout;
    gridHolder->setContentsMargins(16, 12, 16, 12);
    gridHolder->addWidget(grid_);
    colors->addLayout(gridHolder);

    QVBoxLayout* bg = addSettingsCard(column, QStringLiteral("Background Image")).column;
    auto* thumbs = new QHBoxLayout;
    thumbs->setContentsMargins(16, 12, 16, 8);
    thumbs->setSpacing(kGap);
    thumbs->addWidget(original_, 1);
    thumbs->addWidget(mine_, 1);
    bg->addLayout(thumbs);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(16, 4, 16, 4);
    buttons->setSpacing(kGap);
    buttons->addWidget(choose_);
    buttons->addWidget(remove_);
    buttons->addStretch(1);
    bg->addLayout(buttons);
    bg->addWidget(
        settingsNote(QStringLiteral("Tap a thumbnail to switch. Reverts to Original automatically if app data is cleared.")));
    connect(original_, &QAbstractButton::clicked, this, [this] { spawn(background_->setActive(true)); });
    connect(mine_, &QAbstractButton::clicked, this, [this] { spawn(background_->setActive(false)); });
    connect(choose_, &QPushButton::clicked, this, [this] { spawn(pickImage()); });
    connect(remove_, &QPushButton::clicked, this, [this] { spawn(background_->removeCustomImage()); });

    QVBoxLayout* previewCard = addSettingsCard(column, QStringLiteral("Preview")).column;
    auto* previewHolder = new QVBoxLayout;
    previewHolder->setContentsMargins(16, 12, 16, 12);
    previewHolder->addWidget(preview_);
    previewCard->addLayout(previewHolder);
    // Takes up the spare height, so the cards keep their own instead of being spread out.
    column->addStretch(1);
    render();
}

// A new pick of the same file leaves the state as it was, so nothing else would show the new picture.
QCoro::Task<> AppearanceConfigPanel::pickImage() {
    // The panel can be closed while the picker is open. After the co_await only this guarded
    // pointer tells whether the members may still be touched.
    const QPointer<AppearanceConfigPanel> self(this);
    auto picking = background_->pickAndSave();
    co_await std::move(picking);
    if (self) {
        render();
    }
}

// Can run any number of times: it reads both states and overwrites what every widget shows.
void AppearanceConfigPanel::render() {
    const ThemeState& theme = theme_->state();
    const bool dark = theme.isDark;
    // From the chosen state, not the client's theme, which may follow it only after this.
    const QColor ink = AppThemeBuilder::build(theme.palette, dark).colors.primary;
    modeIcon_->setPixmap(strokedGlyph(dark ? settings_glyph::moon : settings_glyph::sun, 24, ink, devicePixelRatioF()));
    modeTitle_->setText(dark ? QStringLiteral("Dark Mode") : QStringLiteral("Light Mode"));
    modeSubtitle_->setText(dark ? QStringLiteral("Using dark theme") : QStringLiteral("Using light theme"));
    {
        // Without the blocker setChecked() would emit toggled and send the state just read back to
        // setDarkMode().
        const QSignalBlocker quiet(darkSwitch_);
        darkSwitch_->setChecked(dark);
    }
    for (int i = 0; i < tiles_.size(); ++i) {
        tiles_[i]->setMarked(static_cast<int>(theme.palette) == i, dark);
    }

    const BgImageState& bg = background_->state();
    // A stored path counts only while its file exists. If the file has gone, Original is shown as
    // selected even though `useOriginal` may be false.
    const bool custom = bg.imagePath && !bg.imagePath->isEmpty() && QFile::exists(*bg.imagePath);
    original_->show(QString::fromLatin1(BackgroundImageNotifier::kOriginalPicture), bg.useOriginal || !custom);
    mine_->setVisible(custom);
    // `imagePath` may be empty, so it is dereferenced only here. Exactly one thumbnail is
    // selected: Original when there is no custom file or `useOriginal` is set, otherwise My Image.
    if (custom) {
        mine_->show(*bg.imagePath, !bg.useOriginal);
    }
    choose_->setText(custom ? QStringLiteral("Change My Image") : QStringLiteral("Choose Image"));
    remove_->setVisible(custom);
    preview_->showTheme(theme.palette, dark);
}

// The tiles wrap in rows 12 apart, as many to a row as the width takes.
void AppearanceConfigPanel::layoutTiles() {
    const int width = std::max(grid_->width(), 90);
    // The last tile in a row needs no gap after it, hence the added gap. A width of 400 gives 412
    // / 102 = 4 tiles, which take 396; without it the result would be 3. One tile is the minimum,
    // so the divisions below never divide by zero.
    const int perRow = std::max(1, (width + kGap) / (90 + kGap));
    for (int i = 0; i < tiles_.size(); ++i) {
        // With 4 in a row, tile 5 is in column 1 of row 1 and goes to x 102, y 104.
        tiles_[i]->move((i % perRow) * (90 + kGap), (i / perRow) * (92 + kGap));
    }
    // Rounds up: 6 tiles at 4 in a row give 9 / 4 = 2 rows, and a height of 2 * 92 + 12 = 196.
    const int rows = (static_cast<int>(tiles_.size()) + perRow - 1) / perRow;
    // Without a layout the grid has no height of its own to report. The new height can cause
    // another resize, which gives the same rows as long as the width is unchanged.
    grid_->setMinimumHeight(rows * 92 + (rows - 1) * kGap);
}

// The grid already has its new width when the event arrives. The event is passed on, so the grid
// still handles it itself.
bool AppearanceConfigPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == grid_ && event->type() == QEvent::Resize) {
        layoutTiles();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qv
