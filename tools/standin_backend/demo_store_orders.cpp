/*
 * Answers the store-order procedures from products, stores, customers and users read once at
 * construction, and from orders that are kept in memory and changed by later calls. Requests enter
 * through callAs(), which handles the procedures that take the caller's id and passes the rest to
 * call(). Saving appends an order, while updates and comments change one in place and add to its
 * log; the lists filter and page copies of the same orders. The constructor must have filled the
 * products, stores, customers and users before seedOrders() runs, because the demo orders are
 * built from them.
 */
#include "standin_backend/demo_store_orders.h"

#include "core/time/date_time.h"

#include <QUuid>
#include <algorithm>
#include <stdexcept>

namespace qv::standin {

namespace {

const QString kShipDates = QStringLiteral("dbo.sp_ruk_order_getAllowedShipDate");
const QString kItemDetail = QStringLiteral("dbo.sp_mb_ruk_item_details_Select");
const QString kOrderById = QStringLiteral("dbo.sp_ruk_order_view_byId");
const QString kOrderSave = QStringLiteral("dbo.sp_ruk_orders_New_Save");
const QString kStore = QStringLiteral("dbo.sp_mb_ruk_stores_selectbyID");
const QString kItemSearch = QStringLiteral("dbo.sp_mb_ruk_orders_searchitems");
const QString kOrderList = QStringLiteral("dbo.sp_ruk_order_list_select");
const QString kSessionList = QStringLiteral("dbo.sp_ruk_order_session_list_select");
const QString kSessionLogInsert = QStringLiteral("dbo.sp_ruk_order_session_log_insert");
const QString kUpdate = QStringLiteral("dbo.sp_ruk_order_update");
const QString kDayCounts = QStringLiteral("dbo.sp_ruk_order_count_calendar_widget");
const QString kWeekList = QStringLiteral("dbo.sp_ruk_order_list_wdget_weekCal_select");
const QString kMyTasks = QStringLiteral("dbo.sp_ruk_order_fulfillment_my_tasks_select");
const QString kAllOrders = QStringLiteral("dbo.sp_ruk_order_fulfillment_list_all_select");
// The names a caller may sort by are also the keys of the order objects, because fulfillmentList()
// looks the chosen name up in the order unchanged. A name added here that is no key of an order
// would make all orders compare as equal.
const QStringList kSortFields{"createdDate", "shipDate", "referenceNumber", "assignedToName", "orderStatus", "priority"};

// Session-log kinds and the order statuses the updates set.
constexpr qint64 kLogCreated = 1;
// Also used for entries that leave the status as it is, such as a stored build list.
constexpr qint64 kLogStatusChange = 2;
constexpr qint64 kLogComment = 3;
// The numeric order of the statuses matters: statusPath() and update() compare them with < and >=,
// so a new status has to fit into the sequence. Statuses 0, 6 and 7 also occur but have no
// constant here.
constexpr qint64 kSubmitted = 1;
constexpr qint64 kAssigned = 2;
constexpr qint64 kReassigned = 3;
constexpr qint64 kProcessing = 4;
constexpr qint64 kShipped = 5;
constexpr qint64 kCancelled = 8;

// Fixed, so the creation dates of product and scan-option rows do not depend on the day of the
// run.
const char* const kCatalogueDate = "2025-01-06T08:00:00.000";

// Only a JSON integer counts. A number sent as text ("5"), a fraction (5.0), a boolean or null
// gives the fallback, just as an absent key does.
qint64 intOf(const ordered_json& parameters, std::string_view key, qint64 fallback) {
    const ordered_json* value = qv::json::find(parameters, key);
    return value && value->is_number_integer() ? value->get<qint64>() : fallback;
}

// Read anew on each call, so a run that passes midnight moves on to the next day, while the seeded
// orders keep the dates they got at construction.
QDate today() {
    return DateTime::now().date();
}

// Steps one calendar day at a time and counts down only on Monday to Friday (1 to 5 in Qt), so a
// Friday plus 1 gives the following Monday. With 0 days the start comes back unchanged, even if it
// is a Saturday. Holidays count as ordinary weekdays.
QDate addWeekdays(QDate from, int days) {
    QDate day = from;
    while (days > 0) {
        day = day.addDays(1);
        days -= day.dayOfWeek() <= 5 ? 1 : 0;
    }
    return day;
}

QString dayText(QDate day) {
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

std::string isoText(const DateTime& at) {
    return at.toIso8601().toStdString();
}

// The fulfillment state that goes with an order status.
qint64 fulfillmentOf(qint64 status) {
    // Several statuses share a state: 2 and 3 give 1, and 6 and 7 give 5. Statuses 0 and 1, like
    // any unknown value, give 0, which is also what save() writes for a new order.
    switch (status) {
    case kAssigned:
    case kReassigned:
        return 1;
    case kProcessing:
        return 2;
    case kShipped:
        return 4;
    case 6:
    case 7:
        return 5;
    case kCancelled:
        return 6;
    default:
        return 0;
    }
}

// The statuses a demo order went through to reach `status`, after being placed.
QList<qint64> statusPath(qint64 status) {
    // The path leaves out the placing itself, so 0 and 1 give an empty list. Traced through the
    // conditions: 3 gives 2, 3; 5 gives 2, 4, 5; 7 gives 2, 4, 5, 7; and 8 gives 2, 8, since a
    // cancelled order skips processing and shipping.
    QList<qint64> path;
    if (status >= kAssigned) {
        path << kAssigned;
    }
    if (status == kReassigned) {
        path << kReassigned;
    }
    if (status >= kProcessing && status < kCancelled) {
        path << kProcessing;
    }
    if (status >= kShipped && status < kCancelled) {
        path << kShipped;
    }
    // Covers 6, 7 and 8, which are end points and appear only as the last step. Status 5 was
    // already added by the condition above, so the comparison must stay strict or it would appear
    // twice.
    if (status > kShipped) {
        path << status;
    }
    return path;
}

// Drops the time of day, so orders can be compared with calendar days. A missing, non-text or
// unreadable value gives an invalid date, which equals no valid day; such an order is counted on
// no day and falls outside a week filter.
QDate dayOf(const ordered_json& order, std::string_view key) {
    const ordered_json* value = qv::json::find(order, key);
    if (!value || !value->is_string()) {
        return {};
    }
    const std::optional<DateTime> at = DateTime::parse(QString::fromStdString(value->get<std::string>()));
    return at ? at->date() : QDate();
}

// Accepts just the plain day form; a text with a time behind the date gives an invalid date, as an
// absent key does. Callers test isValid() and decide whether that is an error (dayCounts) or means
// no filter (fulfillmentList).
QDate dayParameter(const ordered_json& parameters, std::string_view key) {
    return QDate::fromString(textOf(parameters, key), QStringLiteral("yyyy-MM-dd"));
}

// Texts and numbers compare by value; a missing or null value sorts first.
bool lessThan(const ordered_json* a, const ordered_json* b) {
    const bool aNull = !a || a->is_null();
    const bool bNull = !b || b->is_null();
    if (aNull || bNull) {
        // Two missing values must count as equal, not as less than each other, because
        // std::stable_sort requires a strict ordering.
        return aNull && !bNull;
    }
    if (a->is_number() && b->is_number()) {
        // Comparing as double lets whole numbers and fractions be ordered against each other.
        return a->get<double>() < b->get<double>();
    }
    if (a->is_string() && b->is_string()) {
        // Compares bytes, so "Zoe" sorts before "adam": upper-case letters come before lower-case
        // ones.
        return a->get<std::string>() < b->get<std::string>();
    }
    // Values of different kinds, such as a text and a number, are treated as equal, so neither
    // moves ahead of the other.
    return false;
}

// For an order that exists but whose status or assignee rules the action out; a missing order is
// answered with SP-404 instead.
StandinReply refused(const QString& message) {
    return StandinReply::failure(QStringLiteral("SP-403"), message);
}

// One page of `rows` (pages from 1).
ordered_json page(const ordered_json& rows, const ordered_json& parameters, qint64 defaultLimit) {
    // A page or limit below 1 is raised to 1, so the start index cannot become negative. Page 2
    // with a limit of 30 covers the indexes 30 to 59, and a page past the end gives an empty array
    // rather than an error.
    const qint64 number = std::max<qint64>(1, intOf(parameters, "paging_page", 1));
    const qint64 limit = std::max<qint64>(1, intOf(parameters, "paging_limit", defaultLimit));
    ordered_json slice = ordered_json::array();
    for (qint64 i = (number - 1) * limit; i < qint64(rows.size()) && i < number * limit; ++i) {
        slice.push_back(rows[size_t(i)]);
    }
    return slice;
}

ordered_json scanOptionRow(const ordered_json& option, qint64 productId) {
    // The flag is stored as the number 1 or 0, not as a boolean. When it is not 1, the PrePacked
    // unit fields are sent as 0 and empty texts, so the row has the same keys either way.
    const bool prePacked = option.at("isPrePacked").get<qint64>() == 1;
    return {{"ID", option.at("ID")},
            {"ProductID", productId},
            {"OptionUnitID", option.at("OptionUnitID")},
            {"OptionUnitName", option.at("OptionUnitName")},
            {"OptionUnitSymbol", option.at("OptionUnitSymbol")},
            {"Name", option.at("Name")},
            {"Description", ""},
            {"Quantity", option.at("Quantity")},
            {"isAvailableForCustomer", 1},
            {"PerQTYUnitID", option.at("OptionUnitID")},
            {"PerQTYUnitName", option.at("OptionUnitName")},
            {"PerQTYUnitSymbol", option.at("OptionUnitSymbol")},
            {"isPrePacked", option.at("isPrePacked")},
            {"PrePackedQty", option.at("PrePackedQty")},
            {"PrePackedUnitID", prePacked ? option.at("OptionUnitID") : ordered_json(0)},
            {"PrePackedUnitName", prePacked ? option.at("OptionUnitName") : ordered_json("")},
            {"PrePackedUnitSymbol", prePacked ? option.at("OptionUnitSymbol") : ordered_json("")},
            {"PrePackedMeasurementType", 0},
            {"CreatedDate", kCatalogueDate},
            {"CreatedBy", "catalogue"}};
}

// The nearest day the product can ship, "" when it can ship now.
QString nearestShipDay(const ordered_json& product) {
    // "shipInDays" counts weekdays from today: with 2 on a Thursday the product ships on Monday. A
    // value of 0 gives the empty text.
    const int days = int(product.at("shipInDays").get<qint64>());
    return days > 0 ? dayText(addWeekdays(today(), days)) : QString();
}

QString customerNameOf(const ordered_json& order) {
    const ordered_json* customer = qv::json::find(order, "customerInfo");
    if (!customer || !customer->is_object()) {
        return {};
    }
    // Only the integer 1 marks a company. With anything else, a boolean included, the name is put
    // together from the person's fields.
    if (intOf(*customer, "isCompany", 0) == 1) {
        return textOf(*customer, "companyName");
    }
    // Trimming removes the space that would be left over when the first or last name is missing.
    return (textOf(*customer, "firstName") + QLatin1Char(' ') + textOf(*customer, "lastName")).trimmed();
}

} // namespace

// Gives the ten weekdays after the order date; the order date itself is never among them. For a
// Friday the rows run from the next Monday to the Friday two weeks after the order date.
ordered_json demoShipDateRows(QDate orderDate) {
    ordered_json rows = ordered_json::array();
    QDate day = orderDate;
    for (int i = 0; i < 10; ++i) {
        // Each step starts from the previous result, so the days stay in ascending order without
        // repeats, and a weekend is skipped once.
        day = addWeekdays(day, 1);
        rows.push_back({{"Year", day.year()},
                        {"Month", day.month()},
                        {"Day", day.day()},
                        {"FullDate", DateTime::fromDate(day).toIso8601().toStdString()},
                        {"Title", day.toString(QStringLiteral("ddd, MMM d")).toStdString()},
                        {"Description", ""}});
    }
    return rows;
}

// Throws when a needed list is missing or when a user row lacks one of the copied fields, so a
// constructed object has its data and its demo orders ready.
DemoStoreOrders::DemoStoreOrders(const QDir& folder) {
    const ordered_json data = readDemoFile(folder, QStringLiteral("store_orders.json"));
    inventoryTypes_ = data.value("inventoryTypes", ordered_json());
    products_ = data.value("products", ordered_json());
    stores_ = data.value("stores", ordered_json());
    customers_ = data.value("customers", ordered_json());
    // Products and customers must also be non-empty, because seedOrders() picks from them with a
    // remainder by their size, and a remainder by zero is undefined.
    if (!inventoryTypes_.is_array() || !products_.is_array() || !stores_.is_array() ||
        !customers_.is_array() || products_.empty() || customers_.empty()) {
        throw std::runtime_error("demo data: store_orders.json needs \"inventoryTypes\", \"products\", "
                                 "\"stores\" and \"customers\"");
    }
    users_ = ordered_json::array();
    for (const ordered_json& u :
         readDemoFile(folder, QStringLiteral("users.json")).value("users", ordered_json::array())) {
        // Copies five named fields rather than the whole user, because these rows are sent out in
        // the reply to "Assign"; anything else kept in users.json stays out of it.
        users_.push_back({{"ID", u.at("ID")},
                          {"EmployeeID", u.at("EmployeeID")},
                          {"FirstName", u.at("FirstName")},
                          {"LastName", u.at("LastName")},
                          {"ProfileCode", u.at("ProfileCode")}});
    }
    // Has to come last: the seeding reads products, stores and customers, and looks up user names
    // for the log entries.
    seedOrders();
}

// Must agree with the dispatch in call(). A name added here without a branch there would end in
// the final return and be answered as an item search.
bool DemoStoreOrders::serves(const QString& procedure) const {
    return procedure == kShipDates || procedure == kItemDetail || procedure == kOrderById ||
           procedure == kOrderSave || procedure == kStore || procedure == kItemSearch || procedure == kOrderList ||
           procedure == kSessionList || procedure == kSessionLogInsert || procedure == kUpdate ||
           procedure == kDayCounts || procedure == kWeekList || procedure == kMyTasks || procedure == kAllOrders;
}

StandinReply DemoStoreOrders::callAs(const QString& procedure, const ordered_json& parameters,
                                     qint64 loginId) {
    // The object test is repeated in these conditions so that any other JSON value falls through
    // to call(), which answers it with API-400.
    if (parameters.is_object() && procedure == kSessionLogInsert) {
        return insertComment(parameters, loginId);
    }
    if (parameters.is_object() && procedure == kUpdate) {
        return update(parameters, loginId);
    }
    // Of these three lists only My Tasks uses the login id; the other two get it along the way.
    if (parameters.is_object() && (procedure == kWeekList || procedure == kMyTasks || procedure == kAllOrders)) {
        return fulfillmentList(procedure, parameters, loginId);
    }
    return call(procedure, parameters);
}

StandinReply DemoStoreOrders::call(const QString& procedure, const ordered_json& parameters) {
    if (!parameters.is_object()) {
        return StandinReply::failure("API-400", "The parameters are no JSON object.");
    }
    if (procedure == kShipDates) {
        // A missing or malformed "OrderInputDate" is not an error: the ship dates are then counted
        // from today.
        const QDate given =
            QDate::fromString(textOf(parameters, "OrderInputDate"), QStringLiteral("yyyy-MM-dd"));
        return StandinReply::success(
            qv::json::writeCompactText(demoShipDateRows(given.isValid() ? given : today())));
    }
    if (procedure == kItemDetail) {
        return itemDetail(parameters);
    }
    if (procedure == kStore) {
        return store(parameters);
    }
    if (procedure == kOrderSave) {
        return save(parameters);
    }
    if (procedure == kOrderList) {
        return list(parameters);
    }
    if (procedure == kOrderById) {
        return orderById(parameters);
    }
    if (procedure == kSessionList) {
        return sessionList(parameters);
    }
    if (procedure == kDayCounts) {
        return dayCounts(parameters);
    }
    // Reached when call() is used directly, without a user. With login 0 a comment is logged under
    // "0", and My Tasks looks for orders assigned to "0". Every procedure named here must have a
    // branch in callAs(); otherwise the two methods would call each other without end.
    if (procedure == kSessionLogInsert || procedure == kUpdate || procedure == kWeekList || procedure == kMyTasks ||
        procedure == kAllOrders) {
        return callAs(procedure, parameters, 0);
    }
    // The item search has no test of its own, so this line also takes any name that serves() would
    // not accept.
    return search(parameters);
}

// Returns a pointer into products_, or null for an unknown id, which itemDetail() turns into an
// empty list.
const ordered_json* DemoStoreOrders::product(qint64 id) const {
    for (const ordered_json& p : products_) {
        if (p.at("id").get<qint64>() == id) {
            return &p;
        }
    }
    return nullptr;
}

// An area id without an entry gives an empty name, so a product with such an id still gets its
// row.
QString DemoStoreOrders::inventoryName(qint64 id) const {
    for (const ordered_json& type : inventoryTypes_) {
        if (type.at("id").get<qint64>() == id) {
            return QString::fromStdString(type.at("name").get<std::string>());
        }
    }
    return {};
}

// Serves both the item search and the seeded order lines. seedOrders() overwrites the scan option,
// the quantity and the "orderUUID" afterwards; in a search result they keep the neutral values set
// here.
ordered_json DemoStoreOrders::productRow(const ordered_json& p, qint64 recordNumber) const {
    const qint64 area = p.at("inventoryTypeID").get<qint64>();
    // Worked out anew for every row, because it depends on today. Both ship-date fields get this
    // one value.
    const QString nearest = nearestShipDay(p);
    return {{"id", p.at("id")},
            {"name", p.at("name")},
            {"inventoryTypeID", area},
            {"inventoryTypeName", inventoryName(area).toStdString()},
            {"inventoryTypeSeq", area},
            {"categoryID", p.at("categoryID")},
            {"categoryName", p.at("categoryName")},
            {"categorySequence", p.at("categoryID")},
            {"productTypeID", 1},
            {"productCode", p.at("productCode")},
            {"productRUKUnitID", p.at("unitID")},
            {"productRUKUnitName", p.at("unitName")},
            {"productRUKUnitSymbol", p.at("unitSymbol")},
            {"animalCategory", p.at("animalCategory")},
            {"isEnabled", true},
            {"created_Date", kCatalogueDate},
            {"created_By", "catalogue"},
            {"sequence", p.at("id")},
            {"recordNumber", recordNumber},
            {"prodImageThumbURL", ""},
            {"hasScanOption", !p.at("scanOptions").empty()},
            {"selectedScanOptionID", 0},
            {"selectedScanOption", nullptr},
            {"enteredQuantity", 1.0},
            {"productOrderBuild", nullptr},
            {"orderUUID", ""},
            {"isProcessedProduct", p.at("isProcessedProduct")},
            {"isProcessedAnimalCategory", p.at("animalCategory")},
            {"production_code", ""},
            {"nearestAvailableShipDate", nearest.toStdString()},
            {"nextAvailableShipDate", nearest.toStdString()},
            {"stockQty", p.at("stockQty")}};
}

// "SearchKey" matches name or code, ignoring case; "SearchSelectedInventory" holds storage-area ids as
// texts, where "0", an empty list or none means every area.
StandinReply DemoStoreOrders::search(const ordered_json& parameters) const {
    const QString key = textOf(parameters, "SearchKey").trimmed();
    QList<qint64> areas;
    if (const ordered_json* selected = qv::json::find(parameters, "SearchSelectedInventory");
        selected && selected->is_array()) {
        for (const ordered_json& id : *selected) {
            // An entry that is not a text, or a text that is not a number, becomes 0. Since a 0
            // anywhere lifts the area filter, ["3", "x"] finds products in every area, not just in
            // area 3.
            areas << (id.is_string() ? QString::fromStdString(id.get<std::string>()).toLongLong() : 0);
        }
    }
    const bool everyArea = areas.isEmpty() || areas.contains(0);
    ordered_json found = ordered_json::array();
    for (const ordered_json& p : products_) {
        const QString name = QString::fromStdString(p.at("name").get<std::string>());
        const QString code = QString::fromStdString(p.at("productCode").get<std::string>());
        if ((everyArea || areas.contains(p.at("inventoryTypeID").get<qint64>())) &&
            (key.isEmpty() || name.contains(key, Qt::CaseInsensitive) ||
             code.contains(key, Qt::CaseInsensitive))) {
            // The number is counted over all matches before the page is cut, so with the default
            // limit of 20 the second page starts at record 21.
            found.push_back(productRow(p, qint64(found.size()) + 1));
        }
    }
    return StandinReply::success(qv::json::writeCompactText(page(found, parameters, 20)));
}

StandinReply DemoStoreOrders::itemDetail(const ordered_json& parameters) const {
    const ordered_json* p = product(intOf(parameters, "ID", 0));
    // An unknown product is answered with success and an empty list, unlike an unknown store or
    // order, which gives SP-404.
    if (!p) {
        return StandinReply::success("[]");
    }
    const qint64 id = p->at("id").get<qint64>();
    const qint64 area = p->at("inventoryTypeID").get<qint64>();
    const double stock = p->at("stockQty").get<double>();
    ordered_json options = ordered_json::array();
    for (const ordered_json& option : p->at("scanOptions")) {
        options.push_back(scanOptionRow(option, id));
    }
    // A product lies in a single area, so at most one of the "Is_in" flags is 1. The ids passed
    // below tie each flag to its area: 1 others, 2 cooler, 3 freezer, 4 dry storage. The flags and
    // the stock texts must use the same ids to agree.
    const auto inArea = [area](qint64 which) { return area == which ? 1 : 0; };
    // The stock per area is sent as text while "StockQty" stays a number. A freezer product with
    // 12.5 in stock gives "12.5" for the freezer and "0" for the other areas.
    const auto stockIn = [&](qint64 which) {
        return area == which ? QString::number(stock).toStdString() : "0";
    };
    const ordered_json inventory{{"ID", id},
                                 {"Code", p->at("productCode")},
                                 {"Name", p->at("name")},
                                 {"CategoryID", p->at("categoryID")},
                                 {"CategoryName", p->at("categoryName")},
                                 {"SupplierName", "RUK"}, // the plant's own products
                                 {"RUKUnitID", p->at("unitID")},
                                 {"RUKUnitName", p->at("unitName")},
                                 {"RUKUnitSymbol", p->at("unitSymbol")},
                                 {"StockQty", stock},
                                 {"InventoryLocation", inventoryName(area).toStdString()},
                                 {"Is_inDryStorage", inArea(4)},
                                 {"Is_inFreezer", inArea(3)},
                                 {"Is_inCooler", inArea(2)},
                                 {"Is_inRTE", 0},
                                 {"Is_inOthers", inArea(1)},
                                 {"StockQTY_DryStorage", stockIn(4)},
                                 {"StockQTY_Freezer", stockIn(3)},
                                 {"StockQTY_Cooler", stockIn(2)},
                                 {"StockQTY_RTE", "0"},
                                 {"StockQTY_Others", stockIn(1)}};
    const QString nearest = nearestShipDay(*p);
    const ordered_json row{{"ID", id},
                           {"Name", p->at("name")},
                           {"ScanOptionList", options},
                           {"InventoryProductInfo", inventory},
                           {"SelectedScanOptionID", 0},
                           {"InventoryTypeID", area},
                           {"CategoryID", p->at("categoryID")},
                           {"ProductTypeID", 1},
                           {"ProductCode", p->at("productCode")},
                           {"AnimalCategory", p->at("animalCategory")},
                           {"IsEnabled", true},
                           {"NearestAvailableShipDate", nearest.toStdString()},
                           {"NextAvailableShipDate", nearest.toStdString()},
                           {"IsProcessedProduct", p->at("isProcessedProduct")},
                           {"ProductionCode", ""}};
    return StandinReply::success(qv::json::writeCompactText(ordered_json::array({row})));
}

StandinReply DemoStoreOrders::store(const ordered_json& parameters) const {
    const qint64 id = intOf(parameters, "ID", 0);
    for (const ordered_json& s : stores_) {
        if (s.at("ID").get<qint64>() == id) {
            // Works on a copy, so the fields added for the reply do not change the stored row.
            ordered_json order = s.at("order");
            order["customerTypeId"] = 1;
            order["stellmarkStoreId"] = id;
            // The order travels as JSON text inside a one-row list, so a reader has to parse
            // twice: first the list, then the text under "jsonReturnString".
            const ordered_json rows =
                ordered_json::array({{{"jsonReturnString", qv::json::writeCompact(order)}}});
            return StandinReply::success(qv::json::writeCompactText(rows));
        }
    }
    return StandinReply::failure("SP-404", "Store not found.");
}

// Checks first and changes state afterwards, so a refused order uses up no id.
StandinReply DemoStoreOrders::save(const ordered_json& parameters) {
    const ordered_json* products = qv::json::find(parameters, "products");
    if (!products || !products->is_array() || products->empty()) {
        return StandinReply::failure("VAL-001", "An order needs at least one product.");
    }
    // A cart left from an earlier day may still carry a ship date that has gone by.
    if (const std::optional<DateTime> shipDate = DateTime::parse(textOf(parameters, "shipDate"));
        shipDate && shipDate->date() < today()) {
        return StandinReply::failure("SP-409", "Ship date closed");
    }
    // Takes over everything the caller sent, including fields unknown here, and orderById()
    // returns them later. The assignments below come after the copy so that values sent under the
    // same names are replaced.
    ordered_json order = parameters;
    // The counter has to start above the seeded ids, which run upwards from 501, because the
    // lookups by id stop at the first match.
    const qint64 id = nextOrderId_++;
    // The id at the end keeps references of the same day apart: order 540 gets today's date as six
    // digits between "SO-" and "-540".
    const QString reference =
        QStringLiteral("SO-%1-%2").arg(today().toString(QStringLiteral("yyMMdd"))).arg(id);
    order["id"] = id;
    order["referenceNumber"] = reference.toStdString();
    // Status 1 lets the order be assigned right away; update() refuses an assignment below it.
    order["orderStatus"] = 1;
    order["fulfillmentStatus"] = 0;
    // Counts the order lines, not the quantities: two lines of 5 pieces each give 2.
    order["itemCount"] = products->size();
    order["createdDate"] = DateTime::now().toIso8601().toStdString();
    // Stored with the order because the fulfillment lists search and sort by it. It has to follow
    // the copy above, as it is read from "customerInfo".
    order["customerName"] = customerNameOf(order).toStdString();
    orders_.push_back(order);
    const ordered_json rows =
        ordered_json::array({{{"id", id}, {"referenceNumber", reference.toStdString()}}});
    return StandinReply::success(qv::json::writeCompactText(rows));
}

// Newest first; "orderStatusFilter" (status ids) limits the rows, none or an empty list means every
// status. Each row carries the number of matching orders as "totalRecordCount".
StandinReply DemoStoreOrders::list(const ordered_json& parameters) const {
    QList<qint64> statuses;
    if (const ordered_json* filter = qv::json::find(parameters, "orderStatusFilter");
        filter && filter->is_array()) {
        for (const ordered_json& status : *filter) {
            // Entries that are no integers are skipped. If nothing remains, the filter counts as
            // empty and every status is listed, whereas fulfillmentList() finds nothing without a
            // valid status.
            if (status.is_number_integer()) {
                statuses << status.get<qint64>();
            }
        }
    }
    ordered_json matching = ordered_json::array();
    // Newest means added last, not the latest "createdDate". The two differ among the seeded
    // orders, whose creation days repeat every ten orders.
    for (auto it = orders_.rbegin(); it != orders_.rend(); ++it) {
        if (statuses.isEmpty() || statuses.contains(it->at("orderStatus").get<qint64>())) {
            matching.push_back(*it);
        }
    }
    // Needs a second pass, because the total is known only after all orders are tested. It has to
    // run before paging so that each row reports all matches and not just the size of its page.
    for (ordered_json& row : matching) {
        row["totalRecordCount"] = matching.size();
    }
    return StandinReply::success(qv::json::writeCompactText(page(matching, parameters, 30)));
}

// Sends the stored order whole, with its lines and its log.
StandinReply DemoStoreOrders::orderById(const ordered_json& parameters) const {
    const qint64 id = intOf(parameters, "ID", 0);
    for (const ordered_json& order : orders_) {
        if (order.at("id").get<qint64>() == id) {
            return StandinReply::success(qv::json::writeCompactText(ordered_json::array({order})));
        }
    }
    return StandinReply::failure("SP-404", "Order not found.");
}

// Orders at start, spread over the current and the next two weeks in every status, store and customer
// orders alike; those past "placed" are assigned to the demo users 101 and 102. Each has the log of the
// steps that brought it there.
void DemoStoreOrders::seedOrders() {
    // Qt numbers Monday 1 and Sunday 7, so on a Wednesday this goes back 2 days, and on a Sunday
    // it goes back 6 to the Monday before.
    const QDate monday = today().addDays(1 - today().dayOfWeek());
    for (int i = 0; i < kDemoOrderCount; ++i) {
        const qint64 id = 501 + i;
        // Runs through 0 to 8. As 9 is a multiple of 3, store orders, at every third i, get the
        // statuses 0, 3 and 6, and customer orders get the other six.
        const qint64 status = i % 9;
        const bool storeOrder = i % 3 == 0;
        // Alternates between 1 and 2 from one store order to the next: i = 0 gives 1, i = 3 gives
        // 2, i = 6 gives 1. The store is then picked by position, so the first two stores in the
        // file should carry these ids.
        const qint64 storeId = 1 + (i / 3) % 2;
        const ordered_json& who = storeOrder ? stores_.at(size_t(storeId - 1)).at("order")
                                             : customers_.at(size_t(i) % customers_.size());
        // Between one and ten days ago, at 08:00 plus i minutes. For i = 12 that is three days ago
        // at 08:12.
        const DateTime created = DateTime::fromDate(today().addDays(-1 - i % 10)).addSecs(8 * 3600 + 60 * i);
        // Since 8 and 21 share no factor, 21 orders in a row hit 21 different days, weekends
        // included. For i = 5, 40 % 21 = 19 gives the Saturday of the third week.
        const QDate shipDay = monday.addDays((i * 8) % 21);
        ordered_json lines = ordered_json::array();
        // Gives one to three lines per order: i % 3 = 0 makes one line, i % 3 = 2 makes three.
        for (int k = 0; k <= i % 3; ++k) {
            // The remainder wraps the index round the product list, so any non-empty list works
            // and the choice is the same in every run.
            const ordered_json& p = products_.at(size_t(i * 7 + k * 13) % products_.size());
            ordered_json line = productRow(p, k + 1);
            // Each product picked here needs at least one scan option, because at(0) throws on an
            // empty list.
            const ordered_json& option = p.at("scanOptions").at(0);
            line["selectedScanOptionID"] = option.at("ID");
            line["selectedScanOption"] = scanOptionRow(option, p.at("id").get<qint64>());
            // Ranges from 2 to 6: i = 4 and k = 1 give 2 + 5 % 5 = 2.
            line["enteredQuantity"] = 2.0 + double((i + k) % 5);
            const QString name = QStringLiteral("demo-order-%1-line-%2").arg(id).arg(k);
            // A version 5 UUID is computed from the name, so a line keeps the same id in every
            // run. update() finds the line of a build list by it, which is why the name has to
            // differ for each order and line.
            line["orderUUID"] =
                QUuid::createUuidV5(QUuid(), name).toString(QUuid::WithoutBraces).toStdString();
            lines.push_back(std::move(line));
        }
        // Starts as the order looks when placed: status 0 stays 0, any other begins at 1 and is
        // raised step by step below. The ship method is the store's id for store orders, and 4 or
        // 5 for customer orders, where i % 3 is 1 or 2.
        ordered_json order{{"id", id},
                           {"orderTypeId", 1},
                           {"customerTypeId", storeOrder ? 1 : 2},
                           {"stellmarkStoreId", storeOrder ? storeId : 0},
                           {"customerId", 0},
                           {"shipMethodId", storeOrder ? storeId : 3 + i % 3},
                           {"shipDate", isoText(DateTime::fromDate(shipDay))},
                           {"customerInfo", who.at("customerInfo")},
                           {"addressAndContactInfoList", who.at("addressAndContactInfoList")},
                           {"contactPersonsList", who.at("contactPersonsList")},
                           {"products", lines},
                           {"orderSessionList", ordered_json::array()},
                           {"createdDate", isoText(created)},
                           {"createdBy", userName(104).toStdString()},
                           {"createdByID", "104"},
                           {"createdChannel", "QvMobile"},
                           {"orderStatus", status == 0 ? 0 : kSubmitted},
                           {"fulfillmentStatus", 0},
                           {"itemCount", lines.size()},
                           {"referenceNumber", QStringLiteral("SO-%1-%2")
                                                   .arg(created.date().toString(QStringLiteral("yyMMdd")))
                                                   .arg(id)
                                                   .toStdString()},
                           {"assignedTo", ""},
                           {"assignedToName", ""},
                           {"assignedDate", nullptr},
                           {"priority", i % 4},
                           {"actualShipDate", nullptr},
                           {"actualShippedByID", nullptr},
                           {"sourceOrderID", nullptr}};
        order["customerName"] = customerNameOf(order).toStdString();
        // Must come before the steps, so that the log opens with the placing and records the
        // status the order had then.
        addLogEntry(order, kLogCreated, QStringLiteral("Order placed."), 104);
        // Changes after every nine orders: 0 to 8 go to 101, 9 to 17 to 102. As a block of nine
        // covers each status once, both users get orders in the same range of statuses.
        const qint64 assignee = (i / 9) % 2 == 0 ? 101 : 102;
        for (qint64 step : statusPath(status)) {
            // A reassigned order passes here twice and ends with the same assignee, since that is
            // fixed per order.
            if (step == kAssigned || step == kReassigned) {
                order["assignedTo"] = QString::number(assignee).toStdString();
                order["assignedToName"] = userName(assignee).toStdString();
                order["assignedDate"] = isoText(created.addSecs(3600));
            }
            // Reached also by orders that end in status 6 or 7, as their path leads through
            // shipping. The time is 15:00 on the planned ship day.
            if (step == kShipped) {
                order["actualShipDate"] = isoText(DateTime::fromDate(shipDay).addSecs(15 * 3600));
                order["actualShippedByID"] = assignee;
            }
            // The status is set before the entry is logged, because addLogEntry() copies it from
            // the order.
            order["orderStatus"] = step;
            order["fulfillmentStatus"] = fulfillmentOf(step);
            addLogEntry(order, kLogStatusChange, QStringLiteral("Status changed."), assignee);
        }
        if (i % 4 == 0) {
            addLogEntry(order, kLogComment, QStringLiteral("Please call before delivery."), 104);
        }
        orders_.push_back(std::move(order));
    }
}

// Gives update() and insertComment() write access to the stored order. The pointer is meant for
// use within one call, not across an append to orders_.
ordered_json* DemoStoreOrders::order(qint64 id) {
    for (ordered_json& o : orders_) {
        if (o.at("id").get<qint64>() == id) {
            return &o;
        }
    }
    return nullptr;
}

const ordered_json* DemoStoreOrders::user(qint64 id) const {
    for (const ordered_json& u : users_) {
        if (u.at("ID").get<qint64>() == id) {
            return &u;
        }
    }
    return nullptr;
}

// An unknown id gives an empty name, so a log entry by such a user is still written, with the id
// alone.
QString DemoStoreOrders::userName(qint64 id) const {
    const ordered_json* u = user(id);
    return u ? textOf(*u, "FirstName") + QLatin1Char(' ') + textOf(*u, "LastName") : QString();
}

// Entries are stamped now (the created entry of a new order with its creation time).
void DemoStoreOrders::addLogEntry(ordered_json& order, qint64 sessionTypeId, const QString& remarks,
                                  qint64 byUserId) {
    const ordered_json* log = qv::json::find(order, "orderSessionList");
    // A saved order is a copy of what the caller sent, so its log may be absent or of another
    // type. It is replaced by an empty array here so that the append below works.
    if (!log || !log->is_array()) {
        order["orderSessionList"] = ordered_json::array();
    }
    // Other kinds of entry ignore the order's creation date, even when it is present.
    const bool created = sessionTypeId == kLogCreated && qv::json::find(order, "createdDate");
    // The entry records the order's current status, so callers that change it must do so first.
    // The id counter is shared by all orders, which keeps entry ids distinct across their logs. An
    // order needs its id, reference number and status before it can be logged.
    order["orderSessionList"].push_back(
        {{"id", nextLogId_++},
         {"ReferenceNumber", order.at("referenceNumber")},
         {"orderID", order.at("id")},
         {"sessionTypeID", sessionTypeId},
         {"orderStatus", order.at("orderStatus")},
         {"remarks", remarks.toStdString()},
         {"createdByID", QString::number(byUserId).toStdString()},
         {"createdDate", created ? order.at("createdDate") : ordered_json(isoText(DateTime::now()))},
         {"dataJson", ""},
         {"createdByName", userName(byUserId).toStdString()}});
}

StandinReply DemoStoreOrders::sessionList(const ordered_json& parameters) const {
    for (const ordered_json& o : orders_) {
        if (o.at("id").get<qint64>() == intOf(parameters, "orderID", 0)) {
            // The fallback covers saved orders that have no log yet.
            return StandinReply::success(
                qv::json::writeCompactText(o.value("orderSessionList", ordered_json::array())));
        }
    }
    // An unknown order looks like one with an empty log here, while orderById() and
    // insertComment() report SP-404.
    return StandinReply::success("[]");
}

StandinReply DemoStoreOrders::insertComment(const ordered_json& parameters, qint64 loginId) {
    // The key is "orderID" here and in sessionList(), but "OrderID" in update().
    ordered_json* o = order(intOf(parameters, "orderID", 0));
    if (!o) {
        return StandinReply::failure("SP-404", "Order not found.");
    }
    // Trimmed before the test, so a comment of nothing but spaces is refused, and outer spaces are
    // not stored.
    const QString remarks = textOf(parameters, "Remarks").trimmed();
    if (remarks.isEmpty()) {
        return StandinReply::failure("VAL-001", "A comment needs a text.");
    }
    addLogEntry(*o, kLogComment, remarks, loginId);
    return StandinReply::success("[]");
}

// "Assign" may be sent for anyone; the other updates only by the order's assignee, as the back end
// requires. Each change is logged.
StandinReply DemoStoreOrders::update(const ordered_json& parameters, qint64 loginId) {
    const QString type = textOf(parameters, "UpdateType");
    // The employee id from the request is the new assignee for "Assign" and is compared with the
    // present assignee for the other types. The login id is used only as the author of the log
    // entries.
    const qint64 employee = intOf(parameters, "EmployeeID", 0);
    ordered_json* o = order(intOf(parameters, "OrderID", 0));
    if (!o) {
        return StandinReply::failure("SP-404", "Order not found.");
    }
    const qint64 status = o->at("orderStatus").get<qint64>();
    // Taken as a copy before "Assign" overwrites the field, so that the choice between assigned
    // and reassigned still sees the previous assignee.
    const QString assignee = textOf(*o, "assignedTo");
    // Keeps the two status fields in step and logs last, so the entry carries the new status.
    // Changing "orderStatus" elsewhere without this helper would leave the fulfillment state
    // behind.
    const auto setStatus = [&](qint64 next) {
        (*o)["orderStatus"] = next;
        (*o)["fulfillmentStatus"] = fulfillmentOf(next);
        addLogEntry(*o, kLogStatusChange, QStringLiteral("Status changed."), loginId);
    };
    if (type == QLatin1String("Assign")) {
        if (!user(employee)) {
            return StandinReply::failure("VAL-002", "Unknown user.");
        }
        // Leaves the statuses 1 to 4: an order that is not yet submitted, or is shipped or beyond,
        // keeps its assignee.
        if (status < kSubmitted || status >= kShipped) {
            return refused(QStringLiteral("This order can no longer be assigned."));
        }
        (*o)["assignedTo"] = QString::number(employee).toStdString();
        (*o)["assignedToName"] = userName(employee).toStdString();
        (*o)["assignedDate"] = isoText(DateTime::now());
        // An order already being processed also falls back to reassigned: going from 4 to 3, it
        // needs "StartBuilding" again before it can be shipped.
        setStatus(assignee.isEmpty() ? kAssigned : kReassigned);
        // "Assign" answers with the whole user list, while the other updates answer with an empty
        // one. The extra fields go into copies, so users_ stays as loaded.
        ordered_json rows = ordered_json::array();
        for (const ordered_json& u : users_) {
            ordered_json row = u;
            row["CreatedDate"] = "2025-01-06T08:00:00.000";
            row["CreatedBy"] = "admin";
            row["IsEnabled"] = true;
            rows.push_back(std::move(row));
        }
        return StandinReply::success(qv::json::writeCompactText(rows));
    }
    // An absent "EmployeeID" reads as 0 and is turned away by the first test. An order without an
    // assignee has an empty text here, which equals no number, so it must be assigned before
    // anything else can be done.
    if (employee < 1 || assignee != QString::number(employee)) {
        return refused(QStringLiteral("Only the order's assignee may do this."));
    }
    if (type == QLatin1String("StartBuilding")) {
        if (status != kAssigned && status != kReassigned) {
            return refused(QStringLiteral("The order is not waiting to be built."));
        }
        setStatus(kProcessing);
    } else if (type == QLatin1String("MarkShipped")) {
        // Shipping is possible only from processing, so an assigned order goes from 2 or 3 to 4
        // and then to 5, with no step left out.
        if (status != kProcessing) {
            return refused(QStringLiteral("The order is not being processed."));
        }
        (*o)["actualShipDate"] = isoText(DateTime::now());
        (*o)["actualShippedByID"] = employee;
        setStatus(kShipped);
    } else if (type == QLatin1String("productOrderBuildUpdate")) {
        if (status != kProcessing) {
            return refused(QStringLiteral("The order is not being processed."));
        }
        const QString uuid = textOf(parameters, "ProductOrderUUID");
        const ordered_json* sent = qv::json::find(parameters, "productOrder");
        // Stays null when "productOrder" is missing, is no object or has no build list; the line
        // then gets an empty list.
        const ordered_json* rows =
            sent && sent->is_object() ? qv::json::find(*sent, "productOrderBuild") : nullptr;
        bool stored = false;
        for (ordered_json& line : (*o)["products"]) {
            // The test for an empty id matters because lines without an "orderUUID" also read as
            // empty and would otherwise all match.
            if (!uuid.isEmpty() && textOf(line, "orderUUID") == uuid) {
                // Replaces the earlier build list as a whole; rows that are not sent again are
                // gone.
                line["productOrderBuild"] = rows ? *rows : ordered_json::array();
                stored = true;
            }
        }
        // Nothing has been changed when this is reached, so the failure leaves the order and its
        // log as they were.
        if (!stored) {
            return StandinReply::failure("SP-404", "Order line not found.");
        }
        addLogEntry(*o, kLogStatusChange, QStringLiteral("Build list updated."), loginId);
    } else {
        // Only the assignee gets this answer; for others the test above has already refused the
        // request.
        return StandinReply::failure("VAL-001", "Unknown update type.");
    }
    return StandinReply::success("[]");
}

// Every day of the asked week with its number of orders by ship date.
StandinReply DemoStoreOrders::dayCounts(const ordered_json& parameters) const {
    const QDate start = dayParameter(parameters, "dateWeekStart");
    const QDate end = dayParameter(parameters, "dateWeekEnd");
    // The limit of 31 days between start and end bounds the loop to at most 32 rows. The two days
    // may be equal, which gives a single row.
    if (!start.isValid() || !end.isValid() || end < start || start.daysTo(end) > 31) {
        return StandinReply::failure("VAL-001", "A week needs a start and an end date.");
    }
    ordered_json rows = ordered_json::array();
    for (QDate day = start; day <= end; day = day.addDays(1)) {
        qint64 count = 0;
        for (const ordered_json& o : orders_) {
            // Orders of every status count, cancelled ones included.
            count += dayOf(o, "shipDate") == day ? 1 : 0;
        }
        // Days without orders get a row with 0 too, so the days run on without gaps. The id is the
        // row's position, starting from 1.
        rows.push_back({{"ID", rows.size() + 1}, {"CalendarDate", isoText(DateTime::fromDate(day))}, {"TotalOrders", count}});
    }
    return StandinReply::success(qv::json::writeCompactText(rows));
}

// The filter set of the three lists; the week list also by ship date ("dateWeekStart" and its six days,
// or "selectedDate"), My Tasks by the caller. A sort the lists do not know is "createdDate" "DESC".
StandinReply DemoStoreOrders::fulfillmentList(const QString& procedure, const ordered_json& parameters,
                                              qint64 loginId) const {
    QList<qint64> statuses;
    if (const ordered_json* filter = qv::json::find(parameters, "orderStatusFilter"); filter && filter->is_array()) {
        for (const ordered_json& status : *filter) {
            // An entry that is no integer becomes -1, a value no order here is given, so it
            // matches nothing.
            statuses << (status.is_number_integer() ? status.get<qint64>() : -1);
        }
    }
    const QString search = textOf(parameters, "SearchKey").trimmed();
    const ordered_json* shipMethod = qv::json::find(parameters, "shipMethodFilter");
    const ordered_json* priority = qv::json::find(parameters, "priorityFilter");
    // My Tasks ignores "assignedToFilter" and uses the login id. In the other lists an empty or
    // missing filter means any assignee, unassigned orders included.
    const QString assignee = procedure == kMyTasks ? QString::number(loginId) : textOf(parameters, "assignedToFilter");
    // For the other two procedures both dates stay invalid, which switches off the date conditions
    // below, even if the request carries such dates.
    const QDate weekStart = procedure == kWeekList ? dayParameter(parameters, "dateWeekStart") : QDate();
    const QDate picked = procedure == kWeekList ? dayParameter(parameters, "selectedDate") : QDate();
    ordered_json matching = ordered_json::array();
    for (const ordered_json& o : orders_) {
        const QDate shipDay = dayOf(o, "shipDate");
        // All conditions must hold. An empty status list matches no order, so a caller has to name
        // the statuses it wants. Ship method and priority are compared as JSON values, so a filter
        // "1" sent as text does not match the number 1. The week runs from its start to six days
        // later, both included, and a picked day narrows it further.
        const bool keep =
            statuses.contains(o.at("orderStatus").get<qint64>()) &&
            (search.isEmpty() || textOf(o, "referenceNumber").contains(search, Qt::CaseInsensitive) ||
             textOf(o, "customerName").contains(search, Qt::CaseInsensitive)) &&
            (!shipMethod || shipMethod->is_null() || o.at("shipMethodId") == *shipMethod) &&
            (!priority || priority->is_null() || o.at("priority") == *priority) &&
            (assignee.isEmpty() || textOf(o, "assignedTo") == assignee) &&
            (!weekStart.isValid() || (shipDay >= weekStart && shipDay <= weekStart.addDays(6))) &&
            (!picked.isValid() || shipDay == picked);
        if (keep) {
            matching.push_back(o);
        }
    }
    QString field = textOf(parameters, "sortField");
    QString direction = textOf(parameters, "sortDirection");
    // Field and direction are replaced together: "shipDate" with "asc" in lower case is sorted by
    // creation date, newest first.
    if (!kSortFields.contains(field) || (direction != QLatin1String("ASC") && direction != QLatin1String("DESC"))) {
        field = QStringLiteral("createdDate");
        direction = QStringLiteral("DESC");
    }
    const std::string key = field.toStdString();
    const bool descending = direction == QLatin1String("DESC");
    // A stable sort keeps equal orders in the sequence in which they were added, so pages
    // requested one after another fit together as long as the orders do not change.
    std::stable_sort(matching.begin(), matching.end(), [&](const ordered_json& a, const ordered_json& b) {
        // Descending swaps the arguments instead of negating the result, because a negated
        // comparison would call equal values less than each other. Missing values therefore come
        // first when ascending and last when descending.
        return descending ? lessThan(qv::json::find(b, key), qv::json::find(a, key))
                          : lessThan(qv::json::find(a, key), qv::json::find(b, key));
    });
    // Set before the page is cut, so each row gives the number of all matches.
    for (ordered_json& row : matching) {
        row["totalRecordCount"] = matching.size();
    }
    return StandinReply::success(qv::json::writeCompactText(page(matching, parameters, 30)));
}

} // namespace qv::standin
