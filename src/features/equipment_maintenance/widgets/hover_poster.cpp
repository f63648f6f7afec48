/*
 * Paints a row of picture posters and opens a larger detail card over the one the pointer rests
 * on. Enter and leave events of poster and card both end in the poster's handleEnter and
 * handleExit, which run a show wait and a hide wait, so the two act as one hover area. The card
 * and its shadow are children of the window, and removeOverlay closes them when the poster is
 * rebound, hidden or destroyed. The scroll row feeds a recycling list from an item count and a
 * callback, and derives its arrows from the list's scroll bar and the hover state.
 */
#include "features/equipment_maintenance/widgets/hover_poster.h"

#include "core/time/timer.h"
#include "widgets/elements/plain_label.h"
#include "widgets/images/network_picture.h"
#include "widgets/images/picture_painting.h"
#include "widgets/lists/recycle_list_view.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/current_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QAbstractListModel>
#include <QEnterEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

namespace qv {

namespace {

// Margins and picture fill the poster's fixed width exactly: 4 + 144 + 4 = 152, which is
// HoverPosterFrame::kWidth. The picture is painted from these constants and not from the widget's
// size, so a change to one has to be carried into the others.
constexpr int kHoverMargin = 4;
constexpr int kHoverPicture = 144;
constexpr int kHoverPosterRadius = 10;
constexpr int kHoverPictureRadius = 8;
constexpr int kHoverTitleGap = 6;
constexpr int kHoverWindowMargin = 12;
constexpr int kHoverCardRadius = 14;
constexpr int kHoverCardBar = 4;
constexpr int kHoverDetailLabelWidth = 74;

const AppColorScheme& hoverColors() {
    return CurrentTheme::instance().theme().colors;
}

QFont hoverTitleFont() {
    return AppFonts::font(Typeface::nunitoSans, 13, 700);
}

QFont hoverSubtitleFont() {
    return AppFonts::font(Typeface::nunitoSans, 11, 400);
}

// Absent and empty both count as no subtitle. sizeHint, paintEvent and the card's build all ask
// here, so height, painting and card agree.
bool hoverHasSubtitle(const HoverPosterData& data) {
    return data.subtitle && !data.subtitle->isEmpty();
}

// A shadow under a rounded box, as soft as `blur`: rings of the colour fading outwards.
void paintHoverShadow(QPainter& p, QRectF box, qreal radius, QColor color, int blur, int spread,
                      QPointF offset) {
    box = box.adjusted(-spread, -spread, spread, spread).translated(offset);
    // The shadow fades over half the blur, with one ring for each pixel of it. Blur 36 gives 18
    // rings that grow the box by 18, 17 and so on down to 1 px; a blur below 2 still gives one
    // ring.
    const int steps = std::max(blur / 2, 1);
    // Each ring carries an equal share of the alpha: 128 of 255 over 18 rings is about 0.028. The
    // rings are filled boxes lying on one another, so the shares add up towards the card and a
    // single one is left at the rim.
    const qreal alpha = color.alphaF() / steps;
    p.setPen(Qt::NoPen);
    for (int i = steps; i >= 1; --i) {
        const qreal grow = blur / 2.0 * i / steps;
        color.setAlphaF(alpha);
        p.setBrush(color);
        p.drawRoundedRect(box.adjusted(-grow, -grow, grow, grow), radius + grow, radius + grow);
    }
}

// The two shadows under an open card, beside it on the same layer so they may reach past its edges.
class HoverCardShadow : public QWidget {
public:
    // Room for the shadow beyond the card; what reaches further is cut off by this widget's
    // bounds. The larger shadow reaches 2 (spread) + 18 (half its blur) = 20 px sideways and, with
    // its offset of 18 px, 38 px below the card. Larger values in paintEvent may need larger
    // margins here.
    static constexpr QMargins kReach{40, 30, 40, 60};

