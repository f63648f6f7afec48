/*
 * Shows one equipment record as a list tile, a grid tile or a table row, all built from the same
 * thumbnail and one-line label. The constructors create the child widgets once, and bind() then
 * overwrites their texts and picture address, so a widget can be handed another record at any
 * time. Binding stores only the address of a picture; painting asks the cache for it, and the
 * cache's settled signal brings the repaint once that address is done. Label colours are read from
 * the theme at construction, whereas the paint handlers read it at each paint.
 */
#include "features/equipment_maintenance/widgets/em_equipment_rows.h"

#include "features/equipment_maintenance/widgets/em_glyphs.h"
#include "widgets/elements/elided_label.h"
#include "widgets/images/picture_cache.h"
#include "widgets/images/picture_painting.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/color_hsl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace qv {

namespace {

// An absent address becomes an empty string, so binding a record without a picture also clears the
// address left by the previous record.
QString rowThumbUrl(const EmEquipmentModel& e) { return e.imageThumbURL.value_or(QString()); }

} // namespace

// The colour goes into the label's own palette under WindowText. EmEquipmentTableRow::bind changes
// the same role later, so the two must stay in step.
ElidedLabel* emRowLabel(int size, int weight, const QColor& color, QWidget* parent) {
    auto* label = new ElidedLabel(parent);
    label->setFont(AppFonts::font(Typeface::nunitoSans, size, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    return label;
}

EmThumbnail::EmThumbnail(int radius, QWidget* parent)
    : QWidget(parent)
    , radius_(radius) {
    setObjectName(QStringLiteral("emThumbnail"));
    // The cache is shared, so each thumbnail hears of every settled address and repaints just for
    // its own. The comparison reads url_ at that moment, so an address that settles after the row
    // was bound to another record is ignored. With this as context, the connection ends with the
    // widget.
    connect(&PictureCache::instance(), &PictureCache::settled, this, [this](const QString& url) {
        if (url == url_) {
            update();
        }
    });
}

void EmThumbnail::setUrl(const QString& url) {
    // Binding the same address again costs no repaint.
    if (url != url_) {
        url_ = url;
        update();
    }
}

void EmThumbnail::paintEvent(QPaintEvent*) {
    const AppColorScheme& c = AppTheme::current().colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), radius_, radius_);
    // The faint fill goes down before the picture, so it shows wherever the picture leaves the
    // area uncovered. The same path then becomes the clip, which gives both the same rounded
    // corners.
    p.fillPath(clip, mix(c.surface, c.onSurface, 0.05));
    p.setClipPath(clip);
    paintCachedPicture(p, QRectF(rect()), url_, PictureFit::Cover);
}

// The separator is written even if a name is empty: "Hall A" without a room gives "Hall A  ·  ".
QString emLocationRoomText(const EmEquipmentModel& e) { return e.locationName + QStringLiteral("  ·  ") + e.roomName; }

EmEquipmentListTile::EmEquipmentListTile(QWidget* parent)
    : QFrame(parent)
    , thumb_(new EmThumbnail(8, this))
    , name_(emRowLabel(14, 700, AppTheme::current().colors.onSurface, this))
    , place_(emRowLabel(12, 400, AppTheme::current().colors.onSurfaceVariant, this))
    , fade_(this) {
    setObjectName(QStringLiteral("emEquipmentListTile"));
    setCursor(Qt::PointingHandCursor);
    thumb_->setFixedSize(48, 48);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    // Equal stretches above and below keep the two lines centred in the height of the tile.
    text->addStretch(1);
    text->addWidget(name_);
    text->addWidget(place_);
    text->addStretch(1);
    auto* chevron = new QLabel(this);
    chevron->setPixmap(emGlyphPixmap(EmGlyph::chevronRight, 18, AppTheme::current().colors.onSurfaceVariant,
                                     devicePixelRatioF()));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 10, 10, 10);
    row->setSpacing(12);
    row->addWidget(thumb_);
    // The texts take all the spare width, which pins the chevron to the right edge.
    row->addLayout(text, 1);
    row->addWidget(chevron);
}

void EmEquipmentListTile::bind(const EmEquipmentModel& e, bool selected) {
    thumb_->setUrl(rowThumbUrl(e));
    name_->setText(e.name);
    place_->setText(emLocationRoomText(e));
    fade_.bind(e.id, selected);
    // The labels look after their own repaint; this one is for the card behind them, which the
    // tile paints itself.
    update();
}

QString EmEquipmentListTile::nameText() const { return name_->text(); }
QString EmEquipmentListTile::placeText() const { return place_->text(); }

void EmEquipmentListTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    fade_.paintCard(p, rect());
}

EmEquipmentGridTile::EmEquipmentGridTile(QWidget* parent)
    : QFrame(parent)
    , picture_(new EmThumbnail(10, this))
    , name_(emRowLabel(14, 700, AppTheme::current().colors.onSurface, this))
    , location_(emRowLabel(12, 400, AppTheme::current().colors.onSurfaceVariant, this))
    , room_(emRowLabel(12, 400, AppTheme::current().colors.onSurfaceVariant, this)) {
    setObjectName(QStringLiteral("emEquipmentGridTile"));
    setCursor(Qt::PointingHandCursor);
    room_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(AppTheme::current().colors.outlineVariant.name()));
    auto* places = new QHBoxLayout;
    places->setSpacing(8);
    // Equal shares give location and room half the width each, however long either name is.
    places->addWidget(location_, 1);
    places->addWidget(room_, 1);
    auto* column = new QVBoxLayout(this);
    // One pixel at the left, top and right keeps the picture off the border. Children are painted
    // over their parent, so without it the picture would cover the outline from paintEvent.
    column->setContentsMargins(1, 1, 1, 10);
    column->setSpacing(6);
    // The picture alone has a stretch here, so it takes the height that the divider and the texts
    // leave over.
    column->addWidget(picture_, 1);
    column->addWidget(divider);
    auto* text = new QVBoxLayout;
    text->setContentsMargins(10, 0, 10, 0);
    text->setSpacing(2);
    text->addWidget(name_);
    text->addLayout(places);
    column->addLayout(text);
}

