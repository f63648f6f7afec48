#pragma once

#include "features/store_orders/model/r_u_k_order_item_detail_model.h"

#include <QColor>
#include <QList>
#include <QPixmap>
#include <QString>
#include <optional>

class QFrame;
class QWidget;

namespace qv {

// One row of a detail card; a row with a colour shows its value in it, bold.
struct ProductDetailRow {
    QString label;
    QString value;
    std::optional<QColor> color;

    friend bool operator==(const ProductDetailRow&, const ProductDetailRow&) = default;
};

inline const QColor kStockRed(0xC6, 0x28, 0x28);
inline const QColor kStockGreen(0x2E, 0x7D, 0x32);
inline const QString kHouseSupplier = QStringLiteral("Halvane Meat Packing Co. LTD.");

// The colour of a dry-storage stock text: none when absent, red when it reads as 0 or as no number.
std::optional<QColor> stockColor(const std::optional<QString>& text);
// The stock of the storage area the product was listed under (4 dry, 3 freezer, 2 cooler); none
// for other areas.
std::optional<ProductDetailRow> stockRow(qint64 inventoryTypeId, const std::optional<InventoryProductInfo>& inventory);
// "Product Code", "Supplier", "Base Unit" and the stock row.
QList<ProductDetailRow> productDetailRows(const RUKOrderItemDetailModel& detail, qint64 inventoryTypeId);
// The shipment card: with the shipment id for product type 1, only the two dates for type 2.
QList<ProductDetailRow> shipmentRows(const RUKOrderItemDetailModel& detail);

// A white card with a light border: labels in a grey column 130 wide, values beside them, thin
// dividers between rows. Each value label is named "detailValue:" followed by its row's label.
QFrame* detailCard(const QList<ProductDetailRow>& rows, QWidget* parent = nullptr);
// A small grey icon and the title in semi-bold dark type.
QWidget* sectionHeader(const QPixmap& icon, const QString& title, QWidget* parent = nullptr);

} // namespace qv
