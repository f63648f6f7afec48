/*
 * Builds and paints one row of the holiday list. The constructor lays out the badge, texts and
 * optional button once, and bind() then fills them for a holiday as often as the list asks. The
 * full subtitle is kept apart from the label's text, which is cut again from it on each bind and
 * each resize of the label. Backgrounds are painted directly through one shared function.
 */
#include "features/holiday/presentation/holiday_tile.h"

#include "features/holiday/presentation/holiday_dates.h"
#include "features/holiday/presentation/holiday_icons.h"
#include "widgets/elements/plain_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv {

namespace {

void paintRounded(QWidget* widget, const QColor& fill, const QColor& border, qreal radius) {
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    // An invalid border color, such as the default QColor() the badge passes, means no outline.
    painter.setPen(border.isValid() ? QPen(border, 1) : QPen(Qt::NoPen));
    painter.setBrush(fill);
    // A 1-wide pen is centered on its path, so half a unit is taken off each side: on a 64-high
    // tile the path runs from 0.5 to 63.5 and the line covers 0 to 64 without being clipped.
    painter.drawRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

// With the row's margins of 10 above and below, the badge fills the tile exactly: 10 + 44 + 10 =
// 64, which is HolidayTile::kHeight. Change these numbers together.
constexpr int kBadgeSide = 44;

// A filled rounded rectangle, painted: style sheets per row cost too much in long lists.
class RoundedBox : public QWidget {
public:
    RoundedBox(QColor fill, QColor border, qreal radius, QWidget* parent)
        : QWidget(parent)
        , fill_(std::move(fill))
        , border_(std::move(border))
        , radius_(radius) {}

protected:
    void paintEvent(QPaintEvent*) override { paintRounded(this, fill_, border_, radius_); }

private:
    QColor fill_, border_;
    qreal radius_;
};

void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

// The font and color are set once here; bind() changes only the text.
PlainLabel* label(const char* name, const QFont& font, const QColor& color, QWidget* parent) {
    auto* text = new PlainLabel(parent);
    text->setObjectName(QLatin1String(name));
    text->setFont(font);
    setTextColor(text, color);
    return text;
}

} // namespace

HolidayTile::HolidayTile(bool removable, QWidget* parent)
    : QFrame(parent) {
    const AppColorScheme& colors = AppTheme::current().colors;
    setObjectName(QStringLiteral("holidayTile"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 8, 10);
    row->setSpacing(12);

    auto* badge = new RoundedBox(colors.primaryContainer, QColor(), 8, this);
    badge->setObjectName(QStringLiteral("holidayBadge"));
    badge->setFixedSize(kBadgeSide, kBadgeSide);
    auto* badgeColumn = new QVBoxLayout(badge);
    badgeColumn->setContentsMargins(0, 2, 0, 2);
    badgeColumn->setSpacing(0);
    dayLabel_ = label("holidayBadgeDay", AppFonts::font(Typeface::barlowCondensed, 18, 700),
                      colors.onPrimaryContainer, badge);
    monthLabel_ = label("holidayBadgeMonth", AppFonts::font(Typeface::nunitoSans, 11, 600),
                        colors.onPrimaryContainer, badge);
    for (PlainLabel* text : {dayLabel_, monthLabel_}) {
        text->setAlignment(Qt::AlignCenter);
        badgeColumn->addWidget(text);
    }
    // The application's style sheet wins over a label's palette; the badge's own sheet wins over both.
    badge->setStyleSheet(QStringLiteral("QLabel { color: %1; }").arg(colors.onPrimaryContainer.name()));
    row->addWidget(badge);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    titleLabel_ = label("holidayTitle", AppFonts::font(Typeface::nunitoSans, 15, 700), colors.onSurface, this);
    texts->addWidget(titleLabel_);
    subtitleLabel_ = label("holidaySubtitle", AppFonts::font(Typeface::nunitoSans, 13), colors.onSurfaceVariant, this);
    subtitleLabel_->setWordWrap(false);
    // Takes the width it is given instead of asking for the whole text.
    subtitleLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // The label gets its width from the layout, often after bind(), so its resizes are watched to
    // cut the text again. The ignored width hint also means that a newly cut text cannot change
    // the width and set off another round.
    subtitleLabel_->installEventFilter(this);
    texts->addWidget(subtitleLabel_);
    row->addLayout(texts, 1);

    // Without the right no button is made and remove_ stays null; the texts take the freed width
    // through their stretch.
    if (removable) {
        remove_ = new QToolButton(this);
        remove_->setObjectName(QStringLiteral("holidayRemoveButton"));
        remove_->setToolTip(QStringLiteral("Remove"));
        remove_->setAutoRaise(true);
        remove_->setCursor(Qt::PointingHandCursor);
        remove_->setIcon(QIcon(holidayPixmap(HolidayGlyph::remove, 22, colors.error, devicePixelRatioF())));
        remove_->setIconSize(QSize(22, 22));
        // holiday_ is read at the time of the click, so the signal carries the holiday bound last,
        // not the one from creation.
        connect(remove_, &QToolButton::clicked, this, [this] { emit removeRequested(holiday_); });
        row->addWidget(remove_);
    }
}

// Every text must be set again here, because the tile may still show another holiday. The closing
// elideSubtitle() is needed even when the width stays the same, since no resize event would then
// come to replace the old subtitle.
void HolidayTile::bind(const HolidayModel& holiday) {
    holiday_ = holiday;
    subtitle_ = holiday_dates::subtitle(holiday_);
    dayLabel_->setText(QString::number(holiday_.day));
    monthLabel_->setText(holiday_dates::badgeMonth(holiday_));
    titleLabel_->setText(holiday_.title);
    // The tooltip holds the whole text, so a subtitle cut with an ellipsis can still be read.
    subtitleLabel_->setToolTip(subtitle_);
    elideSubtitle();
}

// The colors are taken from the theme at each paint, unlike those of the badge and texts, which
// are fixed in the constructor.
void HolidayTile::paintEvent(QPaintEvent*) {
    const AppColorScheme& colors = AppTheme::current().colors;
    paintRounded(this, colors.surface, colors.outlineVariant, 12);
}

QString HolidayTile::shownSubtitle() const {
    return subtitleLabel_->text();
}

// The event is only observed: it goes on to the base class, and the label still handles its own
// resize.
bool HolidayTile::eventFilter(QObject* watched, QEvent* event) {
    if (watched == subtitleLabel_ && event->type() == QEvent::Resize) {
        elideSubtitle();
    }
    return QFrame::eventFilter(watched, event);
}

// The cut starts from subtitle_, never from the label's present text, so a tile that grows wider
// gets the lost words back. Without a positive width there is nothing to fit to, and the whole
// text is set.
void HolidayTile::elideSubtitle() {
    const int width = subtitleLabel_->width();
    subtitleLabel_->setText(width > 0 ? subtitleLabel_->fontMetrics().elidedText(subtitle_, Qt::ElideRight, width)
                                      : subtitle_);
}

} // namespace qv
