#pragma once

#include "core/state/notifier.h"
#include "core/state/provider.h"
#include "features/orders/model/r_u_k_build_product_order.h"
#include "features/orders/model/r_u_k_store_product_model.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace qv {

// The rows being edited are shared records: the editor of a row writes into the record it holds and
// every holder (the list, the dialog, the other watchers) sees the change.
using BuildRow = std::shared_ptr<RUKBuildProductOrder>;
using BuildRowList = QList<BuildRow>;

// The build rows of the one product line whose build list is open. Every operation publishes a new
// list object, so each one tells the watchers, even when the rows stay the same.
class WidgetPCartBuildList : public Notifier<std::shared_ptr<const BuildRowList>> {
public:
    // Pounds per kilogram, exactly as the back end reckons it.
    static constexpr double kLbsPerKg = 2.204623;

    WidgetPCartBuildList();

    const BuildRowList& rows() const { return *state(); }
    // The stored row with that uuid, or null; looked for first at `hint`, where its editor expects it.
    BuildRow rowOf(const QString& uuid, qsizetype hint = -1) const;
    QStringList uuids() const;
    // The sum of the rows' quantities, rounded as BuildQuantity compares them.
    double builtQuantity() const;

    void loadList(const BuildRowList& rows);
    void addItem(const BuildRow& row);
    // Drops every row with the row's uuid.
    void removeItem(const BuildRow& row);
    // Applies the weight rule to `row` in place, then puts a fresh record in the place of each stored
    // row of the same uuid: quantity, unit and weights from `row`, everything else from the stored row.
    void updateItemUnitCount(const BuildRow& row, const RUKStoreProductModel& line);

    // A new client-made row: empty, with a new random uuid.
    static BuildRow newRow();
    // Copies of the rows, as the dialog edits them; nothing written to them reaches the originals.
    static BuildRowList copiesOf(const QList<RUKBuildProductOrder>& rows);
    static QList<RUKBuildProductOrder> valuesOf(const BuildRowList& rows);

    // The weight rule: the option's unit, the computed weight in pounds where the option fixes it,
    // and the kilograms from the pounds.
    static void applyWeightRule(RUKBuildProductOrder& row, const RUKStoreProductModel& line);
    // The row a line without rows starts with, if its packaging gives one.
    static std::optional<RUKBuildProductOrder> defaultBuildRow(const RUKStoreProductModel& line);
    // Pounds of an amount in that unit id; none for a unit that is no weight or volume.
    static std::optional<double> toPounds(double amount, qint64 unitId);

    // What the editor, the dialog and the product line show of a line, always in lower case.
    static QString displayUnitName(const RUKStoreProductModel& line);
    // More than one unit per option unit: the "No. of Units" column.
    static bool isMultiUnitOption(const RUKStoreProductModel& line);
    // The line is weighed: the two weight columns.
    static bool hasWeightUnits(const RUKStoreProductModel& line);
    // Fixed-weight packs: pounds follow from the quantity and are not typed.
    static bool isComputedWeight(const RUKStoreProductModel& line);
};

// Lives as long as the app; the Build List action invalidates it before every dialog.
inline const Provider<WidgetPCartBuildList> widgetPCartBuildListProvider{
    "widgetPCartBuildListProvider",
    [](ProviderContainer&) { return std::make_shared<WidgetPCartBuildList>(); }, Lifetime::KeepAlive};

} // namespace qv