    HoverCardShadow(const QRect& card, QWidget* layer)
        : QWidget(layer)
        , card_(card) {
        setObjectName(QStringLiteral("hoverCardShadow"));
        // The shadow covers a strip of the window around the card; pointer events there have to
        // reach what lies beneath.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setGeometry(card.marginsAdded(kReach));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // card_ is in the layer's coordinates. Taking off this widget's own position puts the box
        // at (40, 30), the left and top reach.
        const QRectF box(card_.translated(-pos()));
        paintHoverShadow(p, box, kHoverCardRadius, QColor(0, 0, 0, 128), 36, 2, {0, 18});
        paintHoverShadow(p, box, kHoverCardRadius, QColor(0, 0, 0, 77), 12, 0, {0, 4});
    }

private:
    QRect card_;
};

// The kind pill over the card's picture: icon and the kind in capitals.
QWidget* makeHoverKindBadge(const HoverPosterData& data, QWidget* parent) {
    auto* badge = new QWidget(parent);
    badge->setObjectName(QStringLiteral("hoverCardKind"));
    auto* row = new QHBoxLayout(badge);
    row->setContentsMargins(10, 5, 10, 5);
    row->setSpacing(5);
    row->addWidget(new EmGlyphIcon(
        data.kindIcon, 13, [](const AppTheme& t) { return t.colors.onPrimary; }, badge));
    auto* text = new PlainLabel(data.kindLabel.toUpper(), badge);
    text->setObjectName(QStringLiteral("hoverCardKindText"));
    text->setFont(AppFonts::font(Typeface::nunitoSans, 11, 800, 0.6));
    followThemeColor(text, QPalette::WindowText, [](const AppTheme& t) { return t.colors.onPrimary; });
    row->addWidget(text);
    followThemeStyleSheet(badge, [](const AppTheme& t) {
        return QStringLiteral("#hoverCardKind { background: %1; border-radius: 11px; }")
            .arg(t.colors.primary.name());
    });
    badge->setAttribute(Qt::WA_StyledBackground);
    // No layout places the badge on the picture, so it takes its size from its content here, after
    // the icon and the text are in.
    badge->adjustSize();
    badge->move(12, 12);
    return badge;
}

PlainLabel* hoverCardText(const QString& name, const QString& text, const QFont& font, ThemeColor color,
                          QWidget* parent) {
    auto* label = new PlainLabel(text, parent);
    label->setObjectName(name);
    label->setFont(font);
    label->setWordWrap(true);
    followThemeColor(label, QPalette::WindowText, std::move(color));
    return label;
}

// Icon, label and value are aligned at the top, so a value that wraps over several lines keeps the
// icon and the label beside its first line.
QWidget* makeHoverDetailLine(const QPair<QString, QString>& pair, QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("hoverCardDetail"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto variant = [](const AppTheme& t) { return t.colors.onSurfaceVariant; };
    auto* icon = new EmGlyphIcon(iconForDetailLabel(pair.first), 14, variant, line);
    icon->setObjectName(QStringLiteral("hoverCardDetailIcon"));
    row->addWidget(icon, 0, Qt::AlignTop);
    row->addSpacing(8);
    const QFont font = AppFonts::font(Typeface::nunitoSans, 12, 600);
    auto* label = hoverCardText(QStringLiteral("hoverCardDetailLabel"), pair.first, font, variant, line);
    label->setFixedWidth(kHoverDetailLabelWidth);
    row->addWidget(label, 0, Qt::AlignTop);
    row->addWidget(hoverCardText(
                       QStringLiteral("hoverCardDetailValue"), pair.second, font,
                       [](const AppTheme& t) { return t.colors.onSurface; }, line),
                   1, Qt::AlignTop);
    return line;
}

} // namespace

// Placement ------------------------------------------------------------------------------------

int hoverCardPictureHeight(int cardHeight) {
    // Half the height decides from 200 up, the height less 100 between 160 and 200, and the floor
    // of 60 below that: 300 gives 150, 180 gives 80 and 120 gives 60.
    return std::max(60, std::min(cardHeight / 2, cardHeight - 100));
}

HoverCardPlacement hoverCardPlacement(QRect poster, QSize window) {
    const int w = poster.width();
    const int h = poster.height();
    // For example, a 152 x 180 poster at (20, 300) in a 1200 x 700 window asks for 456 x 540. The
    // window allows 840 x 490, so the card becomes 456 x 490.
    const int cw = qRound(std::min(3.0 * w, 0.7 * window.width()));
    const int ch = qRound(std::min(3.0 * h, 0.7 * window.height()));
    // Half of the growth goes to either side. In the example left is 20 - 152 = -132 and top is
    // 300 - 155 = 145; the clamps below raise left to 12 and leave top, whose limit is 700 - 490 -
    // 12 = 198.
    int left = poster.x() - qRound((cw - w) / 2.0);
    int top = poster.y() - qRound((ch - h) / 2.0);
    // In a very small window the far limit would fall below the near one, and std::clamp needs its
    // bounds in order. The inner max sees to that, and the card then starts at the near margin.
    left = std::clamp(left, kHoverWindowMargin,
                      std::max(kHoverWindowMargin, window.width() - cw - kHoverWindowMargin));
    top = std::clamp(top, kHoverWindowMargin,
                     std::max(kHoverWindowMargin, window.height() - ch - kHoverWindowMargin));
    return {QRect(left, top, cw, ch), hoverCardPictureHeight(ch)};
}

EmGlyph iconForDetailLabel(const QString& label) {
    static const QList<QPair<QString, EmGlyph>> known{
        {QStringLiteral("Brand"), EmGlyph::label},   {QStringLiteral("Model"), EmGlyph::category},
        {QStringLiteral("Serial"), EmGlyph::qrCode}, {QStringLiteral("Location"), EmGlyph::location},
        {QStringLiteral("Room"), EmGlyph::room},     {QStringLiteral("Equipment"), EmGlyph::wrench},
    };
    for (const auto& [text, glyph] : known) {
        if (label == text) {
            return glyph;
        }
    }
    return EmGlyph::info;
}

// Poster ---------------------------------------------------------------------------------------

HoverPosterFrame::HoverPosterFrame(QWidget* parent)
    : QWidget(parent)
    , showTimer_(makeTimer())
    , hideTimer_(makeTimer()) {
    setObjectName(QStringLiteral("hoverPoster"));
    setFixedWidth(kWidth);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    followTheme(this, [this] { update(); });
    // The cache is shared and also reports pictures of other posters. Comparing with the address
    // held now skips a picture that arrives for an item this poster showed earlier.
    connect(&PictureCache::instance(), &PictureCache::settled, this, [this](const QString& url) {
        if (url == data_.imageUrl) {
            update();
        }
    });
}

// The card is a child of the window and would outlive the poster, so it has to be closed here.
HoverPosterFrame::~HoverPosterFrame() {
    showTimer_->stop();
    hideTimer_->stop();
    removeOverlay();
}

void HoverPosterFrame::setData(HoverPosterData data) {
    showTimer_->stop();
    hideTimer_->stop();
    removeOverlay();
    data_ = std::move(data);
    update();
}

QWidget* HoverPosterFrame::openCard() const {
    return card_;
}

QSize HoverPosterFrame::sizeHint() const {
    // Adds up the pieces paintEvent stacks: margin, picture, gap, title, subtitle, margin. A
    // change to one has to be made in both methods.
    int height = kHoverMargin + kHoverPicture + kHoverTitleGap + QFontMetrics(hoverTitleFont()).height() +
                 kHoverMargin;
    if (hoverHasSubtitle(data_)) {
        height += QFontMetrics(hoverSubtitleFont()).height();
    }
    return {kWidth, height};
}

void HoverPosterFrame::paintEvent(QPaintEvent*) {
    const AppColorScheme& c = hoverColors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(c.surface);
    p.drawRoundedRect(QRectF(rect()), kHoverPosterRadius, kHoverPosterRadius);

    const QRectF picture(kHoverMargin, kHoverMargin, kHoverPicture, kHoverPicture);
    // The rounded clip is meant for the picture and its backdrop. Without the restore below, the
    // title and the subtitle would fall outside it and not be painted.
    p.save();
    QPainterPath clip;
    clip.addRoundedRect(picture, kHoverPictureRadius, kHoverPictureRadius);
    p.setClipPath(clip);
    p.fillRect(picture, c.surfaceContainerHighest);
    paintCachedPicture(p, picture, data_.imageUrl, PictureFit::Cover);
    p.restore();

    const int textWidth = width() - 2 * kHoverMargin;
    int y = kHoverMargin + kHoverPicture + kHoverTitleGap;
    p.setFont(hoverTitleFont());
    p.setPen(c.onSurface);
    const QFontMetrics title(hoverTitleFont());
    p.drawText(QRect(kHoverMargin, y, textWidth, title.height()), Qt::AlignLeft | Qt::AlignVCenter,
               title.elidedText(data_.title, Qt::ElideRight, textWidth));
    if (hoverHasSubtitle(data_)) {
        y += title.height();
        const QFontMetrics sub(hoverSubtitleFont());
        p.setFont(hoverSubtitleFont());
        p.setPen(c.onSurfaceVariant);
        p.drawText(QRect(kHoverMargin, y, textWidth, sub.height()), Qt::AlignLeft | Qt::AlignVCenter,
                   sub.elidedText(*data_.subtitle, Qt::ElideRight, textWidth));
    }
}

void HoverPosterFrame::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    handleEnter();
}

void HoverPosterFrame::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    handleExit();
}

