/*
 * Stacks a semi-bold heading over an optional content widget, leaving a 16-pixel margin at the
 * bottom as the gap before the next section.
 */
#include "widgets/filter/filter_sheet_section.h"

#include "widgets/elements/plain_label.h"

#include <QVBoxLayout>

namespace qv {

FilterSheetSection::FilterSheetSection(const QString& title, QWidget* child, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("filterSheetSection"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 16);
    column->setSpacing(8);
    auto* heading = new PlainLabel(title, this);
    heading->setObjectName(QStringLiteral("filterSheetSectionTitle"));
    QFont font = heading->font();
    font.setWeight(QFont::DemiBold);
    heading->setFont(font);
    column->addWidget(heading);
    // A null child leaves just the heading; otherwise the layout reparents the child to this
    // section.
    if (child) {
        column->addWidget(child);
    }
}

} // namespace qv
