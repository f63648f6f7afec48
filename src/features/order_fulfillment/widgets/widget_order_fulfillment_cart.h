#pragma once

#include "features/orders/model/r_u_k_store_product_model.h"
#include "features/orders/model/ruk_order_model.h"

#include <QCoroTask>
#include <QStringList>
#include <QWidget>
#include <memory>

class QVBoxLayout;

namespace qv {

class ResponsiveBuilder;

// One ordered product line of the plant order view: the product and its packaging, the ordered
// quantity, the build rows so far and how they compare with the order, and, for the assignee while
// the order is being processed, the Build List button. A card below 900, a table row from 900. It reads
// the order of the order view when it is made and does not follow it: the product list makes new
// lines when the order changes.
class WidgetOrderFulfillmentCart : public QWidget {
    Q_OBJECT
public:
    explicit WidgetOrderFulfillmentCart(RUKStoreProductModel productLine, QWidget* parent = nullptr);

    const RUKStoreProductModel& productLine() const { return line_; }

    // The packaging text under the product name.
    static QString unitDescription(const RUKStoreProductModel& line);
    // The sum of the build quantities of the order's first line with the line's orderUUID.
    static double buildCount(const RukOrderModel& order, const RUKStoreProductModel& line);
    // The warnings of a line built `built` of `ordered`, in their order.
    static QStringList buildWarnings(double built, double ordered);
    // "11-B-05-2", or "—" without a product code.
    static QString productionCodeText(const ProductProductionCodeModel& code);
    // The order is assigned to the signed-in user.
    static bool isAssignedToMe(const RukOrderModel& order);

    bool isBuildListOffered() const { return offered_; }
    bool hasBuildError() const { return buildError_; }
    // The Build List button's action: the line's rows (or its default row) into the build list, then
    // the dialog, unless the line left the screen meanwhile.
    QCoro::Task<> openBuildList();

private:
    std::unique_ptr<QWidget> tableRow();
    std::unique_ptr<QWidget> card();
    std::unique_ptr<QWidget> framed();
    QWidget* rowsTable(QWidget* parent) const;
    QWidget* warnings(QWidget* parent) const;
    QWidget* buildListButton(bool fullWidth, QWidget* parent);
    QWidget* nameBlock(int weight, QWidget* parent) const;
    // The ordered quantity in bold over the unit.
    void addOrdered(QVBoxLayout* column, int size, Qt::Alignment alignment, QWidget* parent) const;

    RUKStoreProductModel line_;
    double built_ = 0.0;
    bool buildError_ = false;
    bool offered_ = false;
    bool opening_ = false;
    ResponsiveBuilder* layouts_ = nullptr;
};

} // namespace qv
