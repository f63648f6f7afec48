/*
 * Supplies the data and helpers for testing the Build List dialog and the product lines that open
 * it. The builders make lines and rows with fixed defaults that a test then overrides.
 * BuildListTest offers two ways in: openDialog() fills the row provider and shows the dialog
 * directly, while holdOrder() followed by showLines() puts an order into the order view and hosts
 * a page whose lines open the dialog themselves. Both ways share one row provider, which is reset
 * after each test.
 */
#pragma once

#include "core/models/ruk_unit_types.h"
#include "core/state/watch.h"
#include "features/order_fulfillment/providers/widget_p_cart_build_list.h"
#include "features/order_fulfillment/widgets/dynamic_cart_row_item.h"
#include "features/order_fulfillment/widgets/widget_order_cart_build.h"
#include "features/order_fulfillment/widgets/widget_order_fulfillment_cart.h"
#include "features/order_fulfillment/widgets/activity_widgets_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace qv::test {

// Product lines and their build rows as the plant sees them.
namespace build_lines {

// Describes a case of `quantity` packs of `packSize` each, so prePacked(4, 2.5, kilograms) is 10
// kg a case. The symbols stay "pc" and "kg" whatever `packUnit` is; a test that reads them for
// another unit must set them itself.
inline ProductScanOptionModel prePacked(double quantity, double packSize, qint64 packUnit, qint64 measurement = 0) {
    ProductScanOptionModel option;
    option.ID = 9;
    option.OptionUnitID = 77;
    option.OptionUnitName = QStringLiteral("Case");
    option.Quantity = quantity;
    option.PerQTYUnitSymbol = QStringLiteral("pc");
    option.isPrePacked = 1;
    option.PrePackedQty = packSize;
    option.PrePackedUnitID = packUnit;
    option.PrePackedUnitSymbol = QStringLiteral("kg");
    option.PrePackedMeasurementType = measurement;
    option.CreatedDate = DateTime::fromParts(2025, 1, 6, 8, 0);
    return option;
}

// A line ordered through a scan option (or, without one, in its product's unit).
inline RUKStoreProductModel line(std::optional<ProductScanOptionModel> option, double ordered = 8.0,
                                 qint64 trackingKind = 7) {
    // `trackingKind` decides the last column of the rows: 1 gives the production code, 3 the fresh
    // or frozen capture, 4 the carcass, and 7 none. Every line gets the uuid "line-a", so an order
    // of several lines needs its own value for each.
    RUKStoreProductModel l = RUKStoreProductModel::empty();
    l.id = 40;
    l.name = QStringLiteral("Beef Striploin Steak");
    l.categoryName = QStringLiteral("Beef");
    l.productRUKUnitId = RUKUnitTypes::pieces;
    l.productRUKUnitName = QStringLiteral("Pieces");
    l.hasScanOption = option.has_value();
    l.selectedScanOptionID = option ? option->ID : 0;
    l.selectedScanOption = option;
    l.enteredQuantity = ordered;
    l.orderUUID = QStringLiteral("line-a");
    l.isProcessedProduct = trackingKind;
    l.productionCode = QStringLiteral("11");
    return l;
}

inline RUKBuildProductOrder row(const QString& uuid, double quantity, double lbs = 0.0) {
    RUKBuildProductOrder r = RUKBuildProductOrder::empty();
    r.uuid = uuid;
    r.perUnitQty = quantity;
    r.weightInLbs = lbs;
    // Kilograms are derived here so that both weights of a loaded row agree: 10 lbs becomes about
    // 4.54 kgs.
    r.weightInKgs = lbs / WidgetPCartBuildList::kLbsPerKg;
    return r;
}

inline NonRUKTrackingModel lot(const QString& number) {
    // A row with this capture passes the tracking check on Save; a row without one is refused.
    NonRUKTrackingModel t;
    t.selectionType = 1;
    t.serialLotNumber = number;
    return t;
}

} // namespace build_lines

// The open Build List dialog over `root`; a closed one may linger until its deferred delete.
inline WidgetOrderCartBuild* openBuildDialog(QWidget* root) {
    for (WidgetOrderCartBuild* dialog : root->findChildren<WidgetOrderCartBuild*>()) {
        const ModalPopup* popup = ModalPopup::of(dialog);
        // Visibility counts as well as an unfinished popup, so a wait on this function ends only
        // when the dialog is on screen. A null result serves as the sign that it has closed.
        if (popup && !popup->isFinished() && dialog->isVisible()) {
            return dialog;
        }
    }
    return nullptr;
}


