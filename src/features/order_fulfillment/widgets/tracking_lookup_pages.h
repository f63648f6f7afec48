#pragma once

#include "features/order_fulfillment/model/b_r_cooler_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class QWidget;

namespace qv {

class ModalFocusScope;
class ModalPopup;

// The pages that read a lot number for the non-tracked capture. Each is pushed as a full page over
// `context`'s window and answers the text the user accepted, or nothing when the user left it.
class LotNumberPages {
public:
    virtual ~LotNumberPages() = default;
    // The lot scanner page: a keyboard-wedge scan or a QR photo.
    virtual QCoro::Task<std::optional<QString>> scanLotNumber(QWidget* context) = 0;
    // The lot OCR page: one line read from a photo.
    virtual QCoro::Task<std::optional<QString>> readLotNumber(QWidget* context) = 0;
};

// The pages that look a carcass up in the cooler for the carcass capture; each answers the cooler
// record the user selected, or nothing when the user left it.
class CarcassLookupPages {
public:
    virtual ~CarcassLookupPages() = default;
    virtual QCoro::Task<std::optional<BRCoolerModel>> search(QWidget* context, QString animalCategory,
                                                             bool isBeefBison) = 0;
    // The barcode page: serials from a keyboard-wedge scanner or a QR photo.
    virtual QCoro::Task<std::optional<BRCoolerModel>> scanBarcode(QWidget* context,
                                                                  QString animalCategory) = 0;
    // The tag page: a photo of the carcass tag read by OCR.
    virtual QCoro::Task<std::optional<BRCoolerModel>> readTag(QWidget* context, QString animalCategory) = 0;
};

// The app-wide pages (callers keep the pointer while a page is up); setting null goes back to the
// built-in ones.
std::shared_ptr<LotNumberPages> lotNumberPages();
void setLotNumberPages(std::shared_ptr<LotNumberPages> pages);
std::shared_ptr<CarcassLookupPages> carcassLookupPages();
void setCarcassLookupPages(std::shared_ptr<CarcassLookupPages> pages);

// While a page opened from a capture dialog is up: the page is pushed under the dialog's layer, so
// the dialog steps aside (hidden, still open) and the pages take the keyboard; it comes back when
// this ends, unless it closed meanwhile.
class DialogAside {
public:
    explicit DialogAside(QWidget* insideDialog);
    ~DialogAside();
    DialogAside(const DialogAside&) = delete;
    DialogAside& operator=(const DialogAside&) = delete;

private:
    QPointer<ModalPopup> popup_;
    std::unique_ptr<ModalFocusScope> keyboard_;
};

} // namespace qv
