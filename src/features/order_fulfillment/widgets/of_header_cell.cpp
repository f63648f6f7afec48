/*
 * Styles a plain-text label as a column heading; it merely stores its flex, which the heading
 * row's layout has to apply as stretch.
 */
#include "features/order_fulfillment/widgets/of_header_cell.h"

#include "features/order_fulfillment/widgets/of_row_style.h"
#include "widgets/theme/app_fonts.h"

namespace qv {

OFHeaderCell::OFHeaderCell(const QString& label, int flex, QWidget* parent)
    : QLabel(label, parent)
    , flex_(flex) {
    setObjectName(QStringLiteral("ofHeaderCell"));
    setTextFormat(Qt::PlainText);
    setFont(AppFonts::font(Typeface::barlowCondensed, 13, 700, 0.8));
    of_row_style::setMuted(this);
    // Ignoring the text's width lets headings line up with the slots of OFDesktopOrderRow.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

} // namespace qv
