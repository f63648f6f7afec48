#pragma once

#include "core/json/json.h"
#include "core/models/product_scan_option_model.h"
#include "features/orders/model/r_u_k_build_product_order.h"

#include <QList>
#include <QString>
#include <optional>

namespace qv {

// One product as the ordering screens handle it: a search result, a cart line and a line of a saved order.
struct RUKStoreProductModel {
    qint64 id = 0;
    QString name;
    qint64 inventoryTypeId = 0; // storage area
    QString inventoryTypeName;
    qint64 inventoryTypeSeq = 0;
    qint64 categoryId = 0;
    QString categoryName;
    qint64 categorySequence = 0;
    qint64 productTypeId = 0;
    QString productCode;
    qint64 productRUKUnitId = 0; // a RUKUnitTypes id; key "productRUKUnitID"
    QString productRUKUnitName;
    QString productRUKUnitSymbol;
    QString animalCategory;
    bool isEnabled = true;
    QString createdDate; // ISO 8601 text, kept as it came and never parsed
    QString createdBy;
    qint64 sequence = 0;
    qint64 recordNumber = 0;
    QString prodImageThumbURL;
    bool hasScanOption = true;
    qint64 selectedScanOptionID = 0;
    std::optional<ProductScanOptionModel> selectedScanOption;
    double enteredQuantity = 0.0;
    std::optional<QList<RUKBuildProductOrder>> productOrderBuild;
    QString orderUUID; // the line's identity within its order; "" in search results
    qint64 isProcessedProduct = 0; // tracking kind: 1 production code, 2 other maker, 3 fresh/frozen, 4 carcass
    QString isProcessedAnimalCategory;
    QString productionCode; // key "production_code"
    QString nearestAvailableShipDate;
    QString nextAvailableShipDate;
    double stockQty = 0.0;

    // Every integer 0 and text "", created now, enabled, ordered through a scan option.
    static RUKStoreProductModel empty();
    // Reads the back end's keys ("inventoryTypeID", "created_Date", ...) and, where those are null, the keys
    // toJson() writes, so a line restored from the cart cache keeps its ids, creation time and creator.
    // "enteredQuantity" must be a real (2.0, never 2).
    static RUKStoreProductModel fromJson(const ordered_json& obj);
    static QList<RUKStoreProductModel> fromJsonList(const ordered_json& list);
    ordered_json toJson() const;

    struct Changes {
        std::optional<qint64> id;
        std::optional<QString> name;
        std::optional<qint64> inventoryTypeId;
        std::optional<QString> inventoryTypeName;
        std::optional<qint64> inventoryTypeSeq;
        std::optional<qint64> categoryId;
        std::optional<QString> categoryName;
        std::optional<qint64> categorySequence;
        std::optional<qint64> productTypeId;
        std::optional<QString> productCode;
        std::optional<qint64> productRUKUnitId;
        std::optional<QString> productRUKUnitName;
        std::optional<QString> productRUKUnitSymbol;
        std::optional<QString> animalCategory;
        std::optional<bool> isEnabled;
        std::optional<QString> createdDate;
        std::optional<QString> createdBy;
        std::optional<qint64> sequence;
        std::optional<qint64> recordNumber;
        std::optional<QString> prodImageThumbURL;
        std::optional<bool> hasScanOption;
        std::optional<qint64> selectedScanOptionID;
        std::optional<ProductScanOptionModel> selectedScanOption;
        std::optional<double> enteredQuantity;
        std::optional<QList<RUKBuildProductOrder>> productOrderBuild;
        std::optional<QString> orderUUID;
        std::optional<qint64> isProcessedProduct;
        std::optional<QString> isProcessedAnimalCategory;
        std::optional<QString> productionCode;
        std::optional<QString> nearestAvailableShipDate;
        std::optional<QString> nextAvailableShipDate;
        std::optional<double> stockQty;
    };
    RUKStoreProductModel copyWith(const Changes& changes) const;

    friend bool operator==(const RUKStoreProductModel&, const RUKStoreProductModel&) = default;
};

} // namespace qv
