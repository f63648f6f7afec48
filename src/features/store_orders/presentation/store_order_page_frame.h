#pragma once

#include <QString>
#include <QWidget>

namespace qv {

// What a page of the ordering module is made of: the "Store Orders" bar over its subtitle with the
// cart button and a gap at the end, the body, and the tab bar at the bottom.
struct StoreOrderPageParts {
    QString subtitle;
    QWidget* cart = nullptr;
    QWidget* body = nullptr;
    QWidget* bottom = nullptr;
    int endGap = 20; // after the cart button
};

// Lays the parts out on the page; they become its children.
void buildStoreOrderPage(QWidget* page, const StoreOrderPageParts& parts);

} // namespace qv