// A page pushed over the poster's page, or the poster put back in its list's pool: its card goes with it.
void HoverPosterFrame::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    showTimer_->stop();
    hideTimer_->stop();
    removeOverlay();
}

void HoverPosterFrame::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void HoverPosterFrame::mouseReleaseEvent(QMouseEvent* event) {
    // The exchange stands first in the condition, so a release clears the pressed state whatever
    // the other tests say. A press that is dragged off the poster and let go there is no tap.
    const bool tapped = std::exchange(pressed_, false) && event->button() == Qt::LeftButton &&
                        rect().contains(event->position().toPoint());
    event->accept();
    if (tapped && data_.onTap) {
        const auto onTap = data_.onTap; // the action may rebind or end this poster
        onTap();
    }
}

// Runs for the poster and for its card. When the card opens under the pointer, the pointer leaves
// the poster and enters the card: the exit starts the hide wait, and this stops it before its 120
// ms are over, so the card stays.
void HoverPosterFrame::handleEnter() {
    hideTimer_->stop();
    if (card_) {
        return;
    }
    showTimer_->start(std::chrono::milliseconds(kShowDelayMs), [this] { showOverlay(); });
}

// A pointer that crosses the poster in less than 1500 ms opens nothing, because the show wait ends
// here. The hide wait starts even with no card open; removeOverlay then has nothing to do.
void HoverPosterFrame::handleExit() {
    showTimer_->stop();
    hideTimer_->start(std::chrono::milliseconds(kHideDelayMs), [this] { removeOverlay(); });
}

