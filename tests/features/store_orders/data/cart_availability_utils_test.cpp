/*
 * Checks how a cart is divided into what can ship now and what stays behind. A table sends one
 * line at a time through splitCartForSubmission and availableProductCount with the same ship date,
 * so the split and the count are held to the same rules. The outcome turns on product kind, stock,
 * entered quantity and nearest ship day. A second test runs a mixed cart to pin order and
 * counting.
 */
#include "features/store_orders/data/cart_availability_utils.h"

#include <gtest/gtest.h>

namespace qv::test {
namespace {

// The kind also feeds the id and the order UUID, so two lines of one kind share both: kind 2 gives
// id 42.
RUKStoreProductModel line(qint64 kind, double stock, double entered, const QString& nearest = {}) {
    return RUKStoreProductModel::empty().copyWith(
        {.id = 40 + kind,
         .selectedScanOptionID = 3,
         .selectedScanOption = ProductScanOptionModel::empty().copyWith({.ID = 3, .Name = QStringLiteral("Case")}),
         .enteredQuantity = entered,
         .orderUUID = QStringLiteral("4b0c3a1e-8f7d-4a51-9a3c-0d2e6f1b7c9%1").arg(kind),
         .isProcessedProduct = kind,
         .nearestAvailableShipDate = nearest,
         .stockQty = stock});
}

// A split changes the quantity of each part but leaves the line's stock figure as it was in both.
struct Piece {
    double entered;
    double stock;
};

TEST(CartAvailabilityTest, LinesShipWhatStockAndShipDateAllow) {
    const auto june = [](int day, int hour = 0) { return DateTime::fromParts(2025, 6, day, hour); };
    struct Case {
        const char* name;
        RUKStoreProductModel line;
        std::optional<DateTime> shipDate;
        QList<Piece> submit;
        QList<Piece> keep;
        int count;
    };
    // Dates compare by calendar day. With 10 entered, 4 in stock and June 12 as nearest day, a
    // June 10 shipment sends 4 and keeps 6, while 23:00 on June 12 sends all 10. No ship date, or
    // a nearest date that can't be read, does not block the line. Kind 2 is limited by stock even
    // without a nearest date, and kind 0 stays in the cart.
    const QList<Case> cases{
        {"tracked, before nearest day", line(3, 4, 10, "2025-06-12"), june(10), {{4, 4}}, {{6, 4}}, 1},
        {"tracked, late on the nearest day", line(3, 4, 10, "2025-06-12"), june(12, 23), {{10, 4}}, {}, 1},
        {"nearest with a time, same day", line(1, 0, 5, "2025-06-12T18:00:00"), june(12, 6), {{5, 0}}, {}, 1},
        {"tracked, after nearest day", line(1, 2, 5, "2025-06-03"), june(7), {{5, 2}}, {}, 1},
        {"non-tracked short", line(2, 1.5, 4), june(10), {{1.5, 1.5}}, {{2.5, 1.5}}, 1},
        {"non-tracked none in stock", line(2, 0, 5), june(10), {}, {{5, 0}}, 0},
        {"carcass below zero, not blocked", line(4, -1, 3, "2025-06-01"), june(10), {{3, -1}}, {}, 1},
        {"carcass none in stock, blocked", line(4, 0, 3, "2025-06-20"), june(10), {}, {{3, 0}}, 0},
        {"no ship date", line(4, 0, 3, "2025-06-20"), std::nullopt, {{3, 0}}, {}, 1},
        {"nearest unreadable", line(1, 0, 2, "soon"), june(10), {{2, 0}}, {}, 1},
        {"unknown kind", line(0, 0, 2), june(10), {}, {{2, 0}}, 0},
        {"stock covers, blocked", line(2, 5, 5, "2025-06-20"), june(10), {{5, 5}}, {}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Expected lines are copies of the input line, so the comparison also proves that the id,
        // scan option and order UUID survive the split.
        const auto pieces = [&](const QList<Piece>& expected) {
            QList<RUKStoreProductModel> lines;
            for (const Piece& p : expected) {
                lines << c.line.copyWith({.enteredQuantity = p.entered, .stockQty = p.stock});
            }
            return lines;
        };
        const CartSplit split = splitCartForSubmission({c.line}, c.shipDate);
        EXPECT_EQ(split.toSubmit, pieces(c.submit));
        EXPECT_EQ(split.toKeep, pieces(c.keep));
        EXPECT_EQ(availableProductCount({c.line}, c.shipDate), c.count);
    }
}

TEST(CartAvailabilityTest, BothListsKeepCartOrderAndASplitLineCountsOnce) {
    // The two kind 2 lines share an id but must stay separate. The first sends 1 of 3, kind 0
    // keeps its 1, kind 1 sends its 2, and the last sends 2 of 4.
    const QList<RUKStoreProductModel> cart{line(2, 1, 3), line(0, 0, 1), line(1, 9, 2), line(2, 2, 4)};
    const CartSplit split = splitCartForSubmission(cart, DateTime::fromParts(2025, 6, 10));
    QList<double> submitted;
    for (const RUKStoreProductModel& l : split.toSubmit) {
        submitted << l.enteredQuantity;
    }
    QList<double> kept;
    for (const RUKStoreProductModel& l : split.toKeep) {
        kept << l.enteredQuantity;
    }
    EXPECT_EQ(submitted, (QList<double>{1, 2, 2}));
    EXPECT_EQ(kept, (QList<double>{2, 1, 2}));
    // Three lines send something. The two split lines add one each, although they appear in both
    // lists.
    EXPECT_EQ(availableProductCount(cart, DateTime::fromParts(2025, 6, 10)), 3);

    const CartSplit none = splitCartForSubmission({}, std::nullopt);
    EXPECT_TRUE(none.toKeep.isEmpty() && none.toSubmit.isEmpty());
    EXPECT_EQ(availableProductCount({}, std::nullopt), 0);
}

} // namespace
} // namespace qv::test
