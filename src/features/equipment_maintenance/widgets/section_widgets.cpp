/*
 * Builds the display pieces of a detail panel out of labels, glyphs and painted boxes. Text
 * colours are bound to the theme through followThemeColor when a label is made, while the boxes
 * and the list row read the current theme inside paintEvent and merely ask for a repaint when it
 * changes. Rows go into a card, a single view into a panel, and both draw their border with the
 * same helper. Nothing here loads data: taps and retries run callbacks handed in at construction,
 * and an empty callback is not connected.
 */
#include "features/equipment_maintenance/widgets/section_widgets.h"

#include "widgets/elements/elided_label.h"
#include "widgets/elements/plain_label.h"
#include "widgets/lists/list_error_view.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/color_hsl.h"
#include "widgets/theme/follow_theme.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace qv {

namespace {

// Colour roles the theme may leave unset fall back to a neighbour.
QColor orFallback(const QColor& color, const QColor& fallback) { return color.isValid() ? color : fallback; }

void keepTextColor(QWidget* widget, std::function<QColor(const AppTheme&)> color) {
    followThemeColor(widget, QPalette::WindowText, std::move(color));
}

PlainLabel* sectionText(const QString& text, qreal pixelSize, std::function<QColor(const AppTheme&)> color,
                        QWidget* parent) {
    auto* label = new PlainLabel(text, parent);
    label->setFont(AppFonts::font(Typeface::nunitoSans, pixelSize));
    label->setWordWrap(true);
    keepTextColor(label, std::move(color));
    return label;
}

// A rounded box in the surface colour with a hairline border in the outline-variant colour.
void paintSectionBox(QWidget* widget, qreal radius) {
    const AppColorScheme& c = AppTheme::current().colors;
    QPainter painter(widget);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen border(c.outlineVariant);
    border.setWidthF(0.5);
    painter.setPen(border);
    painter.setBrush(c.surface);
    // A pen of 0.5 is drawn half on each side of the path, so the inset of 0.25 keeps the whole
    // hairline inside the widget, where it would otherwise be clipped at the edges.
    painter.drawRoundedRect(QRectF(widget->rect()).adjusted(0.25, 0.25, -0.25, -0.25), radius, radius);
}

// An inline message: the text with 10 px above and below.
PlainLabel* inlineMessage(QWidget* host, const QString& message, std::function<QColor(const AppTheme&)> color) {
    // Constructing the layout with the host installs it there, so the host must not have a layout
    // yet. InlineError later fetches this same column to put its retry button below the text.
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(0, 10, 0, 10);
    auto* label = sectionText(message, 13, std::move(color), host);
    label->setObjectName(QStringLiteral("emInlineText"));
    column->addWidget(label);
    return label;
}

} // namespace

// Click handling and look are set up separately: the callback is moved into the connection, and
// restyle, run through followTheme, does the colouring. The Fixed policy in both directions holds
// the button at its size hint, so an action bar cannot stretch it.
ActionBtn::ActionBtn(EmGlyph icon, const QString& label, std::function<void()> onPressed,
                     std::optional<QColor> background, std::optional<QColor> foreground, QWidget* parent)
    : QPushButton(label, parent)
    , glyph_(icon)
    , background_(std::move(background))
    , foreground_(std::move(foreground)) {
    setObjectName(QStringLiteral("emActionBtn"));
    setCursor(Qt::PointingHandCursor);
    setFont(AppFonts::font(Typeface::nunitoSans, 13, 700));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (onPressed) {
        connect(this, &QPushButton::clicked, this, [onPressed = std::move(onPressed)] { onPressed(); });
    }
    followTheme(this, [this] { restyle(); });
}

// An unset colour is looked up in the theme at the call and not stored, so a later theme change
// reaches it; a given colour stays as it is.
QColor ActionBtn::backgroundColor() const { return background_.value_or(AppTheme::current().colors.primary); }

QColor ActionBtn::foregroundColor() const { return foreground_.value_or(AppTheme::current().colors.onPrimary); }

