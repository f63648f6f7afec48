/*
 * Builds a card's title strip from a look: sizes, margins and the title font are applied once in
 * the constructor, while colours are worked out from the theme later. The icon asks for its colour
 * in its paint event, and the fill and label colours sit in a style sheet that follows the theme.
 * A strip without a fill leaves the constructor before that style sheet is set.
 */
#include "features/equipment_maintenance/widgets/em_card_header.h"

#include "widgets/elements/plain_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/follow_theme.h"

#include <QHBoxLayout>
#include <QPainter>

namespace qv {

namespace {

constexpr int kIconSize = 20;

// The header's icon, its colour read at painting.
class HeaderIcon : public QWidget {
public:
    HeaderIcon(EmCardHeader::Icon icon, std::function<QColor(const AppTheme&)> color, QWidget* parent)
        : QWidget(parent)
        , icon_(std::move(icon))
        , color_(std::move(color)) {
        setFixedSize(kIconSize, kIconSize);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        const AppTheme& theme = AppTheme::current();
        // An empty color_ falls back to the colour that reads on the primary container. The device
        // pixel ratio goes to the icon maker, so the pixmap can be sharp on a scaled screen.
        const QPixmap pixmap =
            icon_(color_ ? color_(theme) : theme.colors.onPrimaryContainer, devicePixelRatioF());
        QPainter(this).drawPixmap(0, 0, pixmap);
    }

private:
    EmCardHeader::Icon icon_;
    std::function<QColor(const AppTheme&)> color_;
};

} // namespace

EmCardHeader::EmCardHeader(const QString& objectName, Icon icon, const QString& title, QWidget* trailing,
                           EmCardHeaderLook look, QWidget* parent)
    : QWidget(parent)
    , icon_(new HeaderIcon(std::move(icon), std::move(look.iconColor), this))
    , title_(new PlainLabel(title, this)) {
    setObjectName(objectName);
    if (look.height > 0) {
        setFixedHeight(look.height);
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(look.margins);
    row->setSpacing(look.spacing);
    title_->setObjectName(look.titleName.isEmpty() ? objectName + QStringLiteral("Title") : look.titleName);
    title_->setFont(look.titleFont);
    row->addWidget(icon_);
    row->addWidget(title_, 1);
    if (trailing) {
        trailing->setParent(this);
        row->addWidget(trailing);
    }
    if (look.fillAlpha < 0) {
        return;
    }
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground);
    followThemeStyleSheet(this, [this, alpha = look.fillAlpha](const AppTheme& t) {
        QColor fill = t.colors.primaryContainer;
        fill.setAlpha(alpha);
        icon_->update();
        // The selector holds the object name, so the fill stays on the strip, while the QLabel
        // rule also reaches labels inside the trailing widget. HexArgb keeps the alpha: 180 comes
        // out as a leading b4.
        return QStringLiteral("#%1 { background: %2; border-top-left-radius: 12px;"
                              " border-top-right-radius: 12px; } #%1 QLabel { color: %3; }")
            .arg(this->objectName(), fill.name(QColor::HexArgb), t.colors.onPrimaryContainer.name());
    });
}

EmCardHeaderLook emEditorCardHeaderLook() {
    EmCardHeaderLook look;
    look.fillAlpha = 180;
    look.titleFont = AppFonts::font(Typeface::barlowCondensed, 18, 600);
    return look;
}

void EmCardHeader::refreshIcon() {
    icon_->update();
}

} // namespace qv
