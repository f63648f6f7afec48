/*
 * Opens the new order page's two questions at three window widths, then resizes the window under
 * the open dialog and checks the fit after each step. A round ends with Cancel and a wait until no
 * dialog is open, because the next round clicks the same page again.
 */
#include "features/store_orders/screens/new_order_page_fixture.h"
#include "support/dialog_fit.h"

#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace qv::test {
namespace {

class OrderDialogsFitTest : public NewOrderPageTest {
protected:
    void resizeWindow(int width) {
        root->resize(width, 800);
        ASSERT_TRUE(waitUntil([&] { return root->width() == width; }));
        // Resizing posts layout requests; running them here lets the caller measure a settled
        // window.
        QCoreApplication::processEvents();
    }
};

// The new order's questions show their whole message, with no scroll bar, at every width.
TEST_F(OrderDialogsFitTest, ChangeSelectionAndRemoveItemShowTheirWholeMessage) {
    useScreenshots();
    StoreOrderAddNew* page = openPage();
    ASSERT_NE(page, nullptr);
    setOrder(storeOrder(1, {inStock("a")}));
    const struct {
        const char* title;
        const char* control;
    } cases[] = {
        {"Change Selection?", "customerTypeSegmentCustomer"},
        {"Remove Item?", "cartItemDelete"},
    };
    for (const auto& c : cases) {
        for (const int width : {420, 800, 1280}) {
            SCOPED_TRACE(std::string(c.title) + " at " + std::to_string(width));
            resizeWindow(width);
            QWidget* control = nullptr;
            ASSERT_TRUE(waitUntil([&] { return (control = seen(c.control)) != nullptr; }));
            click(control);
            DialogPopup* dialog = waitForDialog();
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->title(), c.title);
            QCoreApplication::processEvents();
            expectDialogFits(dialog);
            // These widths make the open dialog both grow and shrink: one opened at 420 goes to
            // 1280, back to 420, then to 800.
            for (const int other : {1280, 420, 800}) {
                resizeWindow(other);
                expectDialogFits(dialog);
            }
            ASSERT_TRUE(dialog->press("Cancel"));
            ASSERT_TRUE(waitUntil([&] { return openDialog() == nullptr; }));
        }
    }
}

} // namespace
} // namespace qv::test
