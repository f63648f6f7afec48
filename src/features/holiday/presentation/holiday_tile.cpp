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
    painter.setPen(border.isValid() ? QPen(border, 1) : QPen(Qt::NoPen));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(widget->rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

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

QWidget* badge(const HolidayModel& holiday, QWidget* parent) {
    const AppColorScheme& colors = AppTheme::current().colors;
    auto* box = new RoundedBox(colors.primaryContainer, QColor(), 8, parent);
    box->setObjectName(QStringLiteral("holidayBadge"));
    box->setFixedSize(kBadgeSide, kBadgeSide);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 2, 0, 2);
    column->setSpacing(0);
    auto* day = new PlainLabel(QString::number(holiday.day), box);
    day->setObjectName(QStringLiteral("holidayBadgeDay"));
    day->setFont(AppFonts::font(Typeface::barlowCondensed, 18, 700));
    auto* month = new PlainLabel(holiday_dates::badgeMonth(holiday), box);
    month->setObjectName(QStringLiteral("holidayBadgeMonth"));
    month->setFont(AppFonts::font(Typeface::nunitoSans, 11, 600));
    for (PlainLabel* label : {day, month}) {
        label->setAlignment(Qt::AlignCenter);
        setTextColor(label, colors.onPrimaryContainer);
        column->addWidget(label);
    }
    return box;
}

} // namespace

HolidayTile::HolidayTile(HolidayModel holiday, std::function<void(const HolidayModel&)> onRemove,
                         QWidget* parent)
    : QFrame(parent)
    , holiday_(std::move(holiday))
    , subtitle_(holiday_dates::subtitle(holiday_))
    , subtitleLabel_(new PlainLabel) {
    const AppColorScheme& colors = AppTheme::current().colors;
    setObjectName(QStringLiteral("holidayTile"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 8, 10);
    row->setSpacing(12);
    row->addWidget(badge(holiday_, this));

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* title = new PlainLabel(holiday_.title, this);
    title->setObjectName(QStringLiteral("holidayTitle"));
    title->setFont(AppFonts::font(Typeface::nunitoSans, 15, 700));
    setTextColor(title, colors.onSurface);
    texts->addWidget(title);
    subtitleLabel_->setParent(this);
    subtitleLabel_->setObjectName(QStringLiteral("holidaySubtitle"));
    subtitleLabel_->setFont(AppFonts::font(Typeface::nunitoSans, 13));
    subtitleLabel_->setWordWrap(false);
    // Takes the width it is given instead of asking for the whole text.
    subtitleLabel_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    subtitleLabel_->setToolTip(subtitle_);
    setTextColor(subtitleLabel_, colors.onSurfaceVariant);
    subtitleLabel_->installEventFilter(this);
    texts->addWidget(subtitleLabel_);
    row->addLayout(texts, 1);

    if (onRemove) {
        remove_ = new QToolButton(this);
        remove_->setObjectName(QStringLiteral("holidayRemoveButton"));
        remove_->setToolTip(QStringLiteral("Remove"));
        remove_->setAutoRaise(true);
        remove_->setCursor(Qt::PointingHandCursor);
        remove_->setIcon(QIcon(holidayPixmap(HolidayGlyph::remove, 22, colors.error, devicePixelRatioF())));
        remove_->setIconSize(QSize(22, 22));
        connect(remove_, &QToolButton::clicked, this,
                [this, onRemove = std::move(onRemove)] { onRemove(holiday_); });
        row->addWidget(remove_);
    }
    elideSubtitle();
}

void HolidayTile::paintEvent(QPaintEvent*) {
    const AppColorScheme& colors = AppTheme::current().colors;
    paintRounded(this, colors.surface, colors.outlineVariant, 12);
}

QString HolidayTile::shownSubtitle() const {
    return subtitleLabel_->text();
}

bool HolidayTile::eventFilter(QObject* watched, QEvent* event) {
    if (watched == subtitleLabel_ && event->type() == QEvent::Resize) {
        elideSubtitle();
    }
    return QFrame::eventFilter(watched, event);
}

void HolidayTile::elideSubtitle() {
    const int width = subtitleLabel_->width();
    subtitleLabel_->setText(width > 0 ? subtitleLabel_->fontMetrics().elidedText(subtitle_, Qt::ElideRight, width)
                                      : subtitle_);
}

} // namespace qv
