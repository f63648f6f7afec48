/*
 * The text given is kept as it came, and refresh() derives both lines from it and the current
 * time. The constructor, setDate() and the timer's tick() all go through refresh(), while fonts
 * are set apart from it in applyLook(), again on each theme change.
 */
#include "widgets/elements/time_ago_widget.h"

#include "widgets/elements/plain_label.h"
#include "widgets/elements/time_ago.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/current_theme.h"

#include <QVBoxLayout>

namespace qv {

TimeAgoWidget::TimeAgoWidget(const QString& date, QWidget* parent)
    : QWidget(parent)
    , raw_(date)
    , dateLabel_(new PlainLabel(this))
    , relativeLabel_(new PlainLabel(this)) {
    setObjectName(QStringLiteral("timeAgoWidget"));
    dateLabel_->setObjectName(QStringLiteral("timeAgoDate"));
    relativeLabel_->setObjectName(QStringLiteral("timeAgoRelative"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(dateLabel_);
    column->addWidget(relativeLabel_);
    connect(&CurrentTheme::instance(), &CurrentTheme::changed, this, &TimeAgoWidget::applyLook);
    applyLook();
    refresh();
    timer_.start(kRefresh);
}

void TimeAgoWidget::setDate(const QString& date) {
    if (date != raw_) {
        raw_ = date;
        refresh();
    }
}

QString TimeAgoWidget::dateLine() const {
    return dateLabel_->text();
}
QString TimeAgoWidget::relativeLine() const {
    return relativeLabel_->text();
}

void TimeAgoWidget::tick() {
    // Each tick starts the wait for the next one.
    timer_.start(kRefresh);
    refresh();
}

void TimeAgoWidget::refresh() {
    date_ = DateTime::parse(raw_);
    // One reading of the clock serves both lines, so they cannot disagree around midnight.
    const DateTime now = DateTime::now();
    if (!date_) {
        isToday_ = false;
        dateLabel_->setText(raw_);
        relativeLabel_->clear();
        // Hidden as well as cleared, so that the layout keeps no room for an empty second line.
        relativeLabel_->hide();
        return;
    }
    const DateTime local = date_->toLocal();
    // Compares local calendar days, not 24 hours: a date of 23:50 seen at 00:10 shows as
    // yyyy-MM-dd with "20 minutes ago".
    isToday_ = local.date() == now.toLocal().date();
    dateLabel_->setText(isToday_ ? QStringLiteral("Today")
                                 : local.date().toString(QStringLiteral("yyyy-MM-dd")));
    relativeLabel_->setText(timeAgoPhrase(*date_, now));
    // Needed when the text before this one was no date and hid the line.
    relativeLabel_->show();
}

void TimeAgoWidget::applyLook() {
    const AppTheme& theme = AppTheme::current();
    dateLabel_->setFont(theme.text.bodyMedium.font);
    relativeLabel_->setFont(AppFonts::font(Typeface::nunitoSans, 10));
}

} // namespace qv
