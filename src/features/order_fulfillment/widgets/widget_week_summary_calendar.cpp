/*
 * Shows one week as day cards and turns clicks into calls on the week notifier. Control runs in a
 * circle: a button or card starts a notifier coroutine, the changed state comes back through the
 * Watch, and render fills the cards, tells the owner and focuses the picked day, which scrolls it
 * to the middle. The click handlers change no card themselves, so the notifier's state alone
 * decides what is shown. The widgets are built before the Watch is made, because render and the
 * height calculation read them.
 */
#include "features/order_fulfillment/widgets/widget_week_summary_calendar.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "features/order_fulfillment/widgets/week_day_card.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/current_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <algorithm>

namespace qv {

namespace {

constexpr int kCardCount = 7;

// The chevrons and the small calendar of "Today", drawn in the button's text colour.
QIcon glyph(const QString& kind, int size, const QColor& color) {
    // Twice the pixels at a ratio of 2 keeps the drawing in logical units: size 16 gives 32 by 32
    // pixels, drawn on a 0 to 16 grid with a pen of 16 / 10 + 0.8 = 2.4.
    QPixmap pixmap(size * 2, size * 2);
    pixmap.setDevicePixelRatio(2);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color, size / 10.0 + 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const double s = size;
    if (kind == QLatin1String("calendar")) {
        p.drawRoundedRect(QRectF(s * 0.15, s * 0.22, s * 0.7, s * 0.62), 2, 2);
        p.drawLine(QPointF(s * 0.15, s * 0.4), QPointF(s * 0.85, s * 0.4));
        p.drawLine(QPointF(s * 0.35, s * 0.12), QPointF(s * 0.35, s * 0.28));
        p.drawLine(QPointF(s * 0.65, s * 0.12), QPointF(s * 0.65, s * 0.28));
    } else {
        // A kind that is neither "calendar" nor "right" gives the left chevron, the mirror image:
        // the tip is at 0.38 instead of 0.62 of the size.
        const bool right = kind == QLatin1String("right");
        const double tip = right ? s * 0.62 : s * 0.38;
        const double back = right ? s * 0.4 : s * 0.6;
        p.drawPolyline(QPolygonF({QPointF(back, s * 0.28), QPointF(tip, s * 0.5), QPointF(back, s * 0.72)}));
    }
    return QIcon(pixmap);
}

// The icon's colour is drawn into its pixmap and the style sheet reaches only the text, so a new
// colour needs both steps.
void colourToday(QToolButton* today, const QColor& color) {
    today->setIcon(glyph(QStringLiteral("calendar"), 16, color));
    today->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; font-weight: 600; padding: 4px 8px; }").arg(color.name()));
}

// The bar behind "Today", in the primary container colour.
class TodayBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(rect(), CurrentTheme::instance().theme().colors.primaryContainer);
    }
};

} // namespace

