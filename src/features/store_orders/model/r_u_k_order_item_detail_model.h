#pragma once

// The detail of one product as the product view shows it, in the back end's PascalCase form. Both records
// are built only by their readers (and the detail's empty()); they have no copy operation.

#include "core/json/json.h"
#include "core/models/product_scan_option_model.h"
#include "core/time/date_time.h"

#include <QList>
#include <QString>
#include <optional>

namespace qv {

// The inventory record of a product. Every field may be absent; members carry the wire keys' names. Reals
// must be written as reals (12.0, never 12).
struct InventoryProductInfo {
    std::optional<qint64> ID;
    std::optional<QString> Code;
    std::optional<QString> Name;
    std::optional<QString> Description;
    std::optional<qint64> CategoryID;
    std::optional<QString> CategoryName;
    std::optional<QString> SupplierID;
    std::optional<QString> SupplierName;
    std::optional<qint64> RUKUnitID;
    std::optional<QString> RUKUnitName;
    std::optional<QString> RUKUnitSymbol;
    std::optional<double> PerUnitCost;
    std::optional<double> StockQty;
    std::optional<QString> CreatedBy;
    std::optional<DateTime> CreatedDate;
    std::optional<qint64> default_StockUnitID;
    std::optional<double> default_StockUnitPrice;
    std::optional<QString> InventoryLocation;
    std::optional<double> minStockLevel;
    std::optional<double> maxStockLevel;
    std::optional<qint64> Is_inDryStorage;
    std::optional<qint64> Is_inFreezer;
    std::optional<qint64> Is_inCooler;
    std::optional<qint64> Is_inRTE;
    std::optional<qint64> Is_inOthers;
    std::optional<qint64> LeadTimeDaysSupplier;
    std::optional<qint64> LeadTimeDaysProductOverride;
    std::optional<qint64> ProductStatus;
    std::optional<QString> ProductStatusName;
    // Stock per storage area, as texts.
    std::optional<QString> StockQTY_NotAssigned;
    std::optional<QString> StockQTY_DryStorage;
    std::optional<QString> StockQTY_Freezer;
    std::optional<QString> StockQTY_Cooler;
    std::optional<QString> StockQTY_RTE;
    std::optional<QString> StockQTY_Others;
    // Read from "IsProcessedProduct" / "ProductionCode", or the lower-case key when that is null.
    std::optional<qint64> isProcessedProduct;
    std::optional<QString> productionCode;

    static InventoryProductInfo fromJson(const ordered_json& obj);
    ordered_json toJson() const;

    friend bool operator==(const InventoryProductInfo&, const InventoryProductInfo&) = default;
};

struct RUKOrderItemDetailModel {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<QList<ProductScanOptionModel>> scanOptionList;
    std::optional<InventoryProductInfo> inventoryProductInfo;
    qint64 selectedScanOptionID = 0;
    qint64 inventoryTypeID = 0;
    qint64 categoryID = 0;
    qint64 productTypeID = 0;
    QString productCode;
    QString animalCategory;
    bool isEnabled = false;
    QString nearestAvailableShipDate;
    QString nextAvailableShipDate;
    qint64 isProcessedProduct = 0; // tracking kind, as on the product line
    QString productionCode;

    static RUKOrderItemDetailModel empty() { return {}; }
    // "ID" and "Name" read as 0 and "" when null, the option list as empty; the list and the inventory record
    // may come as JSON or as the JSON text of one.
    static RUKOrderItemDetailModel fromJson(const ordered_json& obj);
    // The last two keys are written in lower camel case whichever key they were read from.
    ordered_json toJson() const;

    friend bool operator==(const RUKOrderItemDetailModel&, const RUKOrderItemDetailModel&) = default;
};

} // namespace qv
