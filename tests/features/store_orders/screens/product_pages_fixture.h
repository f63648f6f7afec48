#pragma once

#include "features/store_orders/presentation/product_search_pages.h"
#include "features/store_orders/presentation/product_search_screen.h"
#include "features/store_orders/presentation/product_view_screen.h"
#include "features/store_orders/presentation/store_order_main.h"
#include "features/store_orders/providers/ruk_order_products_search.h"
#include "features/store_orders/providers/ruk_order_view_product.h"
#include "store_order_pages_fixture.h"
#include "widgets/notices/snack_bar_host.h"
#include "widgets/theme/apply_theme.h"

#include <QApplication>

#include <QLineEdit>
#include <functional>

namespace qv::test {

// The home shell with the product search and the product view registered, over the recording
// gateway. Searches find nothing and item details are empty unless a test says otherwise.
class ProductPagesTest : public StoreOrderPagesTest {
protected:
    static inline const QString kSearch = RukStoresService::kProductSearchProcedure;
    static inline const QString kDetail = RukStoresService::kItemDetailProcedure;

    void SetUp() override {
        StoreOrderPagesTest::SetUp();
        gateway->answer(kSearch, RecordingOrderGateway::rows("[]"));
        gateway->answer(kDetail, RecordingOrderGateway::rows("[]"));
        registerProductPages();
        grantEveryPage();
        openShell();
    }
    void TearDown() override {
        waitUntil([] { return SelectedAppDrawerMenu::movesInProgress() == 0; });
        StoreOrderPagesTest::TearDown();
        if (themed) {
            qApp->setStyleSheet(QString());
            qApp->setPalette(QPalette());
        }
        for (const QString& kind : {PageKinds::StoreOrderProductSearch, PageKinds::StoreOrderViewProduct}) {
            PageKinds::unregisterForTesting(kind);
        }
    }

    static RUKStoreProductModel product(qint64 id, const QString& name, const QString& type, const QString& category,
                                        qint64 typeId = 1) {
        return RUKStoreProductModel::empty().copyWith({.id = id,
                                                       .name = name,
                                                       .inventoryTypeId = typeId,
                                                       .inventoryTypeName = type,
                                                       .categoryName = category,
                                                       .productRUKUnitName = QStringLiteral("Pounds")});
    }
    static ApiResult productRows(const QList<RUKStoreProductModel>& lines) {
        ordered_json rows = ordered_json::array();
        for (const RUKStoreProductModel& line : lines) {
            rows.push_back(line.toJson());
        }
        return RecordingOrderGateway::rows(json::writeCompactText(rows));
    }
    QList<ordered_json> searches() const {
        QList<ordered_json> sent;
        for (const auto& call : gateway->callsTo(kSearch)) {
            sent << call.parameters();
        }
        return sent;
    }
    // The session's order becomes one for the customer type with the storage-area filter.
    void orderFor(qint64 customerTypeId, const QStringList& inventories = {}) {
        runTask(appSession().updateSession(
            RukOrderModel::empty().copyWith({.customerTypeId = customerTypeId, .selectedInventories = inventories})));
    }
    RukOrderModel order() { return appSession().state().value(); }

    // The shell lets go of a page it left with deleteLater, which only the event loop carries out.
    static void endLeftPages() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    template <typename T> T* moveToPage(const PageDescriptor& page) {
        endLeftPages();
        spawn(selectedAppDrawerMenu().moveToWidget(page));
        T* found = shown<T>();
        endLeftPages();
        return found;
    }
    // The page shown once `inner` of it (the page itself by default) is `width` wide: the window is
    // widened by what the shell keeps beside the page (a side drawer from some widths on), and the
    // shell may build the page anew for the width.
    template <typename T> T* widened(int width, std::function<QWidget*(T*)> inner = {}) {
        const auto measured = [&](T* page) { return inner ? inner(page)->width() : page->width(); };
        T* found = nullptr;
        int windowWidth = width;
        for (int attempt = 0; attempt < 4; ++attempt) {
            root->resize(windowWidth, root->height());
            EXPECT_TRUE(waitUntil([&] {
                QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                found = shown<T>();
                return found && root->width() == windowWidth;
            }));
            endLeftPages();
            found = shown<T>();
            if (!found || measured(found) == width) {
                break;
            }
            windowWidth += width - measured(found);
        }
        EXPECT_TRUE(found && measured(found) == width);
        return found;
    }
    StoreOrderProductSearch* openSearch(const QString& returnKind = {}, bool showCartMessage = false) {
        return moveToPage<StoreOrderProductSearch>(productSearchPage(returnKind, showCartMessage));
    }
    // Once its first page has settled.
    StoreOrderProductSearch* openSettledSearch(const QString& returnKind = {}, bool showCartMessage = false) {
        const qsizetype before = gateway->callsTo(kSearch).size();
        StoreOrderProductSearch* page = openSearch(returnKind, showCartMessage);
        EXPECT_TRUE(waitUntil([&] {
            return gateway->callsTo(kSearch).size() > before && !searchList().list().isLoading;
        }));
        return page;
    }
    // Leaves the product pages, so the next one starts with state holders of its own.
    void leaveToMain() { EXPECT_NE(moveToPage<StoreOrderMain>(PageDescriptor(PageKinds::StoreOrderMain)), nullptr); }
    static RukOrderProductsSearch& searchList() {
        return ProviderContainer::instance().read(rukOrderProductsSearchProvider);
    }
    QStringList toastTexts() const {
        QStringList texts;
        for (const auto& shown : root->snackBarHost().history()) {
            texts << shown.spec.text;
        }
        return texts;
    }
    static void typeInto(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        QTest::keyClicks(edit, text);
    }
    // Empties the field as a person does, then types.
    static void retype(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }
    // A click where the widget shows, on whatever is on top there (a skeleton's cover, say).
    void clickWhere(QWidget* widget) {
        const QPoint inRoot = widget->mapTo(root.get(), widget->rect().center());
        QWidget* top = root->childAt(inRoot);
        ASSERT_NE(top, nullptr);
        QTest::mouseClick(top, Qt::LeftButton, {}, top->mapFrom(root.get(), inRoot));
    }
    // With QV_SCREENSHOT_DIR set, the pages take the client's palette and style sheet for the test,
    // and saveScreenshot writes the picture there.
    void useAppThemeForScreenshots() {
        if (!qEnvironmentVariableIsEmpty("QV_SCREENSHOT_DIR")) {
            applyTheme(*qApp, ThemeState{});
            themed = true;
        }
    }
    static void saveScreenshot(QWidget* widget, const QString& name) {
        const QString folder = qEnvironmentVariable("QV_SCREENSHOT_DIR");
        if (!folder.isEmpty()) {
            QCoreApplication::processEvents();
            widget->window()->grab().save(folder + QLatin1Char('/') + name);
        }
    }

    bool themed = false;
};

} // namespace qv::test
