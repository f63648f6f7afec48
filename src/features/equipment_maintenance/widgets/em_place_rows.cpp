/*
 * Draws locations and rooms as list tiles, grid cards and table rows. The widgets build their
 * labels, thumbnails and layouts once in the constructor, and bind() then only replaces texts,
 * pictures and visibility, so one widget can show record after record. The table rows for
 * locations and rooms fix the cell looks in their constructors and turn a model into a list of
 * texts for the shared row. Frames, tints and lines are painted in paintEvent() with the current
 * theme's colours.
 */
#include "features/equipment_maintenance/widgets/em_place_rows.h"

#include "features/equipment_maintenance/widgets/em_equipment_rows.h"
#include "widgets/elements/elided_label.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/color_hsl.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qv {

namespace {

// Changes the text colour of this one widget through its own palette and keeps the other palette
// roles as they were.
void placeInk(QWidget* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

QString emLocationSubtitle(const EmLocationModel& location) {
    return QString::number(location.countRooms) + QStringLiteral(" rooms  ·  ") +
           QString::number(location.countEquipments) + QStringLiteral(" equipment");
}

QString emRoomSubtitle(const EmRoomModel& room) {
    return room.locationName + QStringLiteral("  ·  ") + QString::number(room.countEquipment) +
           QStringLiteral(" equipment");
}

EmPlaceListTile::EmPlaceListTile(QWidget* parent)
    : QFrame(parent)
    , thumb_(new EmThumbnail(8, this))
    , name_(emRowLabel(14, 700, AppTheme::current().colors.onSurface, this))
    , subtitle_(emRowLabel(12, 400, AppTheme::current().colors.onSurfaceVariant, this))
    , chevron_(new QLabel(this))
    , fade_(this) {
    setObjectName(QStringLiteral("emPlaceListTile"));
    setCursor(Qt::PointingHandCursor);
    thumb_->setFixedSize(48, 48);
    chevron_->setFixedSize(18, 18);
    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    // Equal stretches above and below keep the name and subtitle together at the middle of the
    // tile's height.
    text->addStretch(1);
    text->addWidget(name_);
    text->addWidget(subtitle_);
    text->addStretch(1);
    auto* row = new QHBoxLayout(this);
    // At the tile height of 72 the margins of 10 above and below leave 52, enough for the 48 px
    // thumbnail.
    row->setContentsMargins(12, 10, 10, 10);
    row->setSpacing(12);
    row->addWidget(thumb_);
    row->addLayout(text, 1);
    row->addWidget(chevron_);
    // Binding an empty, unselected record gives the tile its chevron and name colour before real
    // data arrives, since the chevron has no pixmap yet.
    bind(-1, {}, {}, {}, false);
}

void EmPlaceListTile::bind(qint64 id, const QString& thumbUrl, const QString& name, const QString& subtitle,
                           bool selected) {
    // Read before fade_.bind(), which takes over the new selection; afterwards the change could no
    // longer be detected.
    const bool was = fade_.isSelected();
    thumb_->setUrl(thumbUrl);
    name_->setText(name);
    subtitle_->setText(subtitle);
    fade_.bind(id, selected);
    // The inks depend only on the selection here, so the pixmap is redrawn just when that flips or
    // on the first bind. A tile going from a selected record to an unselected one has was true and
    // selected false, and gets its plain colours back.
    if (was != selected || chevron_->pixmap().isNull()) {
        const AppColorScheme& c = AppTheme::current().colors;
        const QColor ink = selected ? c.primary : c.onSurfaceVariant;
        placeInk(name_, selected ? c.primary : c.onSurface);
        // The device pixel ratio is passed along so that the 18 px glyph stays sharp on scaled
        // screens.
        chevron_->setPixmap(emGlyphPixmap(EmGlyph::chevronRight, 18, ink, devicePixelRatioF()));
    }
    update();
}

QString EmPlaceListTile::nameText() const { return name_->text(); }
QString EmPlaceListTile::subtitleText() const { return subtitle_->text(); }

void EmPlaceListTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    fade_.paintCard(p, rect());
}

EmPlaceGridTile::EmPlaceGridTile(QWidget* parent)
    : QFrame(parent)
    , picture_(new EmThumbnail(10, this))
    , name_(emRowLabel(14, 700, AppTheme::current().colors.onSurface, this))
    , trailing_(emRowLabel(11, 400, AppTheme::current().colors.onSurfaceVariant, this)) {
    setObjectName(QStringLiteral("emPlaceGridTile"));
    setCursor(Qt::PointingHandCursor);
    auto* divider = new QFrame(this);
    divider->setFixedHeight(1);
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(AppTheme::current().colors.outlineVariant.name()));
    auto* facts = new QHBoxLayout;
    facts->setSpacing(4);
    // Two fact slots are created up front, and bind() shows or hides them. The room glyph is a
    // placeholder until a fact sets its own.
    for (int i = 0; i < 2; ++i) {
        auto* icon = new EmGlyphIcon(EmGlyph::room, 14, [](const AppTheme& t) { return t.colors.onSurfaceVariant; },
                                     this);
        auto* text = emRowLabel(12, 600, AppTheme::current().colors.onSurfaceVariant, this);
        // Maximum keeps a fact no wider than its text, which leaves the remaining width to the
        // trailing label with its stretch of 1.
        text->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
        facts->addWidget(icon);
        facts->addWidget(text);
        facts->addSpacing(6);
        facts_ << std::pair{icon, text};
    }
    facts->addWidget(trailing_, 1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(8, 8, 8, 10);
    column->setSpacing(6);
    column->addWidget(picture_, 1);
    column->addWidget(divider);
    column->addWidget(name_);
    column->addLayout(facts);
}

void EmPlaceGridTile::bind(const QString& thumbUrl, const QString& name, const QList<Fact>& facts,
                           const QString& trailing) {
    picture_->setUrl(thumbUrl);
    name_->setText(name);
    // Walks the slots, not the facts given: one fact fills slot 0 and hides slot 1, while a third
    // fact would have no slot and be ignored. Hiding matters on reuse, as the previous record may
    // have filled both.
    for (int i = 0; i < facts_.size(); ++i) {
        const bool used = i < facts.size();
        facts_[i].first->setVisible(used);
        facts_[i].second->setVisible(used);
        if (used) {
            facts_[i].first->setGlyph(facts[i].glyph);
            facts_[i].second->setText(facts[i].text);
        }
    }
    trailing_->setText(trailing);
    trailing_->setVisible(!trailing.isEmpty());
}

QString EmPlaceGridTile::nameText() const { return name_->text(); }

QStringList EmPlaceGridTile::factTexts() const {
    QStringList texts;
    for (const auto& [icon, text] : facts_) {
        // isHidden() tells whether bind() hid the label itself. isVisible() would also be false
        // while the card's window is not shown, and the list would come out empty.
        if (!text->isHidden()) {
            texts << text->text();
        }
    }
    if (!trailing_->isHidden()) {
        texts << trailing_->text();
    }
    return texts;
}

void EmPlaceGridTile::paintEvent(QPaintEvent*) {
    const AppColorScheme& c = AppTheme::current().colors;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(c.outlineVariant, 1));
    p.setBrush(c.surface);
    // The half-pixel inset puts the 1 px pen on whole pixels inside the widget: a card 200 wide is
    // outlined from 0.5 to 199.5, so no edge is cut off.
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
}

