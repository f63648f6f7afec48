#pragma once

#include "core/state/watch.h"
#include "core/time/date_time.h"
#include "features/holiday/model/holiday_model.h"
#include "features/holiday/providers/holiday_list.h"
#include "features/orders/model/r_u_k_order_enum.h"
#include "features/orders/widgets/order_form_elements.h"
#include "features/store_orders/data/cart_availability_utils.h"
#include "features/store_orders/providers/ruk_order_session.h"
#include "widgets/forms/press_guard.h"

#include <QCoroTask>
#include <QDate>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <utility>

class QBoxLayout;
class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;

namespace qv {

class KeyedSlot;
class LabeledField;
class NoAccessView;
class SettingsSwitch;
class StoreOrderAddCartList;

// The page on which staff compose a store or customer order and submit it. It keeps no order data of
// its own: every control writes through the order session and the page is drawn again from the
// session's order after each change. Fields are made anew only when what identifies them changes, so
// a change elsewhere never rebuilds a field under the user.
class StoreOrderAddNew : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWideWidth = 900;
    static constexpr int kShipDateWidth = 260;
    static inline const QDate kLastShipDate{2100, 1, 1};

    using Rights = OrderRights;
    using Item = order_form::IdItem;

    explicit StoreOrderAddNew(QWidget* parent = nullptr);

    // The layout's customer type: the order's, else customer.
    static RukCustomerType customerTypeOf(const std::optional<RukOrderModel>& order);
    // The customer type the order holds; none while it holds none (or there is no order).
    static std::optional<RukCustomerType> chosenCustomerType(const std::optional<RukOrderModel>& order);
    static QList<Item> shipViaItems(qint64 customerTypeId, qint64 storeId, const Rights& rights);
    // "Tue, 10 Jun 2025".
    static QString shipDateText(const DateTime& date);
    // The picked day as the session reads it: "2025-06-11 00:00:00.000".
    static QString shipDateValue(const QDate& day);
    static bool isSameDate(const DateTime& a, const DateTime& b);
    // A day an order may ship: allowed, on a weekday and no holiday.
    static bool isChoosableShipDay(const QDate& day, const QList<DateTime>& allowed,
                                   const QList<HolidayModel>& holidays);
    // "0 items", "1 item", "2 items".
    static QString itemCountText(int count);

    QToolButton* backButton() const { return back_; }
    QPushButton* searchButton() const { return search_; }
    QPushButton* submitButton() const { return submit_; }
    QLabel* itemCountLabel() const { return count_; }
    StoreOrderAddCartList* cartList() const { return cart_; }
    bool isSubmitting() const { return submitting_.isBusy(); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::optional<RukOrderModel> order() const;
    RukOrderSession& session() const;

    void build();
    void refresh();
    QWidget* _buildSectionCard(const QString& objectName, OrderGlyph glyph, const QString& title, QWidget* body,
                               QLabel** titleLabel = nullptr);
    QWidget* _buildOrderDetailsFields();
    QWidget* _buildBottomBar();
    void arrangeShipFields();
    void fitCart();

    void _buildCustomerTypeSelector(const std::optional<RukOrderModel>& order);
    void _buildInfoFields(const std::optional<RukOrderModel>& order);
    void renderStoreFields(const RukOrderModel& order);
    void renderCustomerFields(const RukOrderModel& order);
    QWidget* makeStoreContent();
    QWidget* makeCustomerContent();
    QWidget* makeStoreDetails(const RukOrderModel& order);
    // A labelled box with the add button or the summary, and the message once its check failed.
    LabeledField* customerField(const QString& name, const QString& label, const QString& addText,
                                const QString& summary, OrderGlyph glyph, std::function<QString()> check,
                                std::function<QCoro::Task<>()> open);
    QPushButton* _buildAddButton(const QString& text, const QString& name);

    void _buildShipViaDropdown(const std::optional<RukOrderModel>& order);
    void _buildShipDateField(const std::optional<RukOrderModel>& order);
    QCoro::Task<> _selectDate(QList<DateModel> allowed, DateTime shown);

    QCoro::Task<> _handleValueChange(RukCustomerType chosen, std::optional<RukCustomerType> current);
    QCoro::Task<> _handleOrderTypeChange(qint64 chosenId);
    static bool _hasCustomerData(const RukOrderModel& order);
    QCoro::Task<> openFieldSheet(LabeledField* field, std::function<QCoro::Task<>()> open);

    // Validates every field; each shows its message.
    bool validateForm();
    void openProductSearch();
    void goBack();
    // Checks the order as the submission does, toasting every fault and showing the fields' messages;
    // gives the split to submit when all pass.
    std::optional<CartSplit> checkForSubmission(const RukOrderModel& order);
    QCoro::Task<> submitOrder();

    Watch<RukOrderSession> session_;
    Watch<HolidayList> holidays_;
    Rights rights_;
    int _clientTypeResetCount = 0;
    PressGuard submitting_{this};

    QToolButton* back_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* bottomBar_ = nullptr;
    NoAccessView* noAccess_ = nullptr;
    KeyedSlot* selector_ = nullptr;
    QBoxLayout* shipRow_ = nullptr;
    KeyedSlot* shipVia_ = nullptr;
    KeyedSlot* shipDate_ = nullptr;
    QLabel* infoTitle_ = nullptr;
    KeyedSlot* info_ = nullptr;
    QPushButton* search_ = nullptr;
    StoreOrderAddCartList* cart_ = nullptr;
    QLabel* count_ = nullptr;
    QPushButton* submit_ = nullptr;

    // Parts of the information card's content, which goes when the layout's customer type changes.
    QPointer<LabeledField> storeField_;
    QPointer<KeyedSlot> storeDetails_;
    QPointer<KeyedSlot> clientType_;
    QPointer<QWidget> customerFields_;
    QPointer<KeyedSlot> customer_;
    QPointer<KeyedSlot> address_;
    QPointer<KeyedSlot> contact_;
    QPointer<QWidget> saveClientRow_;
    QPointer<SettingsSwitch> saveClient_;
};

// Registers the page for its page kind in the home shell.
void registerStoreOrderAddNewPage();

} // namespace qv
