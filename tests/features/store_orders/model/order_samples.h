#pragma once

// Values the order record tests share: a fixed "now" and a filled scan option.

#include "core/models/product_scan_option_model.h"
#include "core/time/date_time.h"

#include <gtest/gtest.h>
#include <memory>

namespace qv::test {

// Fixes the clock for the test, so values read or made "now" compare equal.
class FixedNow : public ::testing::Test {
protected:
    void SetUp() override { setClock(clock_); }
    void TearDown() override { setClock(nullptr); }
    static DateTime now() { return DateTime::fromParts(2025, 4, 1, 10, 20, 30, 400, 500); }

private:
    std::shared_ptr<FixedClock> clock_ = std::make_shared<FixedClock>(now());
};

inline ProductScanOptionModel caseOption() {
    return ProductScanOptionModel::empty().copyWith({.ID = 5,
                                                     .ProductID = 77,
                                                     .Name = QStringLiteral("Case of 12"),
                                                     .Quantity = 12.0,
                                                     .PrePackedQty = 1.5,
                                                     .CreatedDate = DateTime::fromParts(2024, 1, 2, 3, 4, 5)});
}

} // namespace qv::test
