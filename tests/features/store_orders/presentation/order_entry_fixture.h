#pragma once

#include "features/manage_clients/data/manage_clients_service.h"
#include "features/manage_clients/providers/client_list.h"
#include "features/store_orders/providers/order_session_fixture.h"
#include "support/find_by_name.h"
#include "support/snack_texts.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/bottom_sheet_popup.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/dialog_popup.h"
#include "widgets/notices/snack_bar_host.h"
#include "widgets/theme/apply_theme.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace qv::test {

// The order-entry elements on a page of a shown root window, over the app's order session of user
// 102 with every ordering right. No ship dates are allowed unless a test says otherwise, so the
// ship date a test sets stays.
class OrderEntryTest : public OrderSessionTest {
protected:
    static inline const QString kClientList = ManageClientsService::kListProcedure;
    static inline const QString kClientSave = ManageClientsService::kSaveProcedure;

    void SetUp() override {
        OrderSessionTest::SetUp();
        grantAll();
        gateway->answer(kShipDates, RecordingOrderGateway::rows(QStringLiteral("[]")));
        root = std::make_unique<RootWindow>();
        root->resize(1000, 860);
        root->show();
        root->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    }
    void TearDown() override {
        if (themed) {
            qApp->setStyleSheet(QString());
            qApp->setPalette(QPalette());
        }
        watched.reset();
        root.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        gateway->releaseAll();
        for (const ProviderBase* provider : {static_cast<const ProviderBase*>(&rukOrderSessionProvider),
                                             static_cast<const ProviderBase*>(&clientListProvider)}) {
            ProviderContainer::instance().invalidate(*provider);
        }
        QCoreApplication::processEvents();
        OrderSessionTest::TearDown();
    }

    // Shows the widget as the page; the page keeps the session alive.
    template <typename W> W* host(W* widget) {
        root->navigator().push(widget, QStringLiteral("/"), PageTransition::none());
        page = widget;
        return widget;
    }
    // A plain page to open sheets and dialogs on.
    QWidget* hostPage() { return host(new QLabel(QStringLiteral("new order"))); }

    // The app's session, once built, watched by the test.
    RukOrderSession& appSession() {
        if (!watched.isActive()) {
            watched = Watch<RukOrderSession>(ProviderContainer::instance(), rukOrderSessionProvider);
        }
        EXPECT_TRUE(
            waitUntil([this] { return watched->state().hasValue() && !watched->state().isLoading(); }));
        return *watched;
    }
    RukOrderModel order() { return appSession().state().value(); }
    // Makes the order the session's, as an operation of the page would.
    void setOrder(const RukOrderModel& next) {
        RukOrderSession& s = appSession();
        runTask(s.updateSession(next));
    }
    void setCart(const QList<RUKStoreProductModel>& lines, std::optional<DateTime> shipDate) {
        RukOrderModel next = order().copyWith({.products = lines});
        next.shipDate = shipDate;
        setOrder(next);
    }

    ModalPopup* topPopup() const { return root->dialogHost().topPopup(); }
    template <typename T = QWidget> T* inPopup(const QString& name) const {
        ModalPopup* popup = topPopup();
        return popup ? popup->findChild<T*>(name) : nullptr;
    }
    // Waits for a popup holding a widget of that name.
    bool waitForPopupWith(const QString& name) {
        return waitUntil([&] { return inPopup(name) != nullptr; });
    }
    static void typeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // The message under the field of that editor, "" when none shows.
    QString errorUnder(const QString& editorName) const {
        auto* error = inPopup<QLabel>(editorName + QStringLiteral("Error"));
        return error && !error->isHidden() ? error->text() : QString();
    }
    QStringList toastTexts() const { return shownSnackTexts(*root); }
    // Screenshots look as in the client: its palette and style sheet, until the test ends.
    void useAppTheme() {
        applyTheme(*qApp, ThemeState{});
        themed = true;
    }
    static void saveScreenshot(QWidget* widget, const QString& name) {
        const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            widget->grab().save(folder + QLatin1Char('/') + name);
        }
    }

    std::unique_ptr<RootWindow> root;
    QPointer<QWidget> page;
    Watch<RukOrderSession> watched;
    bool themed = false;
};

} // namespace qv::test