void HoverPosterFrame::showOverlay() {
    // The card goes on the window so that the row and the list do not clip it. A poster that is
    // itself the window has no such layer, and a hidden or empty one has no place to open from.
    QWidget* layer = window();
    if (card_ || layer == this || !isVisible() || size().isEmpty()) {
        return;
    }
    const HoverCardPlacement place =
        hoverCardPlacement(QRect(mapTo(layer, QPoint(0, 0)), size()), layer->size());
    card_ = new HoverDetailCard(this, data_, place, layer);
    // Placed once, the card would stay where it was when the window shrinks: it closes instead.
    layer->installEventFilter(this);
}

bool HoverPosterFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && card_ && watched == card_->parentWidget()) {
        removeOverlay();
    }
    return QWidget::eventFilter(watched, event);
}

void HoverPosterFrame::removeOverlay() {
    if (HoverDetailCard* card = card_) {
        // The member is cleared before the card is hidden, so a call that comes in meanwhile finds
        // no open card and does not close it twice.
        card_ = nullptr;
        if (QWidget* layer = card->parentWidget()) {
            layer->removeEventFilter(this);
        }
        card->hide();
        card->deleteLater(); // it may be handling the event that closes it
    }
}

void HoverPosterFrame::tapCard() {
    // The card is closed before the action runs, because the action may end this poster; no member
    // is touched after the call.
    removeOverlay();
    if (data_.onTap) {
        const auto onTap = data_.onTap;
        onTap();
    }
}

