#pragma once

#include <QCoroTask>
#include <functional>

class QWidget;

namespace qv {

class OFTabScreenState;

namespace of_filter_sheet {

// Fills the screen's assignable users once: nothing while they are there or loading; a failed load is
// silent and the next opening asks again.
QCoro::Task<> loadAssignableUsers(OFTabScreenState& state);
// "Filters & Sort" over the screen: a draft of its filters, carried over only by "Apply", which then
// runs `onApply`. Home and List load the users first.
QCoro::Task<> show(QWidget* screen, OFTabScreenState& state, std::function<void()> onApply);

} // namespace of_filter_sheet
} // namespace qv
