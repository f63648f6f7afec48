#pragma once

#include "features/manage_clients/model/client_model.h"

#include <QCoroTask>
#include <QString>

class QWidget;

namespace qv {

// The bottom sheet that makes a client of the client register the customer of the order being
// composed: it searches the first page of clients of the order's client type, applies the picked
// client (asking for the address when the client has two or more), and offers to add a new client
// or to type the customer in by hand.
class ClientPickerSheet {
public:
    ClientPickerSheet() = delete;

    // Completes when the sheet, and the address sheet or customer form it led to, have closed.
    static QCoro::Task<> show(QWidget* context);

    // "Personal · 1 address", "Company · 2 addresses", "Personal".
    static QString subtitleOf(const ClientModel& client);

private:
    static QCoro::Task<> _showAddressPicker(QWidget* context, ClientModel client);
};

} // namespace qv