// Stands in for the plant order view's product list: one product line per line of the held order,
// made again whenever the order view publishes.
class BuildLinesPage : public QWidget {
public:
    BuildLinesPage() {
        column_ = new QVBoxLayout(this);
        // Set before the first rebuild(), which reads the order through this watch.
        watch_ = Watch<RukOrderView>(ProviderContainer::instance(), rukOrderViewProvider, this, [this] { rebuild(); });
        rebuild();
    }
    QList<WidgetOrderFulfillmentCart*> lines() const { return findChildren<WidgetOrderFulfillmentCart*>(); }

private:
    void rebuild() {
        // Detaching takes an old line out of lines() at once, while deleteLater() keeps the object
        // alive until the event loop runs, in case the rebuild was set off from that line's own
        // code. Pointers to lines or their children must be looked up again after the order view
        // publishes.
        for (WidgetOrderFulfillmentCart* line : lines()) {
            line->hide();
            line->setParent(nullptr);
            line->deleteLater();
        }
        for (const RUKStoreProductModel& product : watch_->order().products) {
            auto* line = new WidgetOrderFulfillmentCart(product, this);
            column_->addWidget(line);
            // Shown explicitly, because a child added to a page already on screen is not visible
            // at that moment, and the tests read visible labels only.
            line->show();
        }
    }
    QVBoxLayout* column_;
    Watch<RukOrderView> watch_;
};

class BuildListTest : public ActivityWidgetsTest {
protected:
    void TearDown() override {
        ActivityWidgetsTest::TearDown();
        // The provider container is shared between tests, so rows left in it would show up in the
        // next one.
        ProviderContainer::instance().invalidate(widgetPCartBuildListProvider);
    }

    // Read from the container on each call. A reference must not be kept across openDialog(),
    // which invalidates the provider.
    static WidgetPCartBuildList& rows() { return ProviderContainer::instance().read(widgetPCartBuildListProvider); }

    WidgetOrderCartBuild* buildDialog() const { return openBuildDialog(root.get()); }
    // The dialog over the rows, as the Build List action opens it.
    WidgetOrderCartBuild* openDialog(const RUKStoreProductModel& line, const QList<RUKBuildProductOrder>& loaded) {
        ProviderContainer::instance().invalidate(widgetPCartBuildListProvider);
        // The rows go in before the dialog is shown, so it opens on them. They are copies, which
        // keeps edits away from the caller's list.
        rows().loadList(WidgetPCartBuildList::copiesOf(loaded));
        WidgetOrderCartBuild::show(root.get(), line);
        // If no dialog appears in time the function returns null, so callers check the result
        // before using any row helper.
        waitUntil([&] { return buildDialog() != nullptr; });
        settle();
        return buildDialog();
    }
    static void settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    // The index is the row's present position: after row 1 is removed, editor(1) is the former
    // editor(2). Without a dialog, or past the last row, the result is null.
    DynamicCartRowItem* editor(int index) const {
        WidgetOrderCartBuild* dialog = buildDialog();
        return dialog && index < dialog->rowEditors().size() ? dialog->rowEditors().at(index) : nullptr;
    }
    template <typename T = QWidget> T* part(int index, const QString& name) const {
        return findByName<T>(editor(index), name);
    }
    QString text(int index, const QString& name) const {
        if (auto* edit = part<QLineEdit>(index, name)) {
            return edit->text();
        }
        auto* label = part<QLabel>(index, name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    // Types into a row's field as a person does: focus, select all, then the keys.
    void type(int index, const QString& name, const QString& keys) {
        auto* edit = part<QLineEdit>(index, name);
        // This ends only the helper, not the test that called it.
        ASSERT_NE(edit, nullptr) << name.toStdString();
        edit->setFocus();
        edit->selectAll();
        // Typing an empty string sends no key and would leave the old text, so Backspace deletes
        // the selection instead.
        if (keys.isEmpty()) {
            QTest::keyClick(edit, Qt::Key_Backspace);
        } else {
            QTest::keyClicks(edit, keys);
        }
    }
    void press(const QString& name) {
        // Finishes pending layout first, so the button is in its place when it is clicked.
        settle();
        click(findByName<QWidget>(buildDialog(), name));
    }
    QString chipText() const { return findByName<QLabel>(buildDialog(), "buildListChipText")->text(); }
    bool dialogClosed() const {
        return waitUntil([&] { return buildDialog() == nullptr; });
    }

    // The order 315 held by the order view, processing and assigned to `assignee`.
    void holdOrder(const QList<RUKStoreProductModel>& lines, const QString& assignee = QStringLiteral("101"),
                   qint64 status = 4) {
        RukOrderModel order = order315(assignee, status);
        order.products = lines;
        // The reply is scripted before load() asks for the order.
        script(order, {});
        load(315);
    }
    BuildLinesPage* showLines(int width = 1280) {
        // An order must be held by now, as the page builds its lines from it. The width is set
        // first because it decides between table row and card.
        root->resize(width, 800);
        auto* page = host(new BuildLinesPage);
        waitUntil([&] { return page->isVisible(); });
        settle();
        return page;
    }
};

} // namespace qv::test
