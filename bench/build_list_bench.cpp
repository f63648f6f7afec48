// The Build List dialog with 200 rows: opening it (editors made, laid out and drawn), and one typed
// character in a quantity field (recompute, republish, redraw), which must stay well inside a frame.
#include "core/models/ruk_unit_types.h"
#include "core/state/provider_container.h"
#include "features/order_fulfillment/providers/widget_p_cart_build_list.h"
#include "features/order_fulfillment/widgets/dynamic_cart_row_item.h"
#include "features/order_fulfillment/widgets/widget_order_cart_build.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/dialog_host.h"
#include "widgets/notices/modal_popup.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <benchmark/benchmark.h>

namespace {

using namespace qv;

constexpr int kRows = 200;

// Pre-packed cases of 4 × 2.5 kg with fresh/frozen tracking: every column of the dialog is shown.
RUKStoreProductModel packedLine() {
    ProductScanOptionModel option;
    option.ID = 9;
    option.OptionUnitID = 77;
    option.OptionUnitName = QStringLiteral("Case");
    option.Quantity = 4;
    option.PerQTYUnitSymbol = QStringLiteral("pc");
    option.isPrePacked = 1;
    option.PrePackedQty = 2.5;
    option.PrePackedUnitID = RUKUnitTypes::kilograms;
    RUKStoreProductModel line = RUKStoreProductModel::empty();
    line.name = QStringLiteral("Beef Striploin Steak");
    line.hasScanOption = true;
    // The id and the option itself are stored side by side on the line, so both are set from the
    // same object and cannot disagree.
    line.selectedScanOptionID = option.ID;
    line.selectedScanOption = option;
    line.enteredQuantity = 400;
    line.orderUUID = QStringLiteral("line-a");
    line.isProcessedProduct = 3;
    return line;
}

void loadRows() {
    BuildRowList rows;
    for (int i = 0; i < kRows; ++i) {
        BuildRow row = WidgetPCartBuildList::newRow();
        row->perUnitQty = 2;
        // Box numbers cycle through 0 to 19, so the 200 rows spread over 20 numbers with ten rows
        // for each.
        row->boxNumber = i % 20;
        rows << row;
    }
    // The provider is invalidated before it is read, so the rows go into fresh state and not on
    // top of what an earlier run left. In the other order the loaded rows would be dropped again.
    ProviderContainer::instance().invalidate(widgetPCartBuildListProvider);
    ProviderContainer::instance().read(widgetPCartBuildListProvider).loadList(rows);
}

struct Window {
    Window() {
        root.resize(1280, 800);
        root.show();
        QApplication::processEvents();
    }
    WidgetOrderCartBuild* open() {
        WidgetOrderCartBuild::show(&root, packedLine());
        // Layout requests are posted events. Sending them here puts the dialog's layout inside the
        // measured opening, before the remaining events are handled and the popup is repainted.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QApplication::processEvents();
        auto* dialog = root.findChild<WidgetOrderCartBuild*>(QStringLiteral("buildListDialog"));
        // repaint() draws at once, where update() would merely schedule it, so the drawing falls
        // within the time of open().
        ModalPopup::of(dialog)->repaint();
        return dialog;
    }
    void close() {
        // With no popup open, topPopup() gives null and there is nothing to finish.
        if (ModalPopup* popup = root.dialogHost().topPopup()) {
            popup->finish(std::nullopt);
        }
        // processEvents() does not reliably carry out deleteLater() requests, so the deferred
        // deletions are sent explicitly. A closed dialog still waiting under root could otherwise
        // be the one that open() finds by name next time.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    RootWindow root;
};

void BM_BuildListOpens200Rows(benchmark::State& state) {
    Window window;
    for (auto _ : state) {
        // Filling the rows and closing the dialog stay outside the clock; what remains timed is
        // open().
        state.PauseTiming();
        loadRows();
        state.ResumeTiming();
        benchmark::DoNotOptimize(window.open());
        state.PauseTiming();
        window.close();
        state.ResumeTiming();
    }
    state.SetLabel("200 rows, table layout");
}
BENCHMARK(BM_BuildListOpens200Rows)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_BuildListTypesOneCharacter(benchmark::State& state) {
    Window window;
    loadRows();
    WidgetOrderCartBuild* dialog = window.open();
    // A row in the middle, so the rows before and after it are compared on every republish.
    auto* field = dialog->rowEditors().at(kRows / 2)->findChild<QLineEdit*>(QStringLiteral("buildRowQuantity"));
    field->setFocus();
    ModalPopup* popup = ModalPopup::of(dialog);
    int typed = 0;
    for (auto _ : state) {
        // The text is emptied once it has 7 characters, which keeps the number short however many
        // keys are typed. The clearing is part of that iteration's time.
        if (field->text().size() > 6) {
            field->clear();
        }
        // The remainder is taken before the addition, so the keys run 1 to 9 and start over; a 0
        // is not typed.
        QTest::keyClick(field, Qt::Key(Qt::Key_1 + typed++ % 9));
        // Any relayout the key press asked for is done here, so that the repaint below draws the
        // settled dialog.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        popup->repaint();
    }
    window.close();
    state.SetLabel("recompute + republish + redraw");
}
BENCHMARK(BM_BuildListTypesOneCharacter)->Unit(benchmark::kMicrosecond)->Iterations(200);

} // namespace
