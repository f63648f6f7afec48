/*
 * Shows one procedure block by first laying it out as a list of drawing items and then painting
 * that list. scene() picks a build function by the block's type; the function appends texts,
 * icons, boxes and rules to a SceneBuilder and sets the total height. heightForWidth(),
 * paintEvent() and the double-click test all start from scene(), so measuring, drawing and hit
 * testing agree. Items are painted in the order they were appended, so a box must come before what
 * stands on it. A change of block, preview mode or theme goes through contentChanged().
 */
#include "features/equipment_maintenance/widgets/pm_section_render.h"

#include "features/equipment_maintenance/widgets/pm_image_viewer_popup.h"
#include "features/equipment_maintenance/widgets/pm_section_content.h"
#include "widgets/navigation/root_window.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/current_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace qv {

namespace {

using Item = PmSectionScene::Item;
using Kind = PmSectionScene::Kind;

// kPad is the space inside a box's edges and kGap the space between its icon, text column and
// reading box; callouts and reading rows share both.
constexpr qreal kPad = 12;
constexpr qreal kGap = 10;
constexpr qreal kReadingWidth = 64;
constexpr qreal kReadingHeight = 30;

QFont bodyFont(qreal size, int weight = 400, bool italic = false) {
    QFont font = AppFonts::font(Typeface::nunitoSans, size, weight);
    font.setItalic(italic);
    return font;
}

QColor withAlpha(QColor color, int alpha) {
    color.setAlpha(alpha);
    return color;
}

// Lays the text out in lines of the width; line breaks of the text start new lines.
qreal layoutLines(QTextLayout& layout, qreal width, qreal lineHeight) {
    // The cache keeps the shaped text in the layout, so a draw() after this call need not shape it
    // again.
    layout.setCacheEnabled(true);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // A narrow widget can leave zero or less for the text, so a line gets at least 1.
        line.setLineWidth(qMax<qreal>(1, width));
        const qreal pitch = lineHeight > 0 ? lineHeight : line.height();
        line.setPosition(QPointF(0, y + (pitch - line.height()) / 2));
        y += pitch;
    }
    layout.endLayout();
    return y;
}

// QTextLayout treats its text as one paragraph and does not break at a newline; the line separator
// character forces the break.
QString forLayout(QString text) {
    return text.replace(u'\n', QChar::LineSeparator);
}

// Measures with the same two helpers paintText() uses, so a text takes up exactly the height
// reserved for it.
qreal wrappedHeight(const QString& text, const QFont& font, qreal width, qreal lineHeight) {
    QTextLayout layout(forLayout(text), font);
    return layoutLines(layout, width, lineHeight);
}

// Collects the items of one scene while a build function runs; scene() then moves the result out.
// The colours are held by reference and must outlive the builder.
class SceneBuilder {
public:
    SceneBuilder(qreal width, const AppColorScheme& colors)
        : width_(width)
        , c_(colors) {}

    PmSectionScene scene;
    const AppColorScheme& c() const { return c_; }
    qreal width() const { return width_; }

    // A wrapped text at (x, y) within the width; returns its height.
    qreal text(const QString& text, QFont font, QColor color, qreal x, qreal y, qreal width, qreal lineFactor = 0) {
        // Pitch and height are worked out before the font is moved into the item. A factor of 1.4
        // on a 13 pixel font gives a pitch of 18.2; factor 0 leaves the font's natural line
        // height.
        const qreal pitch = lineFactor > 0 ? font.pixelSize() * lineFactor : 0;
        const qreal h = wrappedHeight(text, font, width, pitch);
        Item item;
        item.kind = Kind::Text;
        item.rect = QRectF(x, y, width, h);
        item.text = text;
        item.font = std::move(font);
        item.color = color;
        item.lineHeight = pitch;
        scene.items.append(item);
        return h;
    }
    void icon(PmIcon icon, qreal size, QColor color, qreal x, qreal y) {
        Item item;
        item.kind = Kind::Icon;
        item.rect = QRectF(x, y, size, size);
        item.icon = icon;
        item.color = color;
        scene.items.append(item);
    }
    // The reference points into the item list and holds only until the next append. A caller that
    // must change the box later keeps its index instead.
    Item& box(QRectF rect, QColor fill, qreal radius) {
        Item item;
        item.kind = Kind::Box;
        item.rect = rect;
        item.color = fill;
        item.radius = radius;
        scene.items.append(item);
        return scene.items.last();
    }
    void rule(qreal x, qreal y, qreal width) {
        Item item;
        item.kind = Kind::Rule;
        item.rect = QRectF(x, y, width, 1);
        item.color = c_.outlineVariant;
        scene.items.append(item);
    }
    // A one-line text centred in the box, cut with an ellipsis.
    void centred(const QString& text, QFont font, QColor color, QRectF rect) {
        Item item;
        item.kind = Kind::Text;
        item.rect = rect;
        item.text = text;
        item.font = std::move(font);
        item.color = color;
        item.oneLine = true;
        scene.items.append(item);
    }

private:
    qreal width_;
    const AppColorScheme& c_;
};

