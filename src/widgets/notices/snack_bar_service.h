#pragma once

#include "widgets/notices/snack_bar_options.h"

namespace qv {

// Shows floating snack bars one at a time, in the order they were asked for.
class SnackBarService {
public:
    virtual ~SnackBarService() = default;
    virtual void showSnackBar(const SnackBarOptions& spec) = 0;
    // Removes the bar on show and every queued one.
    virtual void clearSnackBars() = 0;
};

} // namespace qv
