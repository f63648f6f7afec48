#pragma once

#include "core/state/select.h"
#include "features/order_fulfillment/providers/widget_p_cart_build_list.h"
#include "features/orders/model/r_u_k_store_product_model.h"
#include "widgets/forms/form.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace qv {

class DynamicCartRowItem;
namespace build_parts {
class Surface;
}

// The Build List dialog of one ordered product line: the rows of the build list, one editor each,
// how much of the ordered quantity they allocate, and Save, which writes the rows into the line and
// hands it to the order view. It is wide (a table under column headers) from a window of 700.
class WidgetOrderCartBuild : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideFrom = 700;
    static constexpr int kMaxWideWidth = 980;

    explicit WidgetOrderCartBuild(RUKStoreProductModel productLine, QWidget* parent = nullptr);
    ~WidgetOrderCartBuild() override;

    // Opens the dialog over the root window above `context` and returns at once; a tap beside it
    // closes it as Cancel does.
    static void show(QWidget* context, RUKStoreProductModel productLine);

    const RUKStoreProductModel& productLine() const { return line_; }
    bool isWide() const { return wide_; }
    // The row editors in the rows' order.
    QList<DynamicCartRowItem*> rowEditors() const;
    // "Fully allocated", "Over by …" or "Remaining: …" for the built and ordered quantities.
    static QString allocationText(double built, double ordered);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildToolbar();
    QWidget* buildColumnHeaders();
    QWidget* buildFooter();
    void syncRows(const QStringList& uuids);
    void showAllocation(double built);
    void followWindow();
    void alignHeaders();
    void addRow();
    void save();
    void closeDialog();
    QSize windowSize() const;

    RUKStoreProductModel line_;
    Form form_{Validation::onSubmit};
    bool wide_ = false;
    bool arranged_ = false;
    QPointer<QWidget> window_;
    Select<QStringList> uuids_;
    Select<double> built_;
    QHash<QString, DynamicCartRowItem*> editors_;
    QList<DynamicCartRowItem*> ordered_;

    QWidget* headers_ = nullptr;
    QWidget* rows_ = nullptr;
    QWidget* scroll_ = nullptr;
    QVBoxLayout* rowsLayout_ = nullptr;
    build_parts::Surface* chip_ = nullptr;
    QLabel* chipIcon_ = nullptr;
    QLabel* chipText_ = nullptr;
};

} // namespace qv
