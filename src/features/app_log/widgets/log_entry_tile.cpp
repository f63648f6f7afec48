/*
 * Draws one row of the log list and works out how high that row must be. The list asks heightFor()
 * for the height without needing a tile, then bindEntry() fills a reused tile; both rest on the
 * same margins, fonts and wrapping rules, so a change to one side must be made on the other or
 * text gets cut off. Text measurement goes through wrappedHeight(), whose cache is shared by all
 * tiles. A press starts holdTimer_, and either the timer runs the hold action or the release runs
 * the toggle, not both.
 */
#include "features/app_log/widgets/log_entry_tile.h"

#include "widgets/elements/plain_label.h"
#include "widgets/theme/app_theme.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <cmath>

namespace qv {

namespace {

constexpr int kMarginH = 16;
constexpr int kMarginV = 10;
constexpr int kSpacing = 6;
// Only heightFor() uses this; the layout does not enforce it. A larger badge font, padding or
// border needs a larger value here.
constexpr int kTopRowHeight = 22;
constexpr int kDetailsPadding = 8;

QString rgba(QColor color, int alpha) {
    color.setAlpha(alpha);
    return QStringLiteral("rgba(%1,%2,%3,%4)")
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(alpha);
}

QFont messageFont() {
    QFont font = QApplication::font();
    font.setPixelSize(14);
    return font;
}

QFont detailsFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPixelSize(12);
    return font;
}

// The details box lays its text out as this document does, so measuring with it gives its height.
void setUpDetailsDocument(QTextDocument& document) {
    document.setDefaultFont(detailsFont());
    document.setDocumentMargin(kDetailsPadding);
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
}

// The tall rectangle leaves the text free to grow downwards, so the width alone decides the
// wrapping. A width of zero or less, as before the first layout, is raised to 1.
int measureMessage(const QString& text, int width) {
    return QFontMetrics(messageFont())
        .boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20), Qt::TextWordWrap | Qt::TextWrapAnywhere, text)
        .height();
}

// The box with its padding.
int measureDetails(const QString& text, int width) {
    QTextDocument document;
    setUpDetailsDocument(document);
    document.setPlainText(text);
    document.setTextWidth(std::max(width, 1));
    // Rounded up, because a document height may be fractional and cutting it would clip the last
    // line.
    return static_cast<int>(std::ceil(document.size().height()));
}

// The list asks for every row's height whenever it changes, and a full log is 500 wrapped texts:
// the answers are kept per kind, width and text.
int wrappedHeight(int (*measure)(const QString&, int), const QString& text, int width) {
    // One cache for the whole process, without a lock, so it may be used from the GUI thread only.
    static QHash<QString, int> known;
    // The address of the measuring function tells the two kinds apart: the same text at width 328
    // has one entry as a message and another as details, since their fonts and padding differ.
    const QString key = QString::number(reinterpret_cast<quintptr>(measure)) + QLatin1Char('\x1f') +
                        QString::number(width) + QLatin1Char('\x1f') + text;
    if (const auto it = known.constFind(key); it != known.cend()) {
        return *it;
    }
    // Emptied as a whole once it holds 4001 entries, which keeps long texts and many widths from
    // piling up during a resize. The heights still needed are simply measured again.
    if (known.size() > 4000) {
        known.clear();
    }
    const int height = measure(text, width);
    known.insert(key, height);
    return height;
}

} // namespace

QColor appLogLevelColor(AppLogLevel level, const AppTheme& theme) {
    switch (level) {
    case AppLogLevel::debug:
        // A theme may leave onSurfaceVariant unset; an invalid colour would give the badge a
        // meaningless style.
        return theme.colors.onSurfaceVariant.isValid() ? theme.colors.onSurfaceVariant
                                                       : theme.colors.onSurface;
    case AppLogLevel::info:
        return theme.colors.primary;
    case AppLogLevel::warning:
        return QColor(0xFF, 0x98, 0x00);
    case AppLogLevel::error:
        return theme.colors.error;
    }
    // Reached only by a value outside the enumerators.
    return theme.colors.onSurface;
}

QString formatLogTimestamp(const DateTime& time) {
    // Month and day stay unpadded, while the time fields are padded with zeros to two digits.
    return QStringLiteral("%1/%2 %3:%4:%5")
        .arg(time.month())
        .arg(time.day())
        .arg(time.hour(), 2, 10, QLatin1Char('0'))
        .arg(time.minute(), 2, 10, QLatin1Char('0'))
        .arg(time.second(), 2, 10, QLatin1Char('0'));
}

bool hasShownDetails(const AppLogEntry& entry) {
    return entry.details && !entry.details->isEmpty();
}

