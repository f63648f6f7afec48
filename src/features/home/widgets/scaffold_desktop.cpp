/*
 * Places the drawer and the page side by side and shows or hides the drawer's panel as the shared
 * sidebar flag changes.
 */
#include "features/home/widgets/scaffold_desktop.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qv {

ScaffoldDesktop::ScaffoldDesktop(WidgetFactory drawer, QWidget* parent)
    : ScaffoldLayout(std::move(drawer), parent)
    , row_(new QHBoxLayout(this))
    , panel_(new QWidget(this))
    , visible_(ProviderContainer::instance(), isSidebarVisibleProvider, this, [this] { follow(); }) {
    setObjectName(QStringLiteral("scaffoldDesktop"));
    row_->setContentsMargins(0, 0, 0, 0);
    row_->setSpacing(0);
    panel_->setObjectName(QStringLiteral("sidePanel"));
    panel_->setFixedWidth(kPanelWidth);
    auto* panelColumn = new QVBoxLayout(panel_);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    if (drawer_) {
        drawer_->setParent(panel_);
        panelColumn->addWidget(drawer_);
    }
    row_->addWidget(panel_, 0, Qt::AlignTop);
    // This clears the AlignTop given above, so the panel fills the height of the row.
    row_->setAlignment(panel_, Qt::Alignment());
    // Applies the flag's present value; the watch covers later changes.
    follow();
}

bool ScaffoldDesktop::isDrawerShown() const {
    // isVisibleTo answers for the panel itself, even before the window is shown.
    return panel_->isVisibleTo(this);
}

void ScaffoldDesktop::placePage(QWidget* page) {
    page->setParent(this);
    row_->addWidget(page, 1);
}

void ScaffoldDesktop::follow() {
    panel_->setVisible(visible_->state());
}

} // namespace qv
