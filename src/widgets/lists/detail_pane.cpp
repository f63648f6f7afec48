/*
 * Holds the empty view for good and at most one panel beside it; showing or clearing drops the old
 * panel first.
 */
#include "widgets/lists/detail_pane.h"

namespace qv {

DetailPane::DetailPane(QWidget* emptyView, QWidget* parent)
    : QStackedWidget(parent)
    , empty_(emptyView) {
    addWidget(empty_);
}

void DetailPane::showPanel(QWidget* panel) {
    dropPanel();
    panel_ = panel;
    addWidget(panel);
    setCurrentWidget(panel);
}

void DetailPane::clear() {
    dropPanel();
    setCurrentWidget(empty_);
}

void DetailPane::dropPanel() {
    if (panel_) {
        // removeWidget only takes the panel out of the stack, without deleting it.
        removeWidget(panel_);
        panel_->hide();
        panel_->deleteLater();
        panel_ = nullptr;
    }
}

} // namespace qv
