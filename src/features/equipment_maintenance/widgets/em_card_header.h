#pragma once

#include "widgets/theme/app_theme.h"

#include <QFont>
#include <QMargins>
#include <QPixmap>
#include <QString>
#include <QWidget>
#include <functional>

namespace qv {

class PlainLabel;

// How a card's title strip looks. The defaults are the filled strip of the forms and editors.
struct EmCardHeaderLook {
    // The strip's own fill: the primary container colour at this alpha, rounded at the top, with the
    // texts in the colour that reads on it. Below 0 the strip has no fill: the card under it paints
    // its band and the caller colours the texts.
    int fillAlpha = 255;
    QFont titleFont;
    int spacing = 8;
    QMargins margins{16, 10, 16, 10};
    int height = 0;    // a fixed height; 0: as high as its contents
    QString titleName; // the title's object name; "<objectName>Title" when empty
    // The icon's colour; the colour that reads on the primary container when not given.
    std::function<QColor(const AppTheme&)> iconColor;
};

// The schedule editor cards' strip: the fill at alpha 180, the title in Barlow Condensed 18 semi-bold.
EmCardHeaderLook emEditorCardHeaderLook();

// The title strip of the maintenance cards (the equipment form's sections, the schedule editor's
// cards, EmTitledCard): an icon, the title and an optional widget at its right end. `icon` draws the
// icon in a colour at a pixel ratio; it is drawn again at every repaint, so a theme change or a new
// icon colour shows at once.
class EmCardHeader : public QWidget {
    Q_OBJECT
public:
    using Icon = std::function<QPixmap(const QColor&, qreal)>;

    EmCardHeader(const QString& objectName, Icon icon, const QString& title, QWidget* trailing,
                 EmCardHeaderLook look, QWidget* parent = nullptr);

    PlainLabel* title() const { return title_; }
    // Repaints the icon, for an icon colour that follows more than the theme.
    void refreshIcon();

private:
    QWidget* icon_;
    PlainLabel* title_;
};

} // namespace qv