// Draws a plain rule, or a label between two rules. At width 300 a label 60 wide leaves (300 - 60
// - 16) / 2 = 112 for each rule: the left one runs from 0 to 112, the text from 120 to 180 and the
// right one from 188 to 300.
void buildDivider(SceneBuilder& b, const QString& content) {
    constexpr qreal kHeight = 16;
    const QString label = content.trimmed();
    if (label.isEmpty()) {
        b.rule(0, kHeight / 2, b.width());
        b.scene.height = kHeight;
        return;
    }
    const QFont font = bodyFont(11);
    // The extra 1 keeps rounding from wrapping a label that just fits. The cap of width - 48
    // leaves each rule at least 16 long beside its gap of 8; a longer label wraps and raises the
    // height above 16.
    const qreal labelWidth = qMin(QFontMetricsF(font).horizontalAdvance(label) + 1, qMax<qreal>(1, b.width() - 48));
    const qreal h = qMax(kHeight, wrappedHeight(label, font, labelWidth, 0));
    const qreal side = (b.width() - labelWidth - 16) / 2;
    b.rule(0, h / 2, side);
    b.text(label, font, b.c().onSurfaceVariant, side + 8, (h - wrappedHeight(label, font, labelWidth, 0)) / 2, labelWidth);
    b.rule(side + labelWidth + 16, h / 2, b.width() - side - labelWidth - 16);
    b.scene.height = h;
}

// Stacks one row per task, each at least as high as its 18 pixel box, with 6 between rows. Tasks
// 16 and 34 high start at 0 and 24 and end at 58. Content that is not an array of texts gives no
// rows and height 0.
void buildChecklist(SceneBuilder& b, const QString& content) {
    const QStringList items = pm_content::textArray(content).value_or(QStringList());
    qreal y = 0;
    for (const QString& task : items) {
        if (y > 0) {
            y += 6;
        }
        b.icon(PmIcon::CheckBoxBlank, 18, b.c().onSurfaceVariant, 0, y);
        const qreal h = b.text(task, bodyFont(13), b.c().onSurface, 26, y, b.width() - 26);
        y += qMax<qreal>(18, h);
    }
    b.scene.height = y;
}

// A blank message shows nothing in the normal view, but in a preview it is replaced by the hint in
// faded italics. Only the preview trims a message that is shown.
void buildCallout(SceneBuilder& b, const QString& content, bool preview) {
    const pm_content::Callout callout = pm_content::callout(content);
    const PmCalloutLook look = pmCalloutLook(callout.level, b.c());
    QString text = preview ? callout.text.trimmed() : callout.text;
    QFont font = bodyFont(13);
    QColor color = look.text;
    if (text.trimmed().isEmpty()) {
        if (!preview) {
            return;
        }
        text = PmSectionRender::kCalloutHint;
        font.setItalic(true);
        color = withAlpha(look.text, 100);
    }
    const qreal left = 3 + kPad;
    const qreal textX = left + 18 + kGap;
    Item& box = b.box({}, look.background, 8);
    box.accent = look.accent;
    // The box must be appended first to lie underneath, yet its height depends on the text. The
    // appends below may move the list's storage, so the rectangle is filled in through this index
    // and not through the reference.
    const int boxIndex = int(b.scene.items.size()) - 1;
    b.icon(look.icon, 18, look.accent, left, kPad);
    // The text starts at 3 + 12 + 18 + 10 = 43, past the accent strip, padding, icon and gap; at
    // width 300 it is 245 wide.
    const qreal h = b.text(text, font, color, textX, kPad, b.width() - textX - kPad, 1.4);
    b.scene.height = kPad + qMax<qreal>(18, h) + kPad;
    b.scene.items[boxIndex].rect = QRectF(0, 0, b.width(), b.scene.height);
}

