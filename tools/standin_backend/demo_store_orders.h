#pragma once

#include "standin_backend/demo_procedure_handler.h"

#include <QDate>

namespace qv::standin {

// The store-order procedures over the catalogue and stores of store_orders.json: product search by text
// and storage area, paged; item details; the two stores' customer data; the allowed ship dates (the ten
// weekdays after the order date); and the orders, kept in memory for the run: demo orders made at start
// around the current week, with their activity logs, and saved orders with a new id and reference
// number, listed by status and read by id (a save whose ship date has gone by is refused). The plant's
// procedures act on the same orders: the activity log and comments, and the order update (assign, start
// building, mark shipped, build rows), which only the assignee may do except assigning; the week strip's
// day counts and the three fulfillment lists (the week or a picked day, the caller's own orders, all
// orders), filtered, sorted and in pages of 30.
class DemoStoreOrders : public DemoProcedureHandler {
public:
    explicit DemoStoreOrders(const QDir& folder);

    bool serves(const QString& procedure) const override;
    StandinReply call(const QString& procedure, const ordered_json& parameters) override;
    StandinReply callAs(const QString& procedure, const ordered_json& parameters, qint64 loginId) override;

private:
    StandinReply search(const ordered_json& parameters) const;
    StandinReply itemDetail(const ordered_json& parameters) const;
    StandinReply store(const ordered_json& parameters) const;
    StandinReply save(const ordered_json& parameters);
    StandinReply list(const ordered_json& parameters) const;
    StandinReply orderById(const ordered_json& parameters) const;
    StandinReply sessionList(const ordered_json& parameters) const;
    StandinReply insertComment(const ordered_json& parameters, qint64 loginId);
    StandinReply update(const ordered_json& parameters, qint64 loginId);
    StandinReply dayCounts(const ordered_json& parameters) const;
    StandinReply fulfillmentList(const QString& procedure, const ordered_json& parameters, qint64 loginId) const;

    void seedOrders();
    ordered_json* order(qint64 id);
    const ordered_json* user(qint64 id) const;
    QString userName(qint64 id) const;
    void addLogEntry(ordered_json& order, qint64 sessionTypeId, const QString& remarks, qint64 byUserId);

    const ordered_json* product(qint64 id) const;
    ordered_json productRow(const ordered_json& product, qint64 recordNumber) const;
    QString inventoryName(qint64 id) const;

    ordered_json inventoryTypes_;
    ordered_json products_;
    ordered_json stores_;
    ordered_json customers_;
    ordered_json users_;                          // ID, EmployeeID and names only
    ordered_json orders_ = ordered_json::array(); // saved orders, oldest first
    qint64 nextOrderId_ = 1001;
    qint64 nextLogId_ = 1;
};

// How many demo orders there are at start.
inline constexpr int kDemoOrderCount = 96;

// The allowed ship dates after `orderDate`: the next ten days from Monday to Friday, as date rows.
ordered_json demoShipDateRows(QDate orderDate);

} // namespace qv::standin