void EmEquipmentGridTile::bind(const EmEquipmentModel& e) {
    picture_->setUrl(rowThumbUrl(e));
    name_->setText(e.name);
    location_->setText(e.locationName);
    room_->setText(e.roomName);
}

QString EmEquipmentGridTile::nameText() const { return name_->text(); }
QString EmEquipmentGridTile::locationText() const { return location_->text(); }
QString EmEquipmentGridTile::roomText() const { return room_->text(); }

void EmEquipmentGridTile::paintEvent(QPaintEvent*) {
    const AppColorScheme& c = AppTheme::current().colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.outlineVariant, 1));
    p.setBrush(c.surface);
    // A 1 px pen is centred on its path, so the half-pixel inset keeps the outline whole: on a
    // tile 100 px wide it runs from 0.5 to 99.5 and covers the outermost pixel on each side.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

QList<TableColumn> emEquipmentTableColumns() {
    // The order must match the cells passed to setCells() in EmEquipmentTableRow. The 36 of the
    // picture column is the 8 px left margin plus the 28 px thumbnail of that row.
    return {{QString(), 36, 0},
            {QStringLiteral("Name"), 0, 3},
            {QStringLiteral("Brand / Model"), 0, 2},
            {QStringLiteral("Location · Room"), 0, 2},
            {QStringLiteral("Serial"), 0, 2}};
}

// The cell widgets start without a parent. The thumbnail, brand and model get theirs from the
// layouts of their cells, and the cells themselves are handed over through setCells().
EmEquipmentTableRow::EmEquipmentTableRow(QWidget* parent)
    : TableRow(parent)
    , thumb_(new EmThumbnail(4))
    , name_(emRowLabel(13, 700, AppTheme::current().colors.onSurface, nullptr))
    , brand_(emRowLabel(13, 400, AppTheme::current().colors.onSurface, nullptr))
    , model_(emRowLabel(12, 400, AppTheme::current().colors.onSurfaceVariant, nullptr))
    , place_(emRowLabel(13, 400, AppTheme::current().colors.onSurface, nullptr))
    , serial_(emRowLabel(13, 400, AppTheme::current().colors.onSurface, nullptr)) {
    setObjectName(QStringLiteral("emEquipmentTableRow"));
    setCursor(Qt::PointingHandCursor);
    auto* thumbCell = new QWidget;
    auto* thumbLayout = new QHBoxLayout(thumbCell);
    thumbLayout->setContentsMargins(8, 0, 0, 0);
    thumb_->setFixedSize(28, 28);
    thumbLayout->addWidget(thumb_, 0, Qt::AlignVCenter);
    auto* brandCell = new QWidget;
    auto* brandLayout = new QVBoxLayout(brandCell);
    brandLayout->setContentsMargins(0, 0, 0, 0);
    brandLayout->setSpacing(0);
    brandLayout->addStretch(1);
    brandLayout->addWidget(brand_);
    brandLayout->addWidget(model_);
    brandLayout->addStretch(1);
    setCells({thumbCell, name_, brandCell, place_, serial_});
}

void EmEquipmentTableRow::bind(const EmEquipmentModel& e) {
    thumb_->setUrl(rowThumbUrl(e));
    name_->setText(e.name);
    brand_->setText(e.brand);
    // An empty line is hidden rather than left blank, so the stretches around the pair centre the
    // one that remains. Both branches are set on every bind, since the previous record may have
    // hidden it.
    brand_->setVisible(!e.brand.isEmpty());
    model_->setText(e.model);
    model_->setVisible(!e.model.isEmpty());
    place_->setText(emLocationRoomText(e));
    serialPlaceholder_ = e.serial.isEmpty();
    serial_->setText(serialPlaceholder_ ? QStringLiteral("—") : e.serial);
    // Font and colour are written for both cases. Setting them for the placeholder alone would
    // leave a reused row italic and grey under a real serial.
    QFont font = serial_->font();
    font.setItalic(serialPlaceholder_);
    serial_->setFont(font);
    QPalette palette = serial_->palette();
    const AppColorScheme& c = AppTheme::current().colors;
    palette.setColor(QPalette::WindowText, serialPlaceholder_ ? c.onSurfaceVariant : c.onSurface);
    serial_->setPalette(palette);
}

// A thin line under every row.
void EmEquipmentTableRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(AppTheme::current().colors.outlineVariant, 1));
    // The last pixel row inside the widget is height() - 1, so y is 51 in a row 52 px high.
    p.drawLine(0, height() - 1, width(), height() - 1);
}

QString EmEquipmentTableRow::nameText() const { return name_->text(); }
// isHidden() tells whether the label itself was hidden by bind(). isVisible() would also be false
// while the row or its window is not on screen yet.
QString EmEquipmentTableRow::brandText() const { return brand_->isHidden() ? QString() : brand_->text(); }
QString EmEquipmentTableRow::modelText() const { return model_->isHidden() ? QString() : model_->text(); }
QString EmEquipmentTableRow::placeText() const { return place_->text(); }
QString EmEquipmentTableRow::serialText() const { return serial_->text(); }

} // namespace qv