// The box of a measurement or a number field: the icon, the column of lines (text, font, colour)
// and the reading box.
struct ReadingRow {
    PmIcon icon;
    QList<std::tuple<QString, QFont, QColor>> lines;
    QString reading;
    bool faintReading = false;
};

// Lays out icon, text column and reading box side by side, the text deciding the height. The frame
// is appended empty so that it is painted first, and gets its rectangle at the end through
// boxIndex.
void buildReadingRow(SceneBuilder& b, const ReadingRow& row) {
    const int boxIndex = int(b.scene.items.size());
    Item& frame = b.box({}, b.c().surfaceContainerHighest, 8);
    frame.border = b.c().outlineVariant;
    frame.borderWidth = 0.8;
    const qreal columnX = kPad + 16 + kGap;
    // At width 300 the column starts at 38 and is 300 - 38 - 10 - 64 - 12 = 176 wide, ending 10
    // before the reading box at 224.
    const qreal columnWidth = qMax<qreal>(1, b.width() - columnX - kGap - kReadingWidth - kPad);
    qreal y = kPad;
    for (const auto& [text, font, color] : row.lines) {
        if (y > kPad) {
            y += 2;
        }
        y += b.text(text, font, color, columnX, y, columnWidth);
    }
    const qreal height = qMax(y, kPad + kReadingHeight) + kPad;
    b.icon(row.icon, 16, b.c().onSurfaceVariant, kPad, (height - 16) / 2);
    // The reading box stands where a technician records a reading.
    const QRectF reading(b.width() - kPad - kReadingWidth, (height - kReadingHeight) / 2, kReadingWidth,
                         kReadingHeight);
    // The border has to be set before centred() appends the next item, which ends the life of this
    // reference.
    Item& readingBox = b.box(reading, b.c().surface, 4);
    readingBox.border = b.c().outline;
    readingBox.borderWidth = 1;
    b.centred(row.reading, bodyFont(11, 400, row.faintReading),
              row.faintReading ? withAlpha(b.c().onSurfaceVariant, 120) : b.c().onSurfaceVariant,
              reading.adjusted(4, 0, -4, 0));
    b.scene.items[boxIndex].rect = QRectF(0, 0, b.width(), height);
    b.scene.height = height;
}

// The four texts of a measurement or number field, each trimmed; empty when not a text.
QStringList readFields(const QString& content, std::initializer_list<std::string_view> keys) {
    // The result has one entry per key in the order of the keys, even when the content is no JSON
    // object, so the callers may index it by position.
    const std::optional<ordered_json> obj = pm_content::object(content);
    QStringList fields;
    for (const std::string_view key : keys) {
        fields.append(obj ? pm_content::text(*obj, key).trimmed() : QString());
    }
    return fields;
}

// An expected value of 25 with unit Nm reads "Expected: 25 Nm"; a unit alone reads "Expected: —
// Nm". A preview with neither label nor expected value stays empty, even if a unit or note is
// filled in.
void buildMeasurement(SceneBuilder& b, const QString& content, bool preview) {
    const QStringList f = readFields(content, {"label", "expected", "unit", "note"});
    const QString &label = f[0], &expected = f[1], &unit = f[2], &note = f[3];
    if (preview && label.isEmpty() && expected.isEmpty()) {
        return;
    }
    ReadingRow row{PmIcon::Ruler, {}, unit.isEmpty() ? QStringLiteral("—") : unit};
    row.lines.append({label.isEmpty() ? QStringLiteral("Measurement") : label, bodyFont(13, 600), b.c().onSurface});
    if (!expected.isEmpty() || !unit.isEmpty()) {
        QString line = QStringLiteral("Expected: ") + (expected.isEmpty() ? QStringLiteral("—") : expected);
        if (!unit.isEmpty()) {
            line += u' ' + unit;
        }
        row.lines.append({line, bodyFont(12), b.c().onSurfaceVariant});
    }
    if (!note.isEmpty()) {
        row.lines.append({note, bodyFont(11, 400, true), b.c().onSurfaceVariant});
    }
    buildReadingRow(b, row);
}

