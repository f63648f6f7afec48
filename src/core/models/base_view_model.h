#pragma once

#include "core/models/base_result.h"

namespace qv {

// Base of records that remember the outcome of the reply that produced them. Only a base: it has no
// operations, and derived records compare it as part of their own `==`.
struct BaseViewModel {
    BaseResult bresp; // status 2 until a reply sets it

    friend bool operator==(const BaseViewModel&, const BaseViewModel&) = default;
};

} // namespace qv
