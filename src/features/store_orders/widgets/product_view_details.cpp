/*
 * Turns an order item's detail record into label and value rows, and rows into widgets.
 * productDetailRows asks stockRow for the row of the listed storage area, shipmentRows formats the
 * dates with shipDateText from the purchase panel, and detailCard lays out whichever list it is
 * given. The functions keep no state between calls, and missing record fields are replaced by a
 * dash, a default or a fixed text on the way.
 */
#include "features/store_orders/widgets/product_view_details.h"

#include "core/utils/ccommon.h"
#include "features/store_orders/widgets/purchase_panel.h"
#include "widgets/elements/plain_label.h"
#include "widgets/theme/app_fonts.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace qv {

namespace {

const QString kStockPattern = QStringLiteral("#,##0.##");
const QString kNone = QStringLiteral("—");

std::optional<double> numberIn(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    bool ok = false;
    const double value = text->toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QString orNone(const std::optional<QString>& text) { return text && !text->isEmpty() ? *text : kNone; }

// An absent text is handed on as an empty one, so formatNumber decides what is shown for it.
QString stockText(const std::optional<QString>& text) { return CCommon::formatNumber(text.value_or(QString()), kStockPattern); }

} // namespace

std::optional<QColor> stockColor(const std::optional<QString>& text) {
    if (!text) {
        return std::nullopt;
    }
    const std::optional<double> value = numberIn(text);
    // "0.00" and "abc" both give red; "3" gives no colour, and detailCard then draws the value
    // dark and in normal weight.
    return !value || *value == 0.0 ? std::optional<QColor>(kStockRed) : std::nullopt;
}

std::optional<ProductDetailRow> stockRow(qint64 inventoryTypeId, const std::optional<InventoryProductInfo>& inventory) {
    // A missing record is replaced by a default one, so areas 4, 3 and 2 yield a row even without
    // inventory data.
    const InventoryProductInfo info = inventory.value_or(InventoryProductInfo{});
    switch (inventoryTypeId) {
    case 4:
        return ProductDetailRow{QStringLiteral("Stock (Dry Storage)"), stockText(info.StockQTY_DryStorage),
                                stockColor(info.StockQTY_DryStorage)};
    // The braces give value a scope of its own; without them the later case labels would jump past
    // its initialisation, which does not compile.
    case 3: {
        // An absent quantity counts as "0", and an unreadable one fails the test below, so both
        // end as "Out of Stock" in red, like "0.00". "12.5" is shown formatted in green.
        const std::optional<double> value = numberIn(info.StockQTY_Freezer.value_or(QStringLiteral("0")));
        if (value && *value != 0.0) {
            return ProductDetailRow{QStringLiteral("Stock (Freezer)"), stockText(info.StockQTY_Freezer), kStockGreen};
        }
        return ProductDetailRow{QStringLiteral("Stock (Freezer)"), QStringLiteral("Out of Stock"), kStockRed};
    }
    case 2:
        // The cooler row carries no colour, whatever the quantity.
        return ProductDetailRow{QStringLiteral("Stock (Cooler)"), stockText(info.StockQTY_Cooler), std::nullopt};
    default:
        return std::nullopt;
    }
}

QList<ProductDetailRow> productDetailRows(const RUKOrderItemDetailModel& detail, qint64 inventoryTypeId) {
    const std::optional<InventoryProductInfo>& inventory = detail.inventoryProductInfo;
    const std::optional<QString> supplier = inventory ? inventory->SupplierName : std::nullopt;
    // An absent supplier compares unequal to the "RUK" code and so falls through to orNone, which
    // shows the dash.
    QList<ProductDetailRow> rows{
        {QStringLiteral("Product Code"), orNone(inventory ? inventory->Code : std::nullopt), std::nullopt},
        {QStringLiteral("Supplier"), supplier == QStringLiteral("RUK") ? kHouseSupplier : orNone(supplier), std::nullopt},
        {QStringLiteral("Base Unit"), orNone(inventory ? inventory->RUKUnitName : std::nullopt), std::nullopt},
    };
    // An area that stockRow does not know adds nothing, so the list has three rows instead of
    // four.
    if (std::optional<ProductDetailRow> stock = stockRow(inventoryTypeId, inventory)) {
        rows << *stock;
    }
    return rows;
}

QList<ProductDetailRow> shipmentRows(const RUKOrderItemDetailModel& detail) {
    QList<ProductDetailRow> rows;
    if (detail.productTypeID == 1) {
        // A missing id is shown as 0.
        rows << ProductDetailRow{QStringLiteral("Shipment ID"), QString::number(detail.id.value_or(0)), std::nullopt};
    }
    rows << ProductDetailRow{QStringLiteral("Nearest Available"), shipDateText(detail.nearestAvailableShipDate), std::nullopt}
         << ProductDetailRow{QStringLiteral("Next Available"), shipDateText(detail.nextAvailableShipDate), std::nullopt};
    return rows;
}

QFrame* detailCard(const QList<ProductDetailRow>& rows, QWidget* parent) {
    auto* card = new QFrame(parent);
    card->setObjectName(QStringLiteral("detailCard"));
    // The selector names the card itself. A plain QFrame rule would also put the border on the
    // dividers and labels inside, since QLabel is a QFrame too.
    card->setStyleSheet(QStringLiteral("QFrame#detailCard { background: white; border: 1px solid #E3E6E8; border-radius: 10px; }"));
    auto* grid = new QGridLayout(card);
    grid->setContentsMargins(14, 6, 14, 6);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(0);
    grid->setColumnMinimumWidth(0, 130);
    grid->setColumnStretch(1, 1);
    int line = 0;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const ProductDetailRow& row = rows.at(i);
        if (i > 0) {
            auto* divider = new QFrame(card);
            divider->setFixedHeight(1);
            divider->setStyleSheet(QStringLiteral("background: #EEEEEE; border: none;"));
            grid->addWidget(divider, line++, 0, 1, 2);
        }
        auto* label = new PlainLabel(row.label, card);
        label->setFixedWidth(130);
        label->setFont(AppFonts::font(Typeface::nunitoSans, 13));
        label->setStyleSheet(QStringLiteral("color: #757575; padding: 8px 0;"));
        auto* value = new PlainLabel(row.value, card);
        value->setObjectName(QStringLiteral("detailValue:") + row.label);
        value->setWordWrap(true);
        value->setFont(AppFonts::font(Typeface::nunitoSans, 13, row.color ? 800 : 400));
        value->setStyleSheet(QStringLiteral("color: %1; padding: 8px 0;").arg(row.color.value_or(QColor(0x21, 0x21, 0x21)).name()));
        grid->addWidget(label, line, 0, Qt::AlignTop);
        // The label and its value share a line, so the counter moves on only after the value is
        // placed.
        grid->addWidget(value, line++, 1);
    }
    return card;
}

QWidget* sectionHeader(const QPixmap& icon, const QString& title, QWidget* parent) {
    auto* header = new QWidget(parent);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 6, 0, 0);
    row->setSpacing(8);
    auto* glyph = new QLabel(header);
    glyph->setPixmap(icon);
    row->addWidget(glyph);
    auto* text = new PlainLabel(title, header);
    text->setObjectName(QStringLiteral("sectionTitle"));
    text->setFont(AppFonts::font(Typeface::nunitoSans, 15, 700));
    text->setStyleSheet(QStringLiteral("color: #263238;"));
    // The title takes all the spare width, which keeps the icon at the left edge.
    row->addWidget(text, 1);
    return header;
}

} // namespace qv
