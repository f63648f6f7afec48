/*
 * Lays out a page with a title bar above an empty body.
 */
#include "features/home/pages/module_placeholder_page.h"

#include "widgets/elements/app_bar_sub_page.h"

#include <QVBoxLayout>

namespace qv {

ModulePlaceholderPage::ModulePlaceholderPage(const QString& kind, const QString& title, QWidget* parent)
    : QWidget(parent)
    , kind_(kind)
    , title_(title) {
    setObjectName(QStringLiteral("modulePlaceholderPage"));
    auto* column = new QVBoxLayout(this);
    // Replaces the style's default margins, so the bar reaches the edges.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBarSubPage(QStringLiteral("Quarvel"), title, {}, this));
    // Takes the spare height, keeping the bar at the top.
    column->addStretch(1);
}

} // namespace qv
