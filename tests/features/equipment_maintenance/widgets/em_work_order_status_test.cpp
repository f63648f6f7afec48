/*
 * Checks how a work order status becomes a colour and how its badge sizes and paints itself. The
 * first two tests call the colour function directly, with the current theme and with an altered
 * copy. The last measures a badge widget, then paints through the free function into an image and
 * reads a pixel back, so no window is shown.
 */
#include "features/equipment_maintenance/widgets/em_work_order_status.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

TEST(EmWorkOrderStatus, ColoursCompareTheWholeLowerCasedText) {
    const AppTheme& theme = AppTheme::current();
    const QColor green(0x4C, 0xAF, 0x50);
    // Only case is ignored: "in-progress" and " open" fall to the outline colour, so neither
    // hyphens nor spaces are normalised.
    const std::pair<const char*, QColor> cases[] = {
        {"Open", theme.colors.error},          {"OPEN", theme.colors.error},
        {"In Progress", theme.colors.primary}, {"in progress", theme.colors.primary},
        {"iN pRoGrEsS", theme.colors.primary}, {"in-progress", theme.colors.outline},
        {"Completed", green},                  {"Closed", green},
        {"On Hold", theme.colors.outline},     {"", theme.colors.outline},
        {" open", theme.colors.outline},
    };
    for (const auto& [status, colour] : cases) {
        SCOPED_TRACE(status);
        EXPECT_EQ(emWorkOrderStatusColor(QString::fromLatin1(status), theme), colour);
    }
}

TEST(EmWorkOrderStatus, ColoursComeFromTheThemeGiven) {
    AppTheme other = AppTheme::current();
    // The changed copy differs from the current theme, so a lookup that ignored its argument would
    // fail here.
    other.colors.error = QColor(0x12, 0x34, 0x56);
    EXPECT_EQ(emWorkOrderStatusColor(QStringLiteral("open"), other), QColor(0x12, 0x34, 0x56));
}

TEST(EmWorkOrderStatus, TheBadgeKeepsTheTextAndPaintsTheTintedPill) {
    EmWorkOrderStatusBadge badge(QStringLiteral("In Progress"));
    EXPECT_EQ(badge.status(), QStringLiteral("In Progress"));
    EXPECT_EQ(badge.color(), AppTheme::current().colors.primary);
    const QSize size = badge.sizeHint();
    EXPECT_GT(size.width(), size.height());
    badge.setStatus(QStringLiteral("In Progress with a longer text"));
    EXPECT_GT(badge.sizeHint().width(), size.width());

    QImage image(60, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is read.
        QPainter painter(&image);
        paintEmWorkOrderStatusBadge(painter, QRectF(0, 0, 60, 24), QString(), AppTheme::current());
    }
    // An empty text still paints the fill: 12 % of the outline colour over white.
    const QColor fill = image.pixelColor(30, 4);
    // For example, an outline channel of 100 gives 255 - 155 * 0.12 = 236.4; the tolerance of 2
    // absorbs rounding.
    const QColor outline = AppTheme::current().colors.outline;
    EXPECT_NEAR(fill.red(), 255 + (outline.red() - 255) * 0.12, 2);
    EXPECT_NEAR(fill.green(), 255 + (outline.green() - 255) * 0.12, 2);
}

} // namespace
} // namespace qv::test
