/*
 * Stacks a muted title over one content widget, which the layout places under the section as its
 * parent.
 */
#include "features/order_fulfillment/widgets/of_sheet_section.h"

#include "features/order_fulfillment/widgets/of_row_style.h"
#include "widgets/elements/plain_label.h"
#include "widgets/theme/app_fonts.h"

#include <QVBoxLayout>

namespace qv {

OFSheetSection::OFSheetSection(const QString& title, QWidget* child, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ofSheetSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    title_ = new PlainLabel(title, this);
    title_->setObjectName(QStringLiteral("ofSheetSectionTitle"));
    title_->setFont(AppFonts::font(Typeface::barlowCondensed, 13, 700, 0.5));
    of_row_style::setMuted(title_);
    // Left alignment keeps the title at its own width instead of stretching it over the column.
    column->addWidget(title_, 0, Qt::AlignLeft);
    // A null child is allowed and leaves a section with just its title.
    if (child) {
        column->addWidget(child);
    }
}

QString OFSheetSection::title() const {
    return title_->text();
}

} // namespace qv