EmPlaceTableRow::EmPlaceTableRow(QList<Look> cells, QWidget* parent)
    : TableRow(parent)
    , thumb_(new EmThumbnail(4)) {
    setObjectName(QStringLiteral("emPlaceTableRow"));
    setCursor(Qt::PointingHandCursor);
    const AppColorScheme& c = AppTheme::current().colors;
    // The thumbnail sits in a wrapper cell that supplies its left margin: 10 plus 28 makes 38,
    // which fits the 48 px column.
    auto* thumbCell = new QWidget;
    auto* thumbLayout = new QHBoxLayout(thumbCell);
    thumbLayout->setContentsMargins(10, 0, 0, 0);
    thumb_->setFixedSize(28, 28);
    thumbLayout->addWidget(thumb_, 0, Qt::AlignVCenter);
    QList<QWidget*> widgets{thumbCell};
    for (const Look look : cells) {
        ElidedLabel* label = look == Look::bold    ? emRowLabel(13, 700, c.onSurface, nullptr)
                             : look == Look::muted ? emRowLabel(12, 400, c.onSurfaceVariant, nullptr)
                                                   : emRowLabel(13, 400, c.onSurface, nullptr);
        // cells_ holds the text labels alone, so its index matches the texts given to bind(); the
        // widgets list has the thumbnail cell in front and is one longer.
        cells_ << label;
        widgets << label;
    }
    setCells(widgets);
}

void EmPlaceTableRow::bind(const QString& thumbUrl, const QStringList& texts) {
    thumb_->setUrl(thumbUrl);
    for (int i = 0; i < cells_.size(); ++i) {
        // value(i) yields an empty string past the end of the list, so a short list blanks the
        // remaining cells instead of leaving the previous record's text; surplus texts are
        // ignored.
        cells_[i]->setText(texts.value(i));
    }
}

QStringList EmPlaceTableRow::texts() const {
    QStringList out;
    for (const ElidedLabel* cell : cells_) {
        out << cell->text();
    }
    return out;
}

// A thin line under every row.
void EmPlaceTableRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(AppTheme::current().colors.outlineVariant, 1));
    // Rows are counted from 0, so at the height of 48 the line lies at y = 47, the last one inside
    // the widget.
    p.drawLine(0, height() - 1, width(), height() - 1);
}

// The thumbnail column has a fixed width and share 0, the others width 0 and a share: ("Name", 3)
// becomes {"Name", 0, 3}. The titles must follow the order of the row's cells.
QList<TableColumn> emPlaceTableColumns(const QList<std::pair<QString, int>>& columns) {
    QList<TableColumn> out{{QString(), EmPlaceTableRow::kThumbColumn, 0}};
    for (const auto& [title, share] : columns) {
        out << TableColumn{title, 0, share};
    }
    return out;
}

// The looks pair by position with the texts in bind(): name, code, room count, equipment count.
// Changing one list means changing the other.
EmLocationTableRow::EmLocationTableRow(QWidget* parent)
    : EmPlaceTableRow({Look::bold, Look::muted, Look::plain, Look::plain}, parent) {}

void EmLocationTableRow::bind(const EmLocationModel& l) {
    // The qualified name is needed because this bind() hides the base class's overload. A missing
    // thumbnail address is passed as an empty string.
    EmPlaceTableRow::bind(l.imageThumbURL.value_or(QString()),
                          {l.name, l.code, QString::number(l.countRooms), QString::number(l.countEquipments)});
}

// Three cells, matched by position to the name, location name and equipment count that bind()
// passes.
EmRoomTableRow::EmRoomTableRow(QWidget* parent)
    : EmPlaceTableRow({Look::bold, Look::muted, Look::plain}, parent) {}

void EmRoomTableRow::bind(const EmRoomModel& r) {
    EmPlaceTableRow::bind(r.imageThumbURL.value_or(QString()),
                          {r.name, r.locationName, QString::number(r.countEquipment)});
}

} // namespace qv
