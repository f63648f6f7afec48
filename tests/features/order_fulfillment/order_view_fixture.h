/*
 * Shared ground for tests of the plant order view: it builds sample orders, opens the view on one
 * of them and brings up the sheet that completes it. openView() scripts the order, loads it
 * through the provider and hosts a view on the result; openSheet() then clicks inside that view,
 * so it needs openView() or a shownView set by the test. The remaining helpers look up widgets in
 * the view or read back the requests sent.
 */
#pragma once

#include "features/order_fulfillment/presentation/order_complete_summary_sheet.h"
#include "features/order_fulfillment/presentation/order_fulfillment_order_view.h"
#include "features/order_fulfillment/widgets/activity_widgets_fixture.h"
#include "features/order_fulfillment/widgets/widget_order_fulfillment_cart.h"
#include "widgets/notices/modal_popup.h"

#include <QPushButton>
#include <QToolButton>

namespace qv::test {

// The plant order view over the stand-in, signed in as Avery Holt (101): orders are scripted or
// come from the demo; the view is pushed over a plain first page, so closing it has somewhere to go.
class PlantOrderViewTest : public ActivityWidgetsTest {
protected:
    static inline const QString kSave = RukStoresService::kNewOrderSaveProcedure;

    // The plain page goes in after the base setup and lies under the view. Tests recognise it by
    // its name to tell that the view has closed.
    void SetUp() override {
        ActivityWidgetsTest::SetUp();
        auto* base = new QWidget;
        base->setObjectName("basePage");
        host(base);
    }

    static RUKBuildProductOrder build(double quantity) {
        RUKBuildProductOrder row;
        row.perUnitQty = quantity;
        return row;
    }
    static RUKStoreProductModel line(const QString& uuid, const QString& name, double ordered,
                                     const QList<double>& builds = {}) {
        RUKStoreProductModel l;
        l.orderUUID = uuid;
        l.name = name;
        l.enteredQuantity = ordered;
        l.productRUKUnitSymbol = QStringLiteral("kg");
        // Without builds the field is left untouched and not set to an empty list, so the line
        // looks like one on which building has not begun.
        if (!builds.isEmpty()) {
            QList<RUKBuildProductOrder> rows;
            for (double b : builds) {
                rows << build(b);
            }
            l.productOrderBuild = rows;
        }
        return l;
    }
    // Order 315 in processing for 101 with one short, one fully built and one unbuilt line.
    static RukOrderModel processing() {
        return order315("101", 4).copyWith({.shipDate = DateTime::fromParts(2025, 6, 13),
                                            .products = QList<RUKStoreProductModel>{
                                                line("u-short", "Ribeye", 12, {5, 2.25}),
                                                line("u-full", "Brisket", 2, {2.5}),
                                                line("u-none", "Flank", 3),
                                            }});
    }

    // The reply must be scripted before load() asks for it. The view is built from the loaded
    // order, not from the argument, so it shows what came through the provider.
    OrderFulfillmentOrderView* openView(const RukOrderModel& order) {
        script(order, {});
        load(order.id);
        shownView = host(new OrderFulfillmentOrderView(view().order()));
        return shownView;
    }
    template <typename W> W* inView(const char* name) const { return findByName<W>(shownView.data(), name); }
    bool visibleInView(const char* name) const {
        auto* w = inView<QWidget>(name);
        return w && w->isVisibleTo(shownView);
    }

    // Presses "Complete Order" and waits for the sheet; a closed one may linger until its deferred delete.
    OrderCompleteSummarySheet* openSheet() {
        click(inView<QPushButton>("orderViewCompleteOrder"));
        OrderCompleteSummarySheet* found = nullptr;
        waitUntil([&] {
            for (OrderCompleteSummarySheet* sheet : root->findChildren<OrderCompleteSummarySheet*>()) {
                if (ModalPopup::of(sheet) && !ModalPopup::of(sheet)->isFinished()) {
                    found = sheet;
                }
            }
            return found != nullptr;
        });
        return found;
    }
    // A sheet whose popup has finished counts as closed, even while the widget itself still
    // exists.
    bool sheetOpen() const {
        auto* sheet = root->findChild<OrderCompleteSummarySheet*>();
        return sheet && ModalPopup::of(sheet) && !ModalPopup::of(sheet)->isFinished();
    }
    static QString shipLabel(OrderCompleteSummarySheet* sheet) {
        return findByName<QLabel>(sheet, "completeSheetShipLabel")->text();
    }
    // Lists the types in the order they were sent. A request without "UpdateType" gives an empty
    // text and does not throw.
    QList<QString> updateTypes() const {
        QList<QString> types;
        for (const auto& r : requestsFor(kUpdate)) {
            types << QString::fromStdString(json::parse(r.jsonString).value("UpdateType", std::string()));
        }
        return types;
    }

    // Turns null by itself when the view is destroyed, which is how tests wait for it to close.
    // Check it before use after anything that may close the view.
    QPointer<OrderFulfillmentOrderView> shownView;
};

} // namespace qv::test