// Card -----------------------------------------------------------------------------------------

HoverDetailCard::HoverDetailCard(HoverPosterFrame* poster, const HoverPosterData& data,
                                 const HoverCardPlacement& place, QWidget* layer)
    : QWidget(layer)
    , poster_(poster)
    , shadow_(new HoverCardShadow(place.card, layer))
    , pictureHeight_(place.pictureHeight) {
    setObjectName(QStringLiteral("hoverDetailCard"));
    setCursor(Qt::PointingHandCursor);
    // The geometry comes before the mask and the contents, since rect() below depends on it. The
    // mask is made once, for this size.
    setGeometry(place.card);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), kHoverCardRadius, kHoverCardRadius);
    // The mask rounds the child widgets as well. The clip in paintEvent holds for the card's own
    // painting alone, and the children could reach into the corners.
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
    build(data);
    // Raised in this order, the shadow lies above the window's other children and the card above
    // the shadow.
    shadow_->show();
    shadow_->raise();
    show();
    raise();
}

HoverDetailCard::~HoverDetailCard() {
    // The shadow is the card's sibling, so it would not go with the card by itself. If the layer
    // has destroyed it already, the QPointer is null and the delete does nothing.
    delete shadow_;
}

void HoverDetailCard::build(const HoverPosterData& data) {
    auto* column = new QVBoxLayout(this);
    // The top margin keeps free the 4 px in which paintEvent draws the coloured bar.
    column->setContentsMargins(0, kHoverCardBar, 0, 0);
    column->setSpacing(0);

    auto* picture = new QvImageFromUrl(data.imageUrl, this);
    picture->setObjectName(QStringLiteral("hoverCardPicture"));
    picture->setFixedHeight(pictureHeight_);
    if (!data.kindLabel.isEmpty()) {
        makeHoverKindBadge(data, picture);
    }
    column->addWidget(picture);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("hoverCardScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(scroll);
    body->setAutoFillBackground(false);
    auto* text = new QVBoxLayout(body);
    text->setContentsMargins(16, 16, 16, 16);
    text->setSpacing(0);
    text->addWidget(hoverCardText(
        QStringLiteral("hoverCardTitle"), data.title, AppFonts::font(Typeface::barlowCondensed, 22, 700, 0.2),
        [](const AppTheme& t) { return t.colors.onSurface; }, body));
    if (hoverHasSubtitle(data)) {
        text->addSpacing(4);
        text->addWidget(hoverCardText(
            QStringLiteral("hoverCardSubtitle"), *data.subtitle,
            AppFonts::font(Typeface::nunitoSans, 13, 600), [](const AppTheme& t) { return t.colors.primary; },
            body));
    }
    if (!data.description.isEmpty()) {
        text->addSpacing(10);
        auto* description = hoverCardText(
            QStringLiteral("hoverCardDescription"), data.description,
            AppFonts::font(Typeface::nunitoSans, 13, 400),
            [](const AppTheme& t) { return t.colors.onSurfaceVariant; }, body);
        text->addWidget(description);
    }
    if (!data.details.isEmpty()) {
        text->addSpacing(14);
        auto* divider = new QWidget(body);
        divider->setObjectName(QStringLiteral("hoverCardDivider"));
        divider->setFixedHeight(1);
        divider->setAutoFillBackground(true);
        followThemeColor(divider, QPalette::Window,
                         [](const AppTheme& t) { return t.colors.outlineVariant; });
        text->addWidget(divider);
        text->addSpacing(12);
        text->addWidget(hoverCardText(
            QStringLiteral("hoverCardDetailsHeading"), QStringLiteral("DETAILS"),
            AppFonts::font(Typeface::nunitoSans, 11, 800, 0.8),
            [](const AppTheme& t) { return t.colors.primary; }, body));
        text->addSpacing(8);
        for (const auto& pair : data.details) {
            text->addWidget(makeHoverDetailLine(pair, body));
            text->addSpacing(8);
        }
    }
    // Takes the spare height, so a short text stays at the top instead of being spread over the
    // card.
    text->addStretch(1);
    // Handed over once its layout is in place, as QScrollArea asks for; the scroll area then owns
    // the body.
    scroll->setWidget(body);
    column->addWidget(scroll, 1);
}

void HoverDetailCard::paintEvent(QPaintEvent*) {
    const AppColorScheme& c = hoverColors();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), kHoverCardRadius, kHoverCardRadius);
    p.setClipPath(outline);
    p.fillRect(rect(), c.surfaceContainerHighest.isValid() ? c.surfaceContainerHighest : c.surface);
    p.fillRect(QRect(0, 0, width(), kHoverCardBar), c.primary);
    if (pressed_) {
        QColor ink = c.onSurface;
        ink.setAlphaF(0.08);
        p.fillRect(rect(), ink);
    }
}

