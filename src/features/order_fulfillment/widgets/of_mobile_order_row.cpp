/*
 * Builds the narrow order row from nested layouts: the number badge, a stretching middle block,
 * and the status chip with a chevron at the end. The number badge and the chevron paint
 * themselves, while the other pieces come mostly from of_order_cells, as in the wide row. The
 * contents are fixed at construction; a later change of highlight merely repaints the tint behind
 * them.
 */
#include "features/order_fulfillment/widgets/of_mobile_order_row.h"

#include "features/order_fulfillment/widgets/of_order_cells.h"
#include "features/order_fulfillment/widgets/of_row_style.h"
#include "widgets/elements/elided_label.h"
#include "widgets/theme/app_fonts.h"
#include "widgets/theme/current_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace qv {

namespace {

// The round badge with the row's number.
class NumberBadge : public QLabel {
public:
    NumberBadge(int number, QWidget* parent) : QLabel(QString::number(number), parent) {
        setObjectName(QStringLiteral("ofRowNumber"));
        setTextFormat(Qt::PlainText);
        setAlignment(Qt::AlignCenter);
        setFont(AppFonts::font(Typeface::nunitoSans, 13, 700));
        // Measured after setFont, as the metrics depend on the font. Text 20 wide gives 34 and so
        // the minimum of 36, a circle; text 30 wide gives 44, a pill of the same height.
        setFixedSize(std::max(36, fontMetrics().horizontalAdvance(text()) + 14), 36);
    }

protected:
    // Replaces the label's own painting, so font, text and colours are all applied here. The
    // colours are read at each paint and thus follow the current theme.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const AppColorScheme& colors = CurrentTheme::instance().theme().colors;
        p.setPen(Qt::NoPen);
        p.setBrush(colors.primaryContainer);
        // A radius of half the height rounds the ends fully at whatever width the number needs.
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        p.setPen(colors.onPrimaryContainer);
        p.setFont(font());
        p.drawText(rect(), Qt::AlignCenter, text());
    }
};

class Chevron : public QWidget {
public:
    // The points in paintEvent are fixed coordinates within this 16 by 16 square, so the size and
    // the points must change together.
    explicit Chevron(QWidget* parent) : QWidget(parent) { setFixedSize(16, 16); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(of_row_style::mutedText(), 1.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(6, 3.5), QPointF(10.5, 8), QPointF(6, 12.5)}));
    }
};

} // namespace

OFMobileOrderRow::OFMobileOrderRow(const RukOrderModel& order, int rowIndex, bool isHighlighted, QWidget* parent)
    : QWidget(parent)
    , order_(order)
    , rowIndex_(rowIndex)
    , highlighted_(isHighlighted) {
    setObjectName(QStringLiteral("ofMobileOrderRow"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 9); // one more below for the divider
    row->setSpacing(16);
    // rowIndex counts from 0 and the badge from 1: index 30 shows 31.
    row->addWidget(new NumberBadge(rowIndex + 1, this), 0, Qt::AlignVCenter);

    auto* middle = new QVBoxLayout();
    middle->setSpacing(2);
    auto* titleLine = new QHBoxLayout();
    titleLine->setSpacing(8);
    auto* names = new QVBoxLayout();
    names->setSpacing(0);
    names->addWidget(of_order_cells::reference(order, this));
    const QString customer = order.customerName.value_or(QString());
    // Without a customer no label is added, so the reference stands alone with no blank line under
    // it.
    if (!customer.isEmpty()) {
        auto* name = new ElidedLabel(customer, this);
        name->setObjectName(QStringLiteral("ofCellName"));
        QFont small = name->font();
        small.setPixelSize(12);
        name->setFont(small);
        of_row_style::setMuted(name);
        names->addWidget(name);
    }
    titleLine->addLayout(names, 1);
    // priorityBadge returns null for an order without priority; the names then take the whole
    // title line.
    if (QWidget* priority = of_order_cells::priorityBadge(order, this)) {
        titleLine->addWidget(priority, 0, Qt::AlignTop);
    }
    middle->addLayout(titleLine);
    middle->addWidget(of_order_cells::created(order, this));
    // The middle block has the only stretch in the row, so it absorbs changes of width while the
    // badge and the trailing part keep theirs.
    row->addLayout(middle, 1);

    auto* trailing = new QHBoxLayout();
    trailing->setSpacing(8);
    trailing->addWidget(of_order_cells::statusBadge(order, this), 0, Qt::AlignVCenter);
    trailing->addWidget(new Chevron(this), 0, Qt::AlignVCenter);
    row->addLayout(trailing);
}

void OFMobileOrderRow::setHighlighted(bool highlighted) {
    // An unchanged state costs no repaint.
    if (highlighted != highlighted_) {
        highlighted_ = highlighted;
        update();
    }
}

void OFMobileOrderRow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    of_order_cells::paintRow(painter, *this, highlighted_);
}

} // namespace qv
