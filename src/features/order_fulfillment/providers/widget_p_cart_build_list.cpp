/*
 * Keeps the build rows of one product line as a published list of shared records and works out
 * their units and weights. A change copies the row pointers into a new list and publishes that, so
 * a list fetched earlier keeps its order and length while its records stay shared. The static
 * functions hold no state: they turn rows into editable copies and back, and read the line's scan
 * option to choose units, weights and columns.
 */
#include "features/order_fulfillment/providers/widget_p_cart_build_list.h"

#include "core/models/ruk_unit_types.h"
#include "features/orders/model/build_quantity.h"

#include <QUuid>

namespace qv {

namespace {

std::shared_ptr<const BuildRowList> published(BuildRowList rows) {
    return std::make_shared<const BuildRowList>(std::move(rows));
}

// The same four units for which toPounds gives a result; a unit added to one switch belongs in the
// other too, or weight columns would appear for amounts that have no conversion.
bool isWeightUnit(qint64 unitId) {
    switch (RUKUnitTypes::fromID(unitId)) {
    case RUKUnitTypes::kilograms:
    case RUKUnitTypes::litre:
    case RUKUnitTypes::pounds:
    case RUKUnitTypes::grams:
        return true;
    default:
        return false;
    }
}

// Shared by applyWeightRule and isComputedWeight, so the pounds are computed for the same packs
// whose weight is not typed.
bool isFixedWeightPack(const ProductScanOptionModel& option) {
    return option.isPrePacked == 1 && option.PrePackedMeasurementType == 0;
}

} // namespace

WidgetPCartBuildList::WidgetPCartBuildList()
    : Notifier(published({})) {}

// The hint is a shortcut. The default -1 fails the range test and an index gone stale after a
// removal fails the uuid test; both fall through to the scan, which returns the first match.
BuildRow WidgetPCartBuildList::rowOf(const QString& uuid, qsizetype hint) const {
    if (hint >= 0 && hint < rows().size() && rows().at(hint)->uuid == uuid) {
        return rows().at(hint);
    }
    for (const BuildRow& row : rows()) {
        if (row->uuid == uuid) {
            return row;
        }
    }
    return nullptr;
}

QStringList WidgetPCartBuildList::uuids() const {
    QStringList ids;
    ids.reserve(rows().size());
    for (const BuildRow& row : rows()) {
        ids << row->uuid;
    }
    return ids;
}

double WidgetPCartBuildList::builtQuantity() const {
    double sum = 0.0;
    for (const BuildRow& row : rows()) {
        sum += row->perUnitQty;
    }
    return BuildQuantity::rounded(sum);
}

void WidgetPCartBuildList::loadList(const BuildRowList& rows) {
    setState(published(rows));
}

void WidgetPCartBuildList::addItem(const BuildRow& row) {
    BuildRowList next = rows();
    next << row;
    setState(published(std::move(next)));
}

void WidgetPCartBuildList::removeItem(const BuildRow& row) {
    const QString uuid = row->uuid;
    BuildRowList next;
    for (const BuildRow& stored : rows()) {
        if (stored->uuid != uuid) {
            next << stored;
        }
    }
    setState(published(std::move(next)));
}

void WidgetPCartBuildList::updateItemUnitCount(const BuildRow& row, const RUKStoreProductModel& line) {
    // Has to come first, because the copy below takes its weights from `row`. The stored record is
    // then replaced, so an editor still holding the old one must fetch the new one through rowOf.
    applyWeightRule(*row, line);
    BuildRowList next;
    next.reserve(rows().size());
    for (const BuildRow& stored : rows()) {
        if (stored->uuid != row->uuid) {
            next << stored;
            continue;
        }
        next << std::make_shared<RUKBuildProductOrder>(stored->copyWith({.perUnitQty = row->perUnitQty,
                                                                         .perUnitQtyUnitId = row->perUnitQtyUnitId,
                                                                         .weightInLbs = row->weightInLbs,
                                                                         .weightInKgs = row->weightInKgs}));
    }
    setState(published(std::move(next)));
}

BuildRow WidgetPCartBuildList::newRow() {
    auto row = std::make_shared<RUKBuildProductOrder>(RUKBuildProductOrder::empty());
    row->uuid = QUuid::createUuid().toString(QUuid::WithoutBraces);
    return row;
}

BuildRowList WidgetPCartBuildList::copiesOf(const QList<RUKBuildProductOrder>& rows) {
    BuildRowList copies;
    copies.reserve(rows.size());
    for (const RUKBuildProductOrder& row : rows) {
        copies << std::make_shared<RUKBuildProductOrder>(row);
    }
    return copies;
}

QList<RUKBuildProductOrder> WidgetPCartBuildList::valuesOf(const BuildRowList& rows) {
    QList<RUKBuildProductOrder> values;
    values.reserve(rows.size());
    for (const BuildRow& row : rows) {
        values << *row;
    }
    return values;
}

// 500 grams give 500 / 1000 * 2.204623 = 1.1023115 pounds.
std::optional<double> WidgetPCartBuildList::toPounds(double amount, qint64 unitId) {
    switch (RUKUnitTypes::fromID(unitId)) {
    case RUKUnitTypes::kilograms:
    case RUKUnitTypes::litre: // a litre is weighed as a kilogram
        return amount * kLbsPerKg;
    case RUKUnitTypes::pounds:
        return amount;
    case RUKUnitTypes::grams:
        return amount / 1000.0 * kLbsPerKg;
    default:
        return std::nullopt;
    }
}

// With a quantity of 2, an option Quantity of 12 and a PrePackedQty of 5 in pounds, the row gets 2
// * 12 * 5 = 120 pounds and 120 / 2.204623, about 54.43, kilograms.
void WidgetPCartBuildList::applyWeightRule(RUKBuildProductOrder& row, const RUKStoreProductModel& line) {
    if (const std::optional<ProductScanOptionModel>& option = line.selectedScanOption) {
        row.perUnitQtyUnitId = option->OptionUnitID;
        if (line.hasScanOption && isFixedWeightPack(*option)) {
            // A pack unit without a conversion sets the pounds to 0 instead of leaving an earlier
            // figure.
            row.weightInLbs =
                toPounds(row.perUnitQty * option->Quantity * option->PrePackedQty, option->PrePackedUnitID)
                    .value_or(0.0);
        }
    }
    // Runs with or without an option, so kilograms written into the row beforehand give way to the
    // figure from the pounds.
    row.weightInKgs = row.weightInLbs / kLbsPerKg;
}

// A pre-packed option of at least one unit gives a row in the option's unit; a line without scan
// options gives one in its own unit, 10 kilograms starting at 22.04623 pounds. Other lines get
// none.
std::optional<RUKBuildProductOrder> WidgetPCartBuildList::defaultBuildRow(const RUKStoreProductModel& line) {
    const std::optional<ProductScanOptionModel>& option = line.selectedScanOption;
    if (line.hasScanOption && option && option->isPrePacked == 1 && option->Quantity >= 1.0) {
        BuildRow row = newRow();
        row->perUnitQtyUnitId = option->OptionUnitID;
        return *row;
    }
    if (!line.hasScanOption && line.productRUKUnitId != 0) {
        BuildRow row = newRow();
        row->perUnitQtyUnitId = line.productRUKUnitId;
        // Other units carry the ordered amount itself as the starting weight.
        row->weightInLbs = toPounds(line.enteredQuantity, line.productRUKUnitId).value_or(line.enteredQuantity);
        return *row;
    }
    return std::nullopt;
}

// The line's own unit counts only when no option id is set and its unit id is at least 1;
// otherwise the option names the unit, and a missing option gives an empty name.
QString WidgetPCartBuildList::displayUnitName(const RUKStoreProductModel& line) {
    if (line.selectedScanOptionID != 0 || line.productRUKUnitId < 1) {
        return line.selectedScanOption ? line.selectedScanOption->OptionUnitName.toLower() : QString();
    }
    return line.productRUKUnitName.toLower();
}

bool WidgetPCartBuildList::isMultiUnitOption(const RUKStoreProductModel& line) {
    return line.hasScanOption && line.selectedScanOption && line.selectedScanOption->Quantity > 1.0;
}

bool WidgetPCartBuildList::hasWeightUnits(const RUKStoreProductModel& line) {
    if (isWeightUnit(line.productRUKUnitId)) {
        return true;
    }
    return line.selectedScanOptionID >= 1 && line.selectedScanOption &&
           isWeightUnit(line.selectedScanOption->PrePackedUnitID);
}

bool WidgetPCartBuildList::isComputedWeight(const RUKStoreProductModel& line) {
    return line.hasScanOption && line.selectedScanOption && isFixedWeightPack(*line.selectedScanOption);
}

} // namespace qv