void HoverDetailCard::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    // The poster is held by a QPointer, since a card waiting for its deferred deletion can outlast
    // it.
    if (poster_) {
        poster_->handleEnter();
    }
}

void HoverDetailCard::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    if (poster_) {
        poster_->handleExit();
    }
}

void HoverDetailCard::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
    update();
}

void HoverDetailCard::mouseReleaseEvent(QMouseEvent* event) {
    const bool tapped = std::exchange(pressed_, false) && event->button() == Qt::LeftButton &&
                        rect().contains(event->position().toPoint());
    event->accept();
    // Asked for before the tap: tapCard closes this card and schedules its deletion while this
    // handler is still running.
    update();
    if (tapped && poster_) {
        poster_->tapCard();
    }
}

// Arrow ----------------------------------------------------------------------------------------

ScrollArrow::ScrollArrow(EmGlyph chevron, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent)
    , chevron_(chevron)
    , onTap_(std::move(onTap)) {
    setFixedWidth(kWidth);
    setCursor(Qt::PointingHandCursor);
}

void ScrollArrow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 115));
    const QPixmap glyph = emGlyphPixmap(chevron_, 22, Qt::white, devicePixelRatioF());
    QRect box(QPoint(), QSize(22, 22));
    box.moveCenter(rect().center());
    p.drawPixmap(box, glyph);
}

void ScrollArrow::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) {
        onTap_();
    }
}

// Row ------------------------------------------------------------------------------------------

// The row's items as list rows without data of their own: the row's builder makes each poster's.
class HoverScrollRow::Items : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : count_; }
    QVariant data(const QModelIndex&, int) const override { return {}; }
    void setCount(int count) {
        // A full reset even when the count stays the same, because the builder may have changed
        // and every poster's data with it.
        beginResetModel();
        count_ = std::max(count, 0);
        endResetModel();
    }

private:
    int count_ = 0;
};

HoverScrollRow::HoverScrollRow(int itemCount, PosterAt posterAt, QWidget* parent, qreal height)
    : QWidget(parent)
    , items_(new Items(this))
    , list_(new RecycleListView(this))
    , left_(new ScrollArrow(
          EmGlyph::chevronLeft, [this] { scrollBy(-kScrollStep); }, this))
    , right_(new ScrollArrow(
          EmGlyph::chevronRight, [this] { scrollBy(kScrollStep); }, this)) {
    setObjectName(QStringLiteral("hoverScrollRow"));
    setFixedHeight(qRound(height));
    left_->setObjectName(QStringLiteral("hoverRowLeftArrow"));
    right_->setObjectName(QStringLiteral("hoverRowRightArrow"));
    left_->hide();
    right_->hide();

    list_->setObjectName(QStringLiteral("hoverRowList"));
    list_->setMode(RecycleListView::Mode::horizontal);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->viewport()->setAutoFillBackground(false);
    list_->setSpacing(16);
    list_->setPadding(QMargins(0, 8, 0, 8));
    list_->setAnimationDuration(0);
    RowKind poster;
    // In horizontal mode this is the item's extent along the row, hence the poster's width.
    poster.height = HoverPosterFrame::kWidth;
    poster.selectable = false;
    poster.create = [](QWidget* parent) -> QWidget* { return new HoverPosterFrame(parent); };
    // posterAt_ is looked up when a poster is bound, so setItems can swap the builder without
    // registering the kind again. The cast holds because create makes nothing but
    // HoverPosterFrame.
    poster.bind = [this](QWidget* row, const QModelIndex& index, bool) {
        static_cast<HoverPosterFrame*>(row)->setData(posterAt_ ? posterAt_(index.row()) : HoverPosterData{});
    };
    list_->setRowKind(0, std::move(poster));
    list_->setModel(items_);

    QScrollBar* bar = list_->horizontalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &HoverScrollRow::updateScrollability);
    connect(bar, &QScrollBar::rangeChanged, this, &HoverScrollRow::updateScrollability);
    scroll_.setDuration(kScrollMs);
    scroll_.setEasingCurve(QEasingCurve::OutCubic);
    connect(&scroll_, &QVariantAnimation::valueChanged, this,
            [bar](const QVariant& value) { bar->setValue(value.toInt()); });
    setItems(itemCount, std::move(posterAt));
}

