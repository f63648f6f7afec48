/*
 * Puts the sub-page bar above the detail panel of one location, or stays an empty widget when none
 * is given. The size hints follow that choice through panel_.
 */
#include "features/equipment_maintenance/presentation/em_location_view.h"

#include "features/equipment_maintenance/widgets/em_location_detail_panel.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/elements/app_bar_sub_page.h"

#include <QVBoxLayout>

namespace qv {

EmLocationView::EmLocationView(PageDescriptor returnPage, std::optional<EmLocationModel> location, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("emLocationView"));
    if (!location) {
        // Leaves without a layout and with panel_ null, which the size hints test.
        return;
    }
    subtitle_ = QStringLiteral("View Location | ") + location->name;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBarSubPage(QStringLiteral("Equipment Maintenance"), subtitle_));
    // Moves the location away, so the subtitle had to read its name earlier.
    panel_ = new EmLocationDetailPanel(std::move(*location), std::move(returnPage), {}, false);
    column->addWidget(panel_, 1);
}

PageDescriptor EmLocationView::descriptor(PageDescriptor returnPage, EmLocationModel location) {
    return PageDescriptor(PageKinds::EmLocationView, {}, [returnPage, location](const PageDescriptor&) {
        return std::make_unique<EmLocationView>(returnPage, location);
    });
}

// A QWidget without a layout reports an invalid size; the empty page reports zero instead.
QSize EmLocationView::sizeHint() const { return panel_ ? QWidget::sizeHint() : QSize(0, 0); }

QSize EmLocationView::minimumSizeHint() const { return panel_ ? QWidget::minimumSizeHint() : QSize(0, 0); }

} // namespace qv
