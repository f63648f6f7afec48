#pragma once

#include "core/state/watch.h"
#include "widgets/background/background_image_notifier.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/theme_notifier.h"

#include <QAbstractButton>
#include <QWidget>

class QLabel;
class QPushButton;
class QVariantAnimation;

namespace qv {

class SettingsSwitch;

// One palette of the colour grid: the primary circle, the accent bar and the label, marked while
// selected.
class PaletteTile : public QAbstractButton {
    Q_OBJECT
public:
    PaletteTile(AppColorPalette palette, QWidget* parent = nullptr);
    void setMarked(bool marked, bool isDark);
    bool isMarked() const { return marked_; }
    // The tile's fill: the primary colour at 25 % (dark) or 10 % (light) while marked.
    QColor background() const;
    QSize sizeHint() const override { return {90, 92}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppColorPalette palette_;
    bool marked_ = false;
    bool dark_ = false;
    qreal mark_ = 0; // 0 unmarked .. 1 marked, animated
    QVariantAnimation* fade_;
};

// One background choice: the picture 100 high with its caption, bordered and badged while selected.
class BgThumbnail : public QAbstractButton {
    Q_OBJECT
public:
    BgThumbnail(const QString& objectName, const QString& label, QWidget* parent = nullptr);
    void show(const QString& picturePath, bool selected);
    QSize sizeHint() const override { return {160, 100}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString stamp_; // path, size and time of the file shown: a new pick rewrites the same file
    QPixmap picture_;
    qreal check_ = 0; // 0 unselected .. 1 selected, animated
    QVariantAnimation* fade_;
};

// A palette in one variant drawn with the theme AppThemeBuilder builds for it, whatever the client shows.
class ThemePreviewCard : public QWidget {
    Q_OBJECT
public:
    explicit ThemePreviewCard(QWidget* parent = nullptr);
    void showTheme(AppColorPalette palette, bool isDark);
    const AppTheme& theme() const { return theme_; }
    QSize sizeHint() const override { return {320, 176}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppColorPalette palette_ = AppColorPalette::navy;
    AppTheme theme_;
};

// The "Appearance" category: light or dark, the palette, the background picture and a preview.
// Every choice goes to the theme or background notifier at once.
class AppearanceConfigPanel : public QWidget {
    Q_OBJECT
public:
    explicit AppearanceConfigPanel(QWidget* parent = nullptr);

private:
    void render();
    void layoutTiles();
    QCoro::Task<> pickImage();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Watch<ThemeNotifier> theme_;
    Watch<BackgroundImageNotifier> background_;
    QLabel* modeIcon_;
    QLabel* modeTitle_;
    QLabel* modeSubtitle_;
    SettingsSwitch* darkSwitch_;
    QWidget* grid_;
    QList<PaletteTile*> tiles_;
    BgThumbnail* original_;
    BgThumbnail* mine_;
    QPushButton* choose_;
    QPushButton* remove_;
    ThemePreviewCard* preview_;
};

} // namespace qv