// Either limit is enough for a range line: a minimum of 5 in bar without a maximum reads
// "Acceptable range: 5 – ? bar". A preview with only a unit stays empty.
void buildNumberField(SceneBuilder& b, const QString& content, bool preview) {
    const QStringList f = readFields(content, {"label", "unit", "min", "max"});
    const QString &label = f[0], &unit = f[1], &min = f[2], &max = f[3];
    const bool hasRange = !min.isEmpty() || !max.isEmpty();
    if (preview && label.isEmpty() && !hasRange) {
        return;
    }
    ReadingRow row{PmIcon::NumberedList, {}, unit.isEmpty() ? QStringLiteral("value") : unit};
    // The placeholder "value" is faded and italic in a preview only; the normal view shows it like
    // a unit.
    row.faintReading = preview && unit.isEmpty();
    row.lines.append({label.isEmpty() ? QStringLiteral("Reading") : label, bodyFont(13, 600), b.c().onSurface});
    if (hasRange) {
        QString range = (min.isEmpty() ? QStringLiteral("?") : min) + QStringLiteral(" – ") +
                        (max.isEmpty() ? QStringLiteral("?") : max);
        if (!unit.isEmpty()) {
            range += u' ' + unit;
        }
        row.lines.append({QStringLiteral("Acceptable range: ") + range, bodyFont(12), b.c().onSurfaceVariant});
    }
    buildReadingRow(b, row);
}

void buildImage(SceneBuilder& b, const EmPMSectionModel& section, const PmSectionPicture& picture) {
    qreal y = 0;
    switch (picture.state()) {
    case PmSectionPicture::State::None:
        // Without a picture the description is not shown either, while a broken picture keeps it.
        return;
    case PmSectionPicture::State::Broken:
        b.box(QRectF(0, 0, b.width(), PmSectionRender::kBrokenHeight), b.c().surfaceContainerHighest, 8);
        b.icon(PmIcon::BrokenImage, 40, b.c().onSurfaceVariant, (b.width() - 40) / 2,
               (PmSectionRender::kBrokenHeight - 40) / 2);
        y = PmSectionRender::kBrokenHeight;
        break;
    case PmSectionPicture::State::Picture: {
        const QSize size = picture.picture().size();
        // The height follows the picture's proportions at full width: 400 x 200 at width 300 gives
        // 150. Above kMaxPictureHeight it is cut off, and paintEvent() then crops the picture.
        const qreal h =
            qMin<qreal>(PmSectionRender::kMaxPictureHeight, b.width() * size.height() / qMax(1, size.width()));
        b.scene.picture = QRectF(0, 0, b.width(), h);
        const QFont font = bodyFont(10);
        const qreal textWidth = QFontMetricsF(font).horizontalAdvance(PmSectionRender::kZoomHint) + 1;
        // The badge sits 8 from the right and bottom edges. Its width adds padding 6, icon 12, gap
        // 4, the text and padding 6, which is why the text starts at 22 inside it.
        const QRectF badge(b.width() - 8 - (6 + 12 + 4 + textWidth + 6), h - 8 - 20, 6 + 12 + 4 + textWidth + 6, 20);
        b.box(badge, QColor(0, 0, 0, 138), 4);
        b.icon(PmIcon::ZoomIn, 12, Qt::white, badge.x() + 6, badge.y() + 4);
        b.centred(PmSectionRender::kZoomHint, font, Qt::white,
                  QRectF(badge.x() + 22, badge.y(), textWidth, badge.height()));
        y = h;
        break;
    }
    }
    const QString description = section.imageDescription.value_or(QString());
    if (!description.trimmed().isEmpty()) {
        y += 6;
        y += b.text(description, bodyFont(12, 400, true), b.c().onSurfaceVariant, 0, y, b.width());
    }
    b.scene.height = y;
}