HoverScrollRow::~HoverScrollRow() {
    scroll_.stop();
    // The list's bar still moves while the list goes, after this row has stopped being one.
    disconnect(list_->horizontalScrollBar(), nullptr, this, nullptr);
}

void HoverScrollRow::setItems(int itemCount, PosterAt posterAt) {
    itemCount_ = std::max(itemCount, 0);
    // Set before the count: the model reset may make the list bind posters at once, and they have
    // to come from the new builder.
    posterAt_ = std::move(posterAt);
    items_->setCount(itemCount_);
    updateScrollability();
}

int HoverScrollRow::scrollOffset() const {
    return list_->horizontalScrollBar()->value();
}

int HoverScrollRow::maxScrollOffset() const {
    return list_->horizontalScrollBar()->maximum();
}

void HoverScrollRow::scrollBy(int d) {
    QScrollBar* bar = list_->horizontalScrollBar();
    // Counts from where the bar stands, not from the target of a running animation: tapped at 100
    // on the way to 320, the next target is 420. Near the end the clamp shortens the step: 700 of
    // at most 864 goes to 864.
    const int from = bar->value();
    const int to = std::clamp(from + d, 0, bar->maximum());
    scroll_.stop();
    if (to == from) {
        return;
    }
    scroll_.setStartValue(from);
    scroll_.setEndValue(to);
    scroll_.start();
}

void HoverScrollRow::updateScrollability() {
    const QScrollBar* bar = list_->horizontalScrollBar();
    // Allows one pixel of slack at either end. In a range of 0 to 500, 1 still counts as the left
    // end and 499 as the right. When everything fits, the range is 0 to 0 and no arrow is due.
    const bool left = bar->value() > bar->minimum() + 1;
    const bool right = bar->value() < bar->maximum() - 1;
    if (left == canScrollLeft_ && right == canScrollRight_) {
        return;
    }
    canScrollLeft_ = left;
    canScrollRight_ = right;
    updateArrows();
}

void HoverScrollRow::updateArrows() {
    left_->setVisible(hovering_ && canScrollLeft_);
    right_->setVisible(hovering_ && canScrollRight_);
    left_->raise();
    right_->raise();
}

void HoverScrollRow::enterEvent(QEnterEvent* event) {
    QWidget::enterEvent(event);
    hovering_ = true;
    updateArrows();
}

void HoverScrollRow::leaveEvent(QEvent* event) {
    QWidget::leaveEvent(event);
    // Moving onto an arrow does not leave the row, as the arrows are its children. An open detail
    // card belongs to the window, so the pointer passing onto it does, and the arrows hide.
    hovering_ = false;
    updateArrows();
}

void HoverScrollRow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // There is no layout: the arrows lie over the ends of the list, so showing or hiding them does
    // not shift the posters.
    list_->setGeometry(rect());
    left_->setGeometry(0, 0, ScrollArrow::kWidth, height());
    right_->setGeometry(width() - ScrollArrow::kWidth, 0, ScrollArrow::kWidth, height());
}

} // namespace qv
