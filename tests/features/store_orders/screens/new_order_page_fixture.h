#pragma once

#include "features/holiday/data/holiday_service.h"
#include "features/holiday/providers/holiday_list.h"
#include "features/manage_clients/data/manage_clients_service.h"
#include "features/store_orders/presentation/cart_lines.h"
#include "features/store_orders/presentation/store_order_add_new.h"
#include "features/store_orders/presentation/store_order_main.h"
#include "features/store_orders/screens/store_order_pages_fixture.h"
#include "support/find_by_name.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/notices/snack_bar_host.h"
#include "widgets/theme/apply_theme.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv::test {

// The new-order page in the home shell of user 102, over the recording gateway: allowed ship dates 15 to 17
// July 2025 (today is Monday 14 July), no holidays, stores answered by storeRow().
class NewOrderPageTest : public StoreOrderPagesTest {
protected:
    static inline const QString kSave = RukStoresService::kNewOrderSaveProcedure;
    static inline const QString kHolidays = HolidayService::kListProcedure;
    static inline const QString kClientSave = ManageClientsService::kSaveProcedure;
    static inline const QStringList kAllRights{RukOrderSession::kRightCustomer, RukOrderSession::kRightStoreNV,
                                               RukOrderSession::kRightStoreKLO};

    void SetUp() override {
        StoreOrderPagesTest::SetUp();
        ProviderContainer::instance().invalidate(holidayListProvider);
        registerStoreOrderAddNewPage();
        gateway->answer(kHolidays, RecordingOrderGateway::rows("[]"));
        gateway->answer(kStore, RecordingOrderGateway::rows(storeRow(2, "Kelloway Market")));
        gateway->answer(kSave, RecordingOrderGateway::rows(R"([{"id":5001,"referenceNumber":"SO-5001"}])"));
    }
    void TearDown() override {
        if (themed) {
            qApp->setStyleSheet(QString());
            qApp->setPalette(QPalette());
        }
        StoreOrderPagesTest::TearDown();
        PageKinds::unregisterForTesting(PageKinds::StoreOrderAddNew);
        ProviderContainer::instance().invalidate(holidayListProvider);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The store lookup's reply: one row holding the store's order JSON as text.
    static QString storeRow(qint64 id, const QString& company) {
        RukOrderModel store = RukOrderModel::empty();
        store.customerTypeId = 1;
        store.stellmarkStoreId = id;
        store.customerInfo = RukOrderCustomerInformation{1, company, {}, {}};
        store.addressAndContactInfoList = {{1, "12 Dock Road", "", "Kelloway", "ON", "Canada", "K1A 0B1", "", ""}};
        store.contactPersonsList = {{"Ida", "Marsh", "555-0102", "ida@kelloway.test"}};
        const ordered_json row{{"jsonReturnString", json::writeCompactText(store.toJson()).toStdString()}};
        return json::writeCompactText(ordered_json::array({row}));
    }

    // Opens the page for a user with the create rights given.
    StoreOrderAddNew* openPage(const QStringList& rights = kAllRights, int width = 1400) {
        grantEveryPage(rights);
        openShell(width);
        appSession();
        return moveTo<StoreOrderAddNew>(PageKinds::StoreOrderAddNew);
    }
    // Leaves the page and opens it anew, over a session built afresh for the rights given.
    StoreOrderAddNew* reopenPage(const QStringList& rights = kAllRights) {
        spawn(selectedAppDrawerMenu().moveToWidget(PageDescriptor(PageKinds::StoreOrderMain)));
        shown<StoreOrderMain>();
        grantEveryPage(rights);
        session.reset();
        ProviderContainer::instance().invalidate(rukOrderSessionProvider);
        appSession();
        return moveTo<StoreOrderAddNew>(PageKinds::StoreOrderAddNew);
    }
    // Makes the order the session's, as the page's operations would, and waits for its ship dates.
    void setOrder(const RukOrderModel& next) { runTask(appSession().updateSession(next)); }
    RukOrderModel order() { return appSession().state().value(); }

    static RukOrderModel storeOrder(qint64 store, const QList<RUKStoreProductModel>& cart = {}) {
        RukOrderModel order = RukOrderModel::empty();
        order.customerTypeId = 1;
        order.stellmarkStoreId = store;
        order.shipMethodId = store;
        order.customerInfo = RukOrderCustomerInformation{1, "Northvale Market", {}, {}};
        order.products = cart;
        return order;
    }
    static RukOrderModel customerOrder(qint64 orderType, const QList<RUKStoreProductModel>& cart = {}) {
        RukOrderModel order = RukOrderModel::empty();
        order.customerTypeId = 2;
        order.orderTypeId = orderType;
        order.shipMethodId = 3;
        order.products = cart;
        return order;
    }
    // A customer order typed in by hand, ready to submit.
    static RukOrderModel typedCustomerOrder(const QList<RUKStoreProductModel>& cart) {
        RukOrderModel order = customerOrder(2, cart);
        order.customerInfo = RukOrderCustomerInformation{0, {}, "Ada", "Quill"};
        order.addressAndContactInfoList = {{0, "4 Elm St", "", "Ashby", "ON", "Canada", "K2B 1C3", "", ""}};
        order.contactPersonsList = {{"Ada", "Quill", "555-0199", "ada@quill.test"}};
        return order;
    }
    static RUKStoreProductModel inStock(const QString& uuid, const QString& name = QStringLiteral("Pork loin")) {
        return cartLine(uuid, name, 2, 50, 5);
    }
    static RUKStoreProductModel outOfStock(const QString& uuid, const QString& name) {
        return cartLine(uuid, name, 2, 0, 5);
    }

    template <typename T = QWidget> T* seen(const QString& name) const { return visible<T>(name); }
    QComboBox* combo(const QString& name) const { return seen<QComboBox>(name); }
    static QStringList itemsOf(const QComboBox* combo) {
        QStringList items;
        for (int i = 0; i < combo->count(); ++i) {
            items << combo->itemText(i);
        }
        return items;
    }
    // Picks the item as the user does: the drop-down reports it as activated.
    static void choose(QComboBox* combo, const QString& item) {
        ASSERT_NE(combo, nullptr);
        const int index = combo->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
    // The message under the field of that editor, "" when none shows.
    QString errorUnder(const QString& editorName) const {
        auto* error = seen<QLabel>(editorName + QStringLiteral("Error"));
        return error ? error->text() : QString();
    }
    // Every notice shown or waiting to show, in order.
    QStringList toasts() const {
        QStringList texts;
        for (const auto& shown : root->snackBarHost().history()) {
            texts << shown.spec.text;
        }
        for (const auto& queued : root->snackBarHost().queued()) {
            texts << queued.text;
        }
        return texts;
    }
    // Screenshots look as in the client: its palette and style sheet, until the test ends.
    void useScreenshots() {
        applyTheme(*qApp, ThemeState{});
        themed = true;
    }
    static void saveShot(QWidget* widget, const QString& name) {
        const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            widget->grab().save(folder + QLatin1Char('/') + name);
        }
    }
    DialogPopup* waitForDialog() const {
        DialogPopup* dialog = nullptr;
        waitUntil([&] { return (dialog = root->dialogHost().topDialog()) != nullptr; });
        return dialog;
    }
    DialogPopup* openDialog() const { return root->dialogHost().topDialog(); }
    void pressSubmit(StoreOrderAddNew* page) { click(page->submitButton()); }

    bool themed = false;
};

} // namespace qv::test
