#pragma once

#include <QCoroTask>

class QWidget;

namespace qv {

// The three small forms that say who a customer order is for, each a bottom sheet over the screen
// of `context`. A sheet starts from the order session's order as it stands when it opens, checks
// its fields only on "Save" and then hands the trimmed values to the session; closed any other way
// it changes nothing. Each returns once its sheet has closed.
class OrderInfoForms {
public:
    OrderInfoForms() = delete;

    // A company's name for a company order (order type 1), else a person's first and last name.
    static QCoro::Task<> showCustomerInfo(QWidget* context);
    // The delivery address; its type, mobile number and e-mail stay those of the order's address.
    static QCoro::Task<> showAddressInfo(QWidget* context);
    static QCoro::Task<> showContactInfo(QWidget* context);
};

} // namespace qv