void ActionBtn::restyle() {
    const QColor background = backgroundColor();
    const QColor foreground = foregroundColor();
    setIcon(emGlyphIcon(glyph_, 15, foreground));
    setIconSize(QSize(15, 15));
    setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none;"
                                 " border-radius: 8px; padding: 7px 12px; }"
                                 "QPushButton:hover { background: %3; }"
                                 "QPushButton:pressed { background: %4; }"
                                 "QPushButton:focus { border: 2px solid %5; padding: 5px 10px; }")
                      .arg(background.name(), foreground.name(), mix(background, foreground, 0.08).name(),
                           mix(background, foreground, 0.2).name(), mix(background, foreground, 0.6).name()));
}

SectionHeader::SectionHeader(const QString& title, EmGlyph icon, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("emSectionHeader"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto* square = new QWidget(this);
    square->setObjectName(QStringLiteral("emSectionHeaderIcon"));
    auto* squareLayout = new QHBoxLayout(square);
    squareLayout->setContentsMargins(6, 6, 6, 6);
    squareLayout->addWidget(new EmGlyphIcon(icon, 15, [](const AppTheme& t) {
        return orFallback(t.colors.onPrimaryContainer, t.colors.onPrimary);
    }));
    // The id selector keeps the fill on the square itself, away from the glyph inside it.
    followThemeStyleSheet(square, [](const AppTheme& t) {
        return QStringLiteral("QWidget#emSectionHeaderIcon { background: %1; border-radius: 8px; }")
            .arg(orFallback(t.colors.primaryContainer, t.colors.primary).name());
    });
    row->addWidget(square, 0, Qt::AlignVCenter);
    row->addSpacing(10);
    title_ = new PlainLabel(title, this);
    title_->setObjectName(QStringLiteral("emSectionHeaderTitle"));
    title_->setFont(AppFonts::font(Typeface::barlowCondensed, 17, 700, 0.4));
    keepTextColor(title_, [](const AppTheme& t) { return t.colors.onSurface; });
    row->addWidget(title_, 0, Qt::AlignVCenter);
    row->addSpacing(12);
    auto* line = new QWidget(this);
    line->setObjectName(QStringLiteral("emSectionHeaderLine"));
    line->setFixedHeight(1);
    // A plain QWidget fills itself with its palette's Window colour when this is on, so the 1 px
    // rule needs no paint code.
    line->setAutoFillBackground(true);
    followThemeColor(line, QPalette::Window, [](const AppTheme& t) { return t.colors.outlineVariant; });
    row->addWidget(line, 1, Qt::AlignVCenter);
}

QString SectionHeader::title() const { return title_->text(); }

DetailRow::DetailRow(const QString& label, const QString& value, QWidget* parent)
    : DetailRow(label, value, kLabelWidth, 13, parent) {}

// The value takes the stretch and wraps, while the label column has a fixed width so that values
// line up across rows. followBlank comes last because it shows or hides the labels created here.
DetailRow::DetailRow(const QString& label, const QString& value, int labelWidth, int valuePixelSize,
                     QWidget* parent)
    : QWidget(parent)
    , label_(label)
    , value_(value) {
    setObjectName(QStringLiteral("emDetailRow"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 6);
    layout->setSpacing(8);
    auto* labelText = new PlainLabel(label_, this);
    labelText->setObjectName(QStringLiteral("emDetailRowLabel"));
    labelText->setFixedWidth(labelWidth);
    labelText->setFont(AppFonts::font(Typeface::nunitoSans, 13, 600));
    labelText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    keepTextColor(labelText, [](const AppTheme& t) { return orFallback(t.colors.onSurfaceVariant, t.colors.onSurface); });
    auto* valueText = new PlainLabel(value_, this);
    valueText->setObjectName(QStringLiteral("emDetailRowValue"));
    valueText->setWordWrap(true);
    valueText->setFont(AppFonts::font(Typeface::nunitoSans, valuePixelSize));
    valueText->setTextInteractionFlags(Qt::TextSelectableByMouse);
    keepTextColor(valueText, [](const AppTheme& t) { return t.colors.onSurface; });
    layout->addWidget(labelText, 0, Qt::AlignTop);
    layout->addWidget(valueText, 1);
    followBlank();
}

void DetailRow::setKeptWhenEmpty(bool kept) {
    keptWhenEmpty_ = kept;
    followBlank();
}

// Runs at construction and after setKeptWhenEmpty, the two places where blankness is settled.
// Hiding the labels alone would not do, as the layout's bottom margin of 6 would still take room,
// so the height is forced to 0 as well. An empty value gives height 0; after
// setKeptWhenEmpty(true) the same row is back with its label.
void DetailRow::followBlank() {
    const bool blank = isBlank();
    for (QWidget* part : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        part->setVisible(!blank);
    }
    if (blank) {
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        setFixedHeight(0);
    } else {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // setFixedHeight(0) sets both the minimum and the maximum, so both are released here;
        // otherwise a row kept later would stay at height 0.
        setMinimumHeight(0);
        setMaximumHeight(QWIDGETSIZE_MAX);
    }
    // Makes the surrounding layout ask again for the size hints, which depend on isBlank.
    updateGeometry();
}

QSize DetailRow::sizeHint() const { return isBlank() ? QSize(0, 0) : QWidget::sizeHint(); }

QSize DetailRow::minimumSizeHint() const { return isBlank() ? QSize(0, 0) : QWidget::minimumSizeHint(); }

DetailsCard::DetailsCard(const QList<QWidget*>& children, QWidget* parent)
    : QFrame(parent)
    , column_(new QVBoxLayout(this)) {
    setObjectName(QStringLiteral("emDetailsCard"));
    column_->setContentsMargins(14, 10, 14, 10);
    column_->setSpacing(0);
    for (QWidget* child : children) {
        addRow(child);
    }
    followTheme(this, [this] { update(); });
}

void DetailsCard::addRow(QWidget* child) { column_->addWidget(child); }

// The layout itself is the record of the rows, so the order is that of addRow. Widgets of another
// type fail the cast and are skipped.
QList<DetailRow*> DetailsCard::shownRows() const {
    QList<DetailRow*> rows;
    for (int i = 0; i < column_->count(); ++i) {
        if (auto* row = qobject_cast<DetailRow*>(column_->itemAt(i)->widget()); row && !row->isBlank()) {
            rows << row;
        }
    }
    return rows;
}

void DetailsCard::paintEvent(QPaintEvent*) { paintSectionBox(this, 10); }

SectionPanel::SectionPanel(QWidget* child, QWidget* parent)
    : QFrame(parent)
    , child_(child) {
    setObjectName(QStringLiteral("emSectionPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 4, 8, 4);
    column->setSpacing(0);
    // A null child leaves an empty box, and child() then returns null.
    if (child_) {
        column->addWidget(child_);
    }
    followTheme(this, [this] { update(); });
}

void SectionPanel::paintEvent(QPaintEvent*) { paintSectionBox(this, 12); }

ListRow::ListRow(const QString& title, const QString& subtitle, const QColor& accent, std::function<void()> onTap,
                 QWidget* parent)
    : QAbstractButton(parent)
    , title_(new ElidedLabel(title, this))
    , subtitle_(new ElidedLabel(subtitle, this))
    , accent_(accent) {
    setObjectName(QStringLiteral("emListRow"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    title_->setObjectName(QStringLiteral("emListRowTitle"));
    title_->setFont(AppFonts::font(Typeface::barlowCondensed, 14, 700));
    subtitle_->setObjectName(QStringLiteral("emListRowSubtitle"));
    subtitle_->setFont(AppFonts::font(Typeface::nunitoSans, 11));
    keepTextColor(title_, [](const AppTheme& t) { return t.colors.onSurface; });
    keepTextColor(subtitle_, [](const AppTheme& t) { return t.colors.onSurfaceVariant; });
    // The labels cover much of the row; letting mouse events through them lets the button itself
    // see the press and the hover.
    for (QWidget* text : {static_cast<QWidget*>(title_), static_cast<QWidget*>(subtitle_)}) {
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // 4 px margins left and right, 10 above and below; the bar (4) and 12 px before the texts, the
    // chevron (18) and 8 px after them.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4 + 4 + 12, 10, 4 + 18 + 8, 10);
    layout->setSpacing(1);
    layout->addStretch(1);
    layout->addWidget(title_);
    layout->addWidget(subtitle_);
    layout->addStretch(1);
    if (onTap) {
        connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
    }
    followTheme(this, [this] { update(); });
}

QString ListRow::title() const { return title_->text(); }
QString ListRow::subtitle() const { return subtitle_->text(); }
QString ListRow::shownTitle() const { return title_->shownText(); }
QString ListRow::shownSubtitle() const { return subtitle_->shownText(); }

// The sum repeats the constructor's spacing of 1 and its margins of 10 + 10, so the two have to
// change together. 34 is the accent bar's height: texts of 15 and 12 give 28, raised to 34, and a
// hint of 54.
QSize ListRow::sizeHint() const {
    const int texts = title_->sizeHint().height() + 1 + subtitle_->sizeHint().height();
    return {120, qMax(34, texts) + 20};
}

QSize ListRow::minimumSizeHint() const { return {60, sizeHint().height()}; }

// Paints the tint first, then the bar and the chevron over it; the labels, being child widgets,
// appear on top. The numbers match the layout's margins: in a row 300 wide and 54 high the bar
// starts at y 10 and the chevron at x 278, y 18.
void ListRow::paintEvent(QPaintEvent*) {
    const AppColorScheme& c = AppTheme::current().colors;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Focus shares the hover tint of 0.05, which shows keyboard users where they are; a press
    // doubles it.
    if (isDown() || underMouse() || hasFocus()) {
        QPainterPath ink;
        ink.addRoundedRect(QRectF(rect()), 8, 8);
        painter.fillPath(ink, withAlpha(c.onSurface, isDown() ? 0.10 : 0.05));
    }
    const QRectF bar(4, (height() - 34) / 2.0, 4, 34);
    QPainterPath accent;
    accent.addRoundedRect(bar, 3, 3);
    painter.fillPath(accent, accent_);
    const QPixmap chevron = emGlyphPixmap(EmGlyph::chevronRight, 18, c.outline, devicePixelRatioF());
    painter.drawPixmap(QPointF(width() - 4 - 18, (height() - 18) / 2.0), chevron);
}

InlineEmpty::InlineEmpty(const QString& message, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("emInlineEmpty"));
    label_ = inlineMessage(this, message,
                           [](const AppTheme& t) { return orFallback(t.colors.onSurfaceVariant, t.colors.onSurface); });
}

QString InlineEmpty::message() const { return label_->text(); }

// The caller connects the click. The style sheet holds the primary colour as text, so it is
// written again on a theme change.
QPushButton* retryLink(const QString& objectName, int pointSize, QWidget* parent) {
    auto* link = new QPushButton(ListErrorView::kRetryText, parent);
    link->setObjectName(objectName);
    link->setCursor(Qt::PointingHandCursor);
    link->setFont(AppFonts::font(Typeface::nunitoSans, pointSize, 700));
    followTheme(link, [link] {
        link->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: none;"
                                           " padding: 4px 0; }"
                                           "QPushButton:focus { text-decoration: underline; }")
                                .arg(AppTheme::current().colors.primary.name()));
    });
    return link;
}

InlineError::InlineError(const QString& message, std::function<void()> retry, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("emInlineError"));
    label_ = inlineMessage(this, message, [](const AppTheme& t) { return t.colors.error; });
    if (!retry) {
        return;
    }
    QPushButton* again = retryLink(QStringLiteral("emInlineErrorRetry"), 13, this);
    connect(again, &QPushButton::clicked, this, [retry = std::move(retry)] { retry(); });
    // The cast holds because inlineMessage has just installed a QVBoxLayout on this widget;
    // another layout type there would break it.
    static_cast<QVBoxLayout*>(layout())->addWidget(again, 0, Qt::AlignLeft);
}

QString InlineError::message() const { return label_->text(); }

} // namespace qv
