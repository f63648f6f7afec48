/*
 * Gives callers the pages that look up a lot number or a carcass, and puts an open dialog aside
 * while such a page is shown. Each page set sits behind an interface in one shared slot for the
 * whole program, filled with the built-in pages on first use and exchangeable through the setters.
 * DialogAside ties the dialog's absence to its own lifetime.
 */
#include "features/order_fulfillment/widgets/tracking_lookup_pages.h"

#include "features/order_fulfillment/widgets/carcass_search_page.h"
#include "features/order_fulfillment/widgets/windows/win_carcass_barcode_scanner_page.h"
#include "features/order_fulfillment/widgets/windows/win_lot_number_pages.h"
#include "features/order_fulfillment/widgets/windows/win_tag_scanner_page.h"
#include "widgets/navigation/modal_focus_scope.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/modal_popup.h"

namespace qv {

namespace {

// The scanner and camera pages of this build; tests put fakes in their place.
class BuiltInLotNumberPages : public LotNumberPages {
public:
    // The page's result is passed on unchanged, including the empty one.
    QCoro::Task<std::optional<QString>> scanLotNumber(QWidget* context) override {
        co_return co_await WinLotNumberScannerPage::open(context);
    }
    QCoro::Task<std::optional<QString>> readLotNumber(QWidget* context) override {
        co_return co_await WinLotNumberOcrPage::open(context);
    }
};

class BuiltInCarcassLookupPages : public CarcassLookupPages {
public:
    QCoro::Task<std::optional<BRCoolerModel>> search(QWidget* context, QString animalCategory,
                                                     bool isBeefBison) override {
        co_return co_await CarcassSearchPage::open(context, std::move(animalCategory), isBeefBison);
    }
    QCoro::Task<std::optional<BRCoolerModel>> scanBarcode(QWidget* context, QString animalCategory) override {
        co_return co_await WinCarcassBarcodeScannerPage::open(context, std::move(animalCategory));
    }
    QCoro::Task<std::optional<BRCoolerModel>> readTag(QWidget* context, QString animalCategory) override {
        co_return co_await WinTagScannerPage::open(context, std::move(animalCategory));
    }
};

// Each pair of template types has its own static pointer, so a getter and its setter must name the
// same pair to reach the same slot.
template <typename Pages, typename BuiltIn> std::shared_ptr<Pages>& slot() {
    static std::shared_ptr<Pages> pages = std::make_shared<BuiltIn>();
    return pages;
}

} // namespace

// Returns a shared copy, so a caller that holds it keeps its pages alive even if the slot is
// refilled meanwhile.
std::shared_ptr<LotNumberPages> lotNumberPages() {
    return slot<LotNumberPages, BuiltInLotNumberPages>();
}

// A null pointer puts the built-in pages back, so the slot is not left empty.
void setLotNumberPages(std::shared_ptr<LotNumberPages> pages) {
    slot<LotNumberPages, BuiltInLotNumberPages>() =
        pages ? std::move(pages) : std::make_shared<BuiltInLotNumberPages>();
}

std::shared_ptr<CarcassLookupPages> carcassLookupPages() {
    return slot<CarcassLookupPages, BuiltInCarcassLookupPages>();
}

void setCarcassLookupPages(std::shared_ptr<CarcassLookupPages> pages) {
    slot<CarcassLookupPages, BuiltInCarcassLookupPages>() =
        pages ? std::move(pages) : std::make_shared<BuiltInCarcassLookupPages>();
}

// Keep the object alive for as long as the page is open. When the widget is not in a popup, the
// constructor and the destructor leave everything as it is.
DialogAside::DialogAside(QWidget* insideDialog)
    : popup_(ModalPopup::of(insideDialog)) {
    if (!popup_) {
        return;
    }
    popup_->hide();
    if (RootWindow* root = RootWindow::of(popup_)) {
        keyboard_ = std::make_unique<ModalFocusScope>(&root->navigator());
    }
}

DialogAside::~DialogAside() {
    // A popup that finished while it was hidden must not be shown again.
    if (popup_ && !popup_->isFinished()) {
        popup_->show();
        popup_->raise();
    }
    // Released after the dialog is back, so the focus returns to the button that opened the page.
    keyboard_.reset();
}

} // namespace qv
