/*
 * Stacks a page of the ordering module from top to bottom: the shared bar, a themed body that
 * takes the spare height, and an optional bottom bar. Cart, body and bottom may each be null and
 * are then left out.
 */
#include "features/store_orders/presentation/store_order_page_frame.h"

#include "widgets/elements/app_bar_sub_page.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QVBoxLayout>

namespace qv {

void buildStoreOrderPage(QWidget* page, const StoreOrderPageParts& parts) {
    // The gap is an action of its own, added last, so the space at the bar's end stays even when
    // there is no cart button.
    auto* gap = new QWidget;
    gap->setFixedWidth(parts.endGap);
    QList<QWidget*> actions;
    if (parts.cart) {
        actions << parts.cart;
    }
    actions << gap;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppBarSubPage(QStringLiteral("Store Orders"), parts.subtitle,
                                        AppBarSubPage::Parts{nullptr, actions, nullptr}, page));
    auto* body = new QWidget(page);
    body->setObjectName(QStringLiteral("storeOrderPageBody"));
    body->setAutoFillBackground(true);
    followThemeColor(body, QPalette::Window, [](const AppTheme& t) { return t.colors.surface; });
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    if (parts.body) {
        bodyColumn->addWidget(parts.body, 1);
    }
    column->addWidget(body, 1);
    if (parts.bottom) {
        column->addWidget(parts.bottom);
    }
}

} // namespace qv