void paintText(QPainter& painter, const Item& item) {
    painter.setFont(item.font);
    painter.setPen(item.color);
    if (item.oneLine) {
        const QString shown = QFontMetricsF(item.font).elidedText(item.text, Qt::ElideRight, item.rect.width());
        painter.drawText(item.rect, Qt::AlignCenter | Qt::TextSingleLine, shown);
        return;
    }
    // Wraps again with the width and pitch stored in the item, the same values its height was
    // measured with.
    QTextLayout layout(forLayout(item.text), item.font);
    layoutLines(layout, item.rect.width(), item.lineHeight);
    layout.draw(&painter, item.rect.topLeft());
}

void paintBox(QPainter& painter, const Item& item) {
    QPainterPath shape;
    shape.addRoundedRect(item.rect, item.radius, item.radius);
    painter.fillPath(shape, item.color);
    if (item.accent.isValid()) {
        painter.save();
        // The accent strip is a plain rectangle 3 wide; the clip rounds its corners to match the
        // box.
        painter.setClipPath(shape);
        painter.fillRect(QRectF(item.rect.topLeft(), QSizeF(3, item.rect.height())), item.accent);
        painter.restore();
    }
    if (item.border.isValid() && item.borderWidth > 0) {
        // A pen draws half its width on either side of the path, so the outline moves in by that
        // half, 0.4 for a border of 0.8, and stays inside the rectangle.
        const qreal inset = item.borderWidth / 2;
        painter.setPen(QPen(item.border, item.borderWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(item.rect.adjusted(inset, inset, -inset, -inset), item.radius, item.radius);
    }
}

} // namespace

QStringList PmSectionScene::texts() const {
    QStringList texts;
    for (const Item& item : items) {
        if (item.kind == Kind::Text) {
            texts.append(item.text);
        }
    }
    return texts;
}

// Matches the whole text exactly and returns the first hit. The pointer goes into this scene's
// items, so the scene must be kept alive and unchanged while it is used.
const PmSectionScene::Item* PmSectionScene::find(const QString& text) const {
    for (const Item& item : items) {
        if (item.kind == Kind::Text && item.text == text) {
            return &item;
        }
    }
    return nullptr;
}

const PmSectionScene::Item* PmSectionScene::firstOf(Kind kind) const {
    for (const Item& item : items) {
        if (item.kind == kind) {
            return &item;
        }
    }
    return nullptr;
}

PmSectionRender::PmSectionRender(EmPMSectionModel section, QWidget* parent)
    : QWidget(parent)
    , section_(std::move(section)) {
    setObjectName(QStringLiteral("pmSectionRender"));
    // The height comes from the width the layout gives. A fixed height would hold the layouts around
    // to the size hint as their minimum, worked out at whatever width the block had before.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    picture_.setData(section_.type == u"image" ? section_.imageData : std::nullopt);
    followTheme(this, [this] { contentChanged(); });
}

PmSectionRender::~PmSectionRender() = default;

// An equal block returns early and costs no layout. When only the description changed, setData()
// sees the same data and keeps the decoded picture.
void PmSectionRender::setSection(EmPMSectionModel section) {
    if (section == section_) {
        return;
    }
    section_ = std::move(section);
    picture_.setData(section_.type == u"image" ? section_.imageData : std::nullopt);
    contentChanged();
}

void PmSectionRender::setPreview(bool preview) {
    preview_ = preview;
    contentChanged();
}

// Builds the scene afresh on every call from the block, the preview flag and the current theme. A
// type not named here adds no items.
PmSectionScene PmSectionRender::scene(qreal width) const {
    SceneBuilder b(width, CurrentTheme::instance().theme().colors);
    const QString& type = section_.type;
    if (type == u"header") {
        b.scene.height =
            b.text(section_.content, AppFonts::font(Typeface::barlowCondensed, 18, 700), b.c().onSurface, 0, 0, width);
    } else if (type == u"text") {
        b.scene.height = b.text(section_.content, bodyFont(13), b.c().onSurface, 0, 0, width, 1.4);
    } else if (type == u"divider") {
        buildDivider(b, section_.content);
    } else if (type == u"checklist") {
        buildChecklist(b, section_.content);
    } else if (type == u"callout") {
        buildCallout(b, section_.content, preview_);
    } else if (type == u"measurement") {
        buildMeasurement(b, section_.content, preview_);
    } else if (type == u"number_input") {
        buildNumberField(b, section_.content, preview_);
    } else if (type == u"image") {
        buildImage(b, section_, picture_);
    }
    // A member of a local object is not moved by a plain return; without std::move the item list
    // would be copied.
    return std::move(b.scene);
}

int PmSectionRender::heightForWidth(int width) const {
    // Layouts ask again and again for the same widths; the answer changes only with the block.
    if (width != heightFor_.width) {
        // Rounded up, so that a scene 60.4 high gets 61 pixels and its last row is not cut. Only
        // one width is remembered; asking for another replaces it.
        heightFor_ = {width, qCeil(scene(width).height)};
    }
    return heightFor_.height;
}

void PmSectionRender::contentChanged() {
    // The remembered height must go before updateGeometry(), or a layout asking again at the same
    // width would get the old block's height.
    heightFor_ = {};
    updateGeometry();
    update();
}

QSize PmSectionRender::sizeHint() const {
    // Not at the present width: layouts keep hints until told they changed, and a resize does not.
    return {kHintWidth, heightForWidth(kHintWidth)};
}

QSize PmSectionRender::minimumSizeHint() const {
    return {0, 0};
}

void PmSectionRender::paintEvent(QPaintEvent*) {
    const PmSectionScene drawn = scene(width());
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!drawn.picture.isEmpty()) {
        QPainterPath clip;
        clip.addRoundedRect(drawn.picture, 8, 8);
        painter.save();
        painter.setClipPath(clip);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        const QImage& image = picture_.picture();
        // Scales the picture to cover the rectangle and centres it: 1000 x 1000 in 400 x 300
        // becomes 400 x 400, and the clip cuts 50 off the top and bottom.
        const QSizeF covered = QSizeF(image.size()).scaled(drawn.picture.size(), Qt::KeepAspectRatioByExpanding);
        QRectF target(QPointF(), covered);
        target.moveCenter(drawn.picture.center());
        painter.drawImage(target, image);
        // Lifts the clip, so the items, among them a description below the picture, are not cut to
        // the picture's outline.
        painter.restore();
    }
    for (const Item& item : drawn.items) {
        switch (item.kind) {
        case Kind::Text:
            paintText(painter, item);
            break;
        case Kind::Icon:
            painter.drawImage(item.rect, pmIcon(item.icon, int(item.rect.width()), item.color, devicePixelRatioF()));
            break;
        case Kind::Box:
            paintBox(painter, item);
            break;
        case Kind::Rule:
            painter.fillRect(item.rect, item.color);
            break;
        }
    }
}

void PmSectionRender::mouseDoubleClickEvent(QMouseEvent* event) {
    // The rectangle is empty unless the block shows a decoded picture, so a double click on other
    // blocks goes on to QWidget.
    if (event->button() == Qt::LeftButton && scene(width()).picture.contains(event->position())) {
        openViewer();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

// A popup that has finished counts as none even while its object still exists, so a new one can be
// opened.
PmImageViewerPopup* PmSectionRender::viewer() const {
    return viewer_ && !viewer_->isFinished() ? viewer_.data() : nullptr;
}

void PmSectionRender::openViewer() {
    // Allows one viewer at a time and none for a missing or broken picture.
    if (viewer() || picture_.state() != PmSectionPicture::State::Picture) {
        return;
    }
    RootWindow* root = RootWindow::of(this);
    // Outside a RootWindow the plain top-level window hosts the popup, which then gets no
    // navigator.
    QWidget* host = root ? static_cast<QWidget*>(root) : window();
    viewer_ = new PmImageViewerPopup(picture_.picture(), section_.imageDescription.value_or(QString()), host,
                                     root ? &root->navigator() : nullptr);
}

} // namespace qv
