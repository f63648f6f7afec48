#pragma once

#include <QCoroTask>

class QWidget;

namespace qv {

// Creates a client with one address and one contact person without leaving the order being composed.
// A saved client is not put into the order: the client list is loaded again (first page of the type
// filter, no search text) and the user picks the new client there.
class QuickAddClientDialog {
public:
    QuickAddClientDialog() = delete;

    // typeFilter: the client picker's, 0 any, 1 company, 2 personal; a filter of 1 or 2 fixes the
    // client type. Completes once the dialog has closed.
    static QCoro::Task<> show(QWidget* context, qint64 typeFilter);
};

} // namespace qv
