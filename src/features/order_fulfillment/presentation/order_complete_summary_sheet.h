#pragma once

#include "features/orders/model/ruk_order_model.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace qv {

class RootWindow;
class Spinner;

// The sheet that completes an order in processing: what was ordered against what was built per line,
// an optional back-order of the short quantities of chosen lines, then the shipment. It draws its own
// surface, so it is shown on a transparent sheet.
class OrderCompleteSummarySheet : public QWidget {
    Q_OBJECT
public:
    static constexpr int kListMaxHeight = 280;
    static constexpr int kPickerDays = 365;

    OrderCompleteSummarySheet(RukOrderModel order, std::function<void()> onClose, QWidget* parent = nullptr);

    // Built is the sum of the build rows' quantities; short is ordered less built, never below 0; both
    // rounded as every other screen rounds them.
    static double fulfilledQty(const RUKStoreProductModel& line);
    static double shortQty(const RUKStoreProductModel& line);
    // 2 → "2", 2.5 → "2.50".
    static QString fmt(double value);
    // "Jun 20, 2025"; "—" for none.
    static QString fmtDate(const std::optional<QDate>& date);
    // Where the back-order picker opens: the chosen date, else the ship date, else today, brought
    // into today … today + 365.
    static QDate pickerInitialDate(const std::optional<QDate>& chosen,
                                   const std::optional<DateTime>& shipDate, const QDate& today);

    bool hasAnyShort() const;
    bool canConfirm() const;
    bool isProcessing() const { return processing_; }
    bool isShortOrderEnabled() const { return shortOrderEnabled_; }
    // The order's back-order is saved already: the choice is shown as it was made and locked.
    bool isBackOrderSaved() const;
    const QStringList& selectedOrderUUIDs() const { return selected_; }
    const std::optional<QDate>& backOrderDate() const { return backOrderDate_; }

    void toggleShortOrder(std::optional<bool> on);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct LineRow {
        QString orderUUID;
        bool isShort = false;
        QWidget* lead = nullptr;
        QCheckBox* check = nullptr;
        QWidget* row = nullptr;
    };

    QWidget* buildTable();
    QWidget* buildBackOrderSection();
    void setChosen(const QString& orderUUID, bool chosen);
    // Shows the back-order saved earlier for this order, if there is one.
    void takeSavedBackOrder();
    bool isLocked() const { return processing_ || isBackOrderSaved(); }
    void refresh();
    void closeSheet();
    QCoro::Task<> pickBackOrderDate();
    static QCoro::Task<> confirm(QPointer<OrderCompleteSummarySheet> self);

    RukOrderModel order_;
    std::function<void()> onClose_;
    bool shortOrderEnabled_ = false;
    bool processing_ = false;
    std::optional<QDate> backOrderDate_;
    QStringList selected_;

    QList<LineRow> rows_;
    QWidget* leadHeading_ = nullptr;
    QCheckBox* option_ = nullptr;
    QLabel* optionHint_ = nullptr;
    QWidget* dateRow_ = nullptr;
    QPushButton* date_ = nullptr;
    QToolButton* clearDate_ = nullptr;
    QWidget* warning_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* ship_ = nullptr;
    Spinner* shipSpinner_ = nullptr;
    QLabel* shipIcon_ = nullptr;
    QLabel* shipLabel_ = nullptr;
};

} // namespace qv
