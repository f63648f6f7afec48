/*
 * Shows work orders in two forms, a list tile and a table row, along with the date and text
 * helpers they share. Both build their labels once and are refilled through bind, so one widget
 * can stand for different orders in turn. The status badge holds the status for both: the tile
 * takes its stripe colour from it and the table row reads its text back from it. Dates go through
 * emWorkOrderLocalDay, so the two forms agree on the day.
 */
#include "features/equipment_maintenance/widgets/em_work_order_rows.h"

#include "features/equipment_maintenance/widgets/em_equipment_rows.h"
#include "features/equipment_maintenance/widgets/em_glyphs.h"
#include "features/equipment_maintenance/widgets/em_work_order_status.h"
#include "widgets/elements/elided_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

namespace qv {

namespace {

void workOrderInk(QWidget* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

// The badge at the left of its cell, sized to its text.
QWidget* badgeCell(EmWorkOrderStatusBadge* badge) {
    auto* cell = new QWidget;
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    // The layout moves the badge into the cell, so the cell owns it from here on.
    row->addWidget(badge, 0, Qt::AlignVCenter);
    row->addStretch(1);
    return cell;
}

} // namespace

// Converting before taking the date matters near midnight: 2026-01-07 23:30 UTC is January 8 in a
// zone two hours ahead.
QDate emWorkOrderLocalDay(const DateTime& date) { return date.toLocal().date(); }

QString emWorkOrderRowDate(const EMWorkOrderModel& w) {
    // The C locale keeps month names in English whatever the system language is.
    return QLocale::c().toString(emWorkOrderLocalDay(w.scheduledStart), QStringLiteral("MMM d"));
}

QString emWorkOrderDay(const EMWorkOrderModel& w) {
    return emWorkOrderLocalDay(w.scheduledStart).toString(Qt::ISODate);
}

QString emWorkOrderPriorityAndAssignee(const EMWorkOrderModel& w) {
    return w.priorityName + QStringLiteral(" · ") + w.assignedTo;
}

EmWorkOrderListTile::EmWorkOrderListTile(QWidget* parent)
    : QFrame(parent)
    , number_(emRowLabel(14, 700, AppTheme::current().colors.onSurface, this))
    , badge_(new EmWorkOrderStatusBadge(QString(), this))
    , detail_(emRowLabel(12, 400, AppTheme::current().colors.onSurfaceVariant, this))
    , date_(new QLabel(this))
    , chevron_(new QLabel(this))
    , fade_(this) {
    setObjectName(QStringLiteral("emWorkOrderListTile"));
    setCursor(Qt::PointingHandCursor);
    date_->setFont(AppFonts::font(Typeface::nunitoSans, 12, 600));
    workOrderInk(date_, AppTheme::current().colors.onSurfaceVariant);
    chevron_->setFixedSize(18, 18);
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    line->addWidget(badge_);
    line->addWidget(detail_, 1);
    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    text->addStretch(1);
    text->addWidget(number_);
    text->addLayout(line);
    text->addStretch(1);
    auto* row = new QHBoxLayout(this);
    // The stripe is painted in the left margin.
    row->setContentsMargins(12 + 6 + 10, 8, 10, 8);
    row->setSpacing(10);
    row->addLayout(text, 1);
    row->addWidget(date_);
    row->addWidget(chevron_);
    // Binding an empty order gives the tile its first chevron and colours, so it is complete
    // before real data arrives.
    bind(EMWorkOrderModel(), false);
}

void EmWorkOrderListTile::bind(const EMWorkOrderModel& w, bool selected) {
    // Read before fade_.bind below, which takes on the new selection; afterwards the two could not
    // be compared.
    const bool was = fade_.isSelected();
    number_->setText(w.workOrderNumber);
    badge_->setStatus(w.status);
    detail_->setText(emWorkOrderPriorityAndAssignee(w));
    date_->setText(emWorkOrderRowDate(w));
    fade_.bind(w.id, selected);
    // Colours and chevron depend on the selection, not on the order, so scrolling through
    // unselected rows skips making a pixmap. The null check covers the first bind, where the
    // selection goes from false to false.
    if (was != selected || chevron_->pixmap().isNull()) {
        const AppColorScheme& c = AppTheme::current().colors;
        workOrderInk(number_, selected ? c.primary : c.onSurface);
        chevron_->setPixmap(
            emGlyphPixmap(EmGlyph::chevronRight, 18, selected ? c.primary : c.onSurfaceVariant, devicePixelRatioF()));
    }
    // The stripe is painted by the tile itself, so a new status needs a repaint here as well as in
    // the badge.
    update();
}

QString EmWorkOrderListTile::numberText() const { return number_->text(); }
QString EmWorkOrderListTile::detailText() const { return detail_->text(); }
QString EmWorkOrderListTile::dateText() const { return date_->text(); }
QColor EmWorkOrderListTile::stripeColor() const { return badge_->color(); }

void EmWorkOrderListTile::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // The card comes first, as the stripe lies on top of it.
    fade_.paintCard(p, rect());
    p.setPen(Qt::NoPen);
    p.setBrush(stripeColor());
    // Centred vertically: at the tile's height of 72 the stripe of 44 starts at (72 - 44) / 2 =
    // 14.
    p.drawRoundedRect(QRectF(12, (height() - 44) / 2.0, 6, 44), 3, 3);
}

QList<TableColumn> emWorkOrderTableColumns() {
    // The order has to match the cells given to setCells in EmWorkOrderTableRow and the list
    // texts() returns.
    return {{QStringLiteral("Work Order #"), 0, 3},
            {QStringLiteral("Status"), 0, 2},
            {QStringLiteral("Priority"), 0, 2},
            {QStringLiteral("Assigned To"), 0, 3},
            {QStringLiteral("Scheduled"), 0, 2}};
}

EmWorkOrderTableRow::EmWorkOrderTableRow(QWidget* parent)
    : TableRow(parent)
    , number_(emRowLabel(13, 700, AppTheme::current().colors.onSurface, nullptr))
    , badge_(new EmWorkOrderStatusBadge)
    , priority_(emRowLabel(13, 400, AppTheme::current().colors.onSurface, nullptr))
    , assignee_(emRowLabel(13, 400, AppTheme::current().colors.onSurface, nullptr))
    , day_(emRowLabel(13, 400, AppTheme::current().colors.onSurface, nullptr)) {
    setObjectName(QStringLiteral("emWorkOrderTableRow"));
    setCursor(Qt::PointingHandCursor);
    number_->setContentsMargins(10, 0, 0, 0);
    // The badge goes in wrapped in a cell of its own, so it keeps the size of its text instead of
    // filling the column.
    setCells({number_, badgeCell(badge_), priority_, assignee_, day_});
}

void EmWorkOrderTableRow::bind(const EMWorkOrderModel& w) {
    number_->setText(w.workOrderNumber);
    badge_->setStatus(w.status);
    priority_->setText(w.priorityName);
    assignee_->setText(w.assignedTo);
    day_->setText(emWorkOrderDay(w));
}

QStringList EmWorkOrderTableRow::texts() const {
    // The badge paints its text and has no label, so its status is asked for directly.
    return {number_->text(), badge_->status(), priority_->text(), assignee_->text(), day_->text()};
}

// A thin line under every row.
void EmWorkOrderTableRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(QPen(AppTheme::current().colors.outlineVariant, 1));
    // height() - 1 is the last pixel row inside the widget, 47 at a height of 48; a line at
    // height() would fall outside.
    p.drawLine(0, height() - 1, width(), height() - 1);
}

} // namespace qv