WidgetWeekSummaryCalendar::WidgetWeekSummaryCalendar(OnWeekChanged onWeekChanged, ScreenSize screenSize,
                                                     QWidget* parent)
    : QWidget(parent)
    , onWeekChanged_(std::move(onWeekChanged))
    , screenSize_(screenSize) {
    setObjectName(QStringLiteral("weekSummaryCalendar"));
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    stack_ = new QStackedLayout(this);

    progress_ = new QWidget(this);
    auto* progressLayout = new QHBoxLayout(progress_);
    auto* spinner = new Spinner(CurrentTheme::instance().theme().colors.primary, 32, progress_);
    spinner->setObjectName(QStringLiteral("weekSummaryProgress"));
    progressLayout->addWidget(spinner, 0, Qt::AlignCenter);
    stack_->addWidget(progress_);

    content_ = new QWidget(this);
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    todayBar_ = new TodayBar(content_);
    todayBar_->setFixedHeight(kBarHeight);
    auto* barRow = new QHBoxLayout(todayBar_);
    barRow->setContentsMargins(8, 0, 8, 0);
    barRow->addStretch();
    today_ = new QToolButton(todayBar_);
    today_->setObjectName(QStringLiteral("weekToday"));
    today_->setText(QStringLiteral("Today"));
    today_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    colourToday(today_, CurrentTheme::instance().theme().colors.onPrimaryContainer);
    today_->setAutoRaise(true);
    today_->setCursor(Qt::PointingHandCursor);
    connect(today_, &QToolButton::clicked, this, [this] {
        if (calendar()) {
            spawn(calendar()->today());
        }
    });
    barRow->addWidget(today_);
    column->addWidget(todayBar_);

    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 8, 0, 8);
    row->setSpacing(0);
    row->addWidget(chevron(false));
    scroll_ = new QScrollArea(content_);
    scroll_->setObjectName(QStringLiteral("weekDayScroll"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setWidgetResizable(true);
    scroll_->viewport()->setAutoFillBackground(false);
    auto* cardsRow = new QWidget(scroll_);
    cardsRow->setAutoFillBackground(false);
    auto* cardsLayout = new QHBoxLayout(cardsRow);
    cardsLayout->setContentsMargins(0, 0, 0, 0);
    cardsLayout->setSpacing(0);
    // The stretches at both ends centre the cards when the viewport is wider than the row; seven
    // cards of 300 need 2100, so a viewport of 2400 leaves 150 on each side.
    cardsLayout->addStretch();
    for (int i = 0; i < kCardCount; ++i) {
        auto* card = new WeekDayCard(i, cardsRow);
        card->setNames(longWeekdayNames(), longMonthNames());
        connect(card, &WeekDayCard::tapped, this, [this](int index) {
            // The tapped day is worked out from the week start, so a tap does nothing until there
            // is a value. Index 2 picks the week start plus two days.
            if (calendar() && calendar()->state().hasValue()) {
                spawn(calendar()->updateDateSelected(calendar()->state().value().dateWeekStart.addDays(index)));
            }
        });
        connect(card, &WeekDayCard::focused, this, &WidgetWeekSummaryCalendar::scrollToItem);
        cardsLayout->addWidget(card);
        cards_ << card;
    }
    cardsLayout->addStretch();
    // The scroll area takes the row only after its layout is set, as QScrollArea requires for
    // showing the contents.
    scroll_->setWidget(cardsRow);
    row->addWidget(scroll_, 1);
    row->addWidget(chevron(true));
    column->addLayout(row);
    stack_->addWidget(content_);

    scrollAnimation_ = new QPropertyAnimation(scroll_->horizontalScrollBar(), "value", this);
    scrollAnimation_->setDuration(kScrollMs);
    scrollAnimation_->setEasingCurve(QEasingCurve::InOutCubic);

    layoutCards();
    // From here on a state change can call render, so this stays behind the building of the
    // widgets. The direct call below shows the state that is already there.
    calendar_ = Watch<WidgetPWeekSummaryCalendar>(ProviderContainer::instance(), widgetPWeekSummaryCalendarProvider,
                                                  this, [this] { render(); });
    render();
}

// The button has to leave the bar before the bar is deleted, or it would be destroyed as its
// child; the row should therefore already be installed on a widget, so that addWidget reparents
// the button at once. With todayBar_ null a second call does nothing and stripHeight leaves out
// the bar's 48.
void WidgetWeekSummaryCalendar::moveTodayInto(QBoxLayout* row, const QColor& color) {
    if (!todayBar_) {
        return;
    }
    colourToday(today_, color);
    row->addWidget(today_);
    todayBar_->hide();
    todayBar_->deleteLater();
    todayBar_ = nullptr;
    setFixedHeight(stripHeight());
}

QToolButton* WidgetWeekSummaryCalendar::chevron(bool forward) {
    const bool phone = screenSize_ == ScreenSize::mobile;
    const int iconSize = phone ? 24 : 28;
    auto* button = new QToolButton(content_);
    button->setObjectName(forward ? QStringLiteral("weekNext") : QStringLiteral("weekPrevious"));
    button->setToolTip(forward ? QStringLiteral("Next week") : QStringLiteral("Previous week"));
    button->setAccessibleName(button->toolTip());
    button->setIcon(glyph(forward ? QStringLiteral("right") : QStringLiteral("left"), iconSize,
                          CurrentTheme::instance().theme().colors.onSurface));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setFixedWidth(phone ? 32 : 48);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    connect(button, &QToolButton::clicked, this, [this, forward] {
        if (calendar()) {
            spawn(forward ? calendar()->next() : calendar()->previous());
        }
    });
    return button;
}

bool WidgetWeekSummaryCalendar::isShowingProgress() const {
    return stack_->currentWidget() == progress_;
}

void WidgetWeekSummaryCalendar::render() {
    const WidgetPWeekSummaryCalendar* notifier = calendar();
    if (!notifier) {
        return;
    }
    const AsyncValue<WeekSummaryCalendarModel>& value = notifier->state();
    // A loading state shows the spinner even if it still carries a value, so the owner is told of
    // settled weeks only.
    if (value.isLoading() || !value.hasValue()) {
        stack_->setCurrentWidget(progress_);
        return;
    }
    const WeekSummaryCalendarModel& model = value.value();
    const QDate today = DateTime::now().toLocal().date();
    const std::optional<QDate> picked =
        model.selectedDate ? std::optional<QDate>(model.selectedDate->toLocal().date()) : std::nullopt;
    for (WeekDayCard* card : cards_) {
        // Days are added to the local date, not to a time, so a clock change within the week
        // cannot shift a card. With a week start of 3 March, card 4 gets 7 March.
        const QDate date = model.dateWeekStart.toLocal().date().addDays(card->index());
        card->setDay({date, date == today, picked == date});
        // Stays empty without totals or without an entry for this day, and is passed on even then,
        // to replace the row of an earlier render.
        std::optional<WeekSummaryCalendarTotalsModel> row;
        if (model.orderTotals) {
            const auto found = std::find_if(model.orderTotals->begin(), model.orderTotals->end(),
                                            [&](const WeekSummaryCalendarTotalsModel& day) {
                                                return day.calendarDate.toLocal().date() == date;
                                            });
            if (found != model.orderTotals->end()) {
                row = *found;
            }
        }
        card->setRow(row);
    }
    stack_->setCurrentWidget(content_);

    if (onWeekChanged_) {
        onWeekChanged_(model.dateWeekStart, model.selectedDate);
    }
    if (!picked) {
        return;
    }
    // The picked day can lie outside the week shown: an offset of -1 or 7 belongs to a
    // neighbouring week, and no card is focused.
    const qint64 offset = model.dateWeekStart.toLocal().date().daysTo(*picked);
    if (offset < 0 || offset >= kCardCount) {
        return;
    }
    QPointer<WeekDayCard> card = cards_[static_cast<int>(offset)];
    // Waits for the event loop, so the layout can settle after the page switch before the focus
    // makes the strip scroll to the card's position.
    QTimer::singleShot(0, this, [card] {
        if (card) {
            card->setFocus(Qt::OtherFocusReason);
        }
    });
}

void WidgetWeekSummaryCalendar::scrollToItem(int index) {
    if (index < 0 || index >= cards_.size() || !cards_[index]->isVisible()) {
        return;
    }
    const WeekDayCard* card = cards_[index];
    QScrollBar* bar = scroll_->horizontalScrollBar();
    // Scroll position that puts the card's centre on the viewport's centre: a card at 600, 200
    // wide, in a viewport of 500 gives 600 + 100 - 250 = 450. The clamp below holds the outer
    // cards to the ends of the scroll range.
    const int middle = card->x() + card->width() / 2 - scroll_->viewport()->width() / 2;
    scrollAnimation_->stop();
    scrollAnimation_->setStartValue(bar->value());
    scrollAnimation_->setEndValue(std::clamp(middle, bar->minimum(), bar->maximum()));
    scrollAnimation_->start();
}

void WidgetWeekSummaryCalendar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (screenSize_ == ScreenSize::mobile) {
        layoutCards();
    }
}

