#pragma once

#include "standin_backend/demo_procedure_handler.h"

#include <QDate>

namespace qv::standin {

// The store-order procedures over the catalogue and stores of store_orders.json: product search by text
// and storage area, paged; item details; the two stores' customer data; the allowed ship dates (the ten
// weekdays after the order date); and saved orders, kept in memory for the run with a new id and
// reference number, listed by status and read by id.
class DemoStoreOrders : public DemoProcedureHandler {
public:
    explicit DemoStoreOrders(const QDir& folder);

    bool serves(const QString& procedure) const override;
    StandinReply call(const QString& procedure, const ordered_json& parameters) override;

private:
    StandinReply search(const ordered_json& parameters) const;
    StandinReply itemDetail(const ordered_json& parameters) const;
    StandinReply store(const ordered_json& parameters) const;
    StandinReply save(const ordered_json& parameters);
    StandinReply list(const ordered_json& parameters) const;
    StandinReply orderById(const ordered_json& parameters) const;

    const ordered_json* product(qint64 id) const;
    ordered_json productRow(const ordered_json& product, qint64 recordNumber) const;
    QString inventoryName(qint64 id) const;

    ordered_json inventoryTypes_;
    ordered_json products_;
    ordered_json stores_;
    ordered_json orders_ = ordered_json::array(); // saved orders, oldest first
    qint64 nextOrderId_ = 1001;
};

// The allowed ship dates after `orderDate`: the next ten days from Monday to Friday, as date rows.
ordered_json demoShipDateRows(QDate orderDate);

} // namespace qv::standin