LogEntryTile::LogEntryTile(QWidget* parent)
    : QWidget(parent)
    , badge_(new QLabel(this))
    , tag_(new QLabel(this))
    , time_(new QLabel(this))
    , chevron_(new QLabel(this))
    , message_(new PlainLabel(this))
    , details_(new QTextEdit(this)) {
    setObjectName(QStringLiteral("logEntryTile"));
    badge_->setObjectName(QStringLiteral("logLevelBadge"));
    tag_->setObjectName(QStringLiteral("logTag"));
    time_->setObjectName(QStringLiteral("logTime"));
    chevron_->setObjectName(QStringLiteral("logChevron"));
    message_->setObjectName(QStringLiteral("logMessage"));
    details_->setObjectName(QStringLiteral("logDetails"));
    // Log text may contain markup; as plain text it is shown literally instead of being rendered.
    for (QLabel* label : {badge_, tag_, time_, chevron_}) {
        label->setTextFormat(Qt::PlainText);
    }
    message_->setWordWrap(true);
    message_->setFont(messageFont());
    details_->setReadOnly(true);
    details_->setAcceptRichText(false);
    details_->setFrameShape(QFrame::NoFrame);
    // fitDetails() gives the box its full text height, so nothing needs scrolling. A scroll bar
    // would also narrow the text and make the measured height wrong.
    details_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    details_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    details_->setLineWrapMode(QTextEdit::WidgetWidth);
    details_->setFont(detailsFont());
    // The same setup as in measureDetails(). Font, margin and wrap mode must agree, or the fixed
    // height no longer fits the text.
    setUpDetailsDocument(*details_->document());
    details_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    details_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    QFont small = font();
    small.setPixelSize(11);
    tag_->setFont(small);
    time_->setFont(small);
    QFont bold = small;
    bold.setBold(true);
    badge_->setFont(bold);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(0, 0, 0, 0);
    top->setSpacing(8);
    top->addWidget(badge_);
    top->addWidget(tag_);
    top->addStretch(1);
    top->addWidget(time_);
    top->addWidget(chevron_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kMarginH, kMarginV, kMarginH, kMarginV);
    column->setSpacing(kSpacing);
    column->addLayout(top);
    column->addWidget(message_);
    column->addWidget(details_);
    // Takes up the height the content leaves over, so the rows above stay packed at the top.
    column->addStretch(1);
}

// Runs when the press has lasted kHold. The flag is set before the action so that the release that
// follows is not taken for a click as well.
void LogEntryTile::holdReached() {
    held_ = true;
    // A copy: the action may rebind this tile, which replaces actions_.
    if (const auto hold = actions_.hold) {
        hold();
    }
}

// Sets every part that depends on the entry, including visibility and styles, because the tile may
// still show another one. The colours are read from the current theme here, so a theme change
// reaches a tile with its next binding.
void LogEntryTile::bindEntry(const AppLogEntry& entry, bool expanded, Actions actions) {
    const AppTheme& theme = AppTheme::current();
    const QColor color = appLogLevelColor(entry.level, theme);
    const bool details = hasShownDetails(entry);
    // A press begun on the previous entry must not fire the hold action of the new one. The
    // release then finds the timer inactive and does nothing either.
    holdTimer_.stop();
    actions_ = std::move(actions);
    // Without details there is nothing to expand, so the click is disarmed whatever the caller
    // passed.
    if (!details) {
        actions_.toggle = nullptr;
    }
    badge_->setText(appLogLevelName(entry.level));
    // The level colour is used three times: solid for the text, at alpha 25 of 255 (about 10 %)
    // for the fill and at 80 (about 31 %) for the border.
    badge_->setStyleSheet(
        QStringLiteral("color:%1;background:%2;border:1px solid %3;border-radius:4px;padding:1px 6px;")
            .arg(color.name(), rgba(color, 25), rgba(color, 80)));
    tag_->setText(entry.tag);
    tag_->setStyleSheet(
        QStringLiteral("background:%1;color:%2;border-radius:4px;padding:1px 6px;")
            .arg(theme.colors.surfaceContainerHighest.name(), theme.colors.onSurfaceVariant.name()));
    time_->setText(formatLogTimestamp(entry.timestamp));
    chevron_->setVisible(details);
    chevron_->setText(expanded ? QStringLiteral("\u25B4") : QStringLiteral("\u25BE"));
    message_->setText(entry.message);
    details_->setVisible(details && expanded);
    details_->setPlainText(details ? *entry.details : QString());
    details_->setStyleSheet(QStringLiteral("QTextEdit{background:%1;border-radius:6px;}")
                                .arg(theme.colors.surfaceContainerHighest.name()));
    // Must follow setPlainText(), because the height is measured from the text now in the box.
    fitDetails();
}

void LogEntryTile::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    fitDetails();
}

void LogEntryTile::fitDetails() {
    // The inner width is the one heightFor() uses: a tile 360 wide leaves 360 - 2 * 16 = 328 for
    // the text.
    details_->setFixedHeight(wrappedHeight(measureDetails, details_->toPlainText(), width() - 2 * kMarginH));
}

// Adds up the column as the constructor lays it out. With a message 17 high, a collapsed row is 20
// + 22 + 6 + 17 + 4 = 69; expanded with a details box of 46 it gains 6 + 46 and becomes 121.
int LogEntryTile::heightFor(const AppLogEntry& entry, bool expanded, int width) {
    const int inner = width - 2 * kMarginH;
    int height = 2 * kMarginV + kTopRowHeight + kSpacing + wrappedHeight(measureMessage, entry.message, inner);
    if (expanded && hasShownDetails(entry)) {
        height += kSpacing + wrappedHeight(measureDetails, *entry.details, inner);
    }
    // A few spare pixels, absorbed by the stretch at the end of the column.
    return height + 4;
}

void LogEntryTile::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    held_ = false;
    holdTimer_.start(kHold);
    event->accept();
}

void LogEntryTile::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    // Read before stop(), which would make it false. It is also false when the hold was reached or
    // when the tile was rebound during the press.
    const bool wasPressed = holdTimer_.isActive();
    holdTimer_.stop();
    event->accept();
    // Releasing outside the tile cancels the click, as with an ordinary button.
    if (!wasPressed || held_ || !rect().contains(event->position().toPoint())) {
        return;
    }
    if (const auto toggle = actions_.toggle) { // a copy: the page rebinds this tile
        toggle();
    }
}

void LogEntryTile::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(AppTheme::current().colors.outlineVariant);
    painter.drawLine(rect().bottomLeft(), rect().bottomRight());
}

} // namespace qv