void WidgetWeekSummaryCalendar::layoutCards() {
    switch (screenSize_) {
    case ScreenSize::mobile:
        // Only this size depends on the strip's width: 384 gives (384 - 84) / 5 = 60, while 250
        // would give 33.2 and is raised to 44.
        cardWidth_ = std::clamp((width() - 84) / 5.0, 44.0, 150.0);
        break;
    case ScreenSize::tabletPortrait:
        cardWidth_ = 200;
        break;
    case ScreenSize::tabletLandscape:
        cardWidth_ = 230;
        break;
    case ScreenSize::desktop:
        cardWidth_ = 300;
        break;
    }
    for (WeekDayCard* card : cards_) {
        card->setCardWidth(cardWidth_);
    }
    // The height does not feed back into the card width, so the resize this may cause computes the
    // same width again and settles.
    setFixedHeight(stripHeight());
}

// The 16 is the row's margin of 8 above and below. With cards 100 high and a scroll bar of 14 the
// strip is 178 high, or 130 without the bar. Needs at least one card.
int WidgetWeekSummaryCalendar::stripHeight() const {
    // Room for the scroll bar is kept either way, so the list below does not jump when it comes.
    return (todayBar_ ? kBarHeight : 0) + 16 + cards_.first()->sizeHint().height() +
           style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

} // namespace qv
