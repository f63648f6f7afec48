/*
 * Lets the user record either a date of one of two kinds or a lot number, and turns the choice
 * into a tracking record. codeType_ drives everything: it is the index in the type list, decides
 * which input row is visible, which check applies and which record fields are filled.
 * buildInputs() derives it from the current record, and commit() performs the reverse mapping
 * before passing a new record to store(). Lot text can be typed or come from a scan or
 * text-reading page, which runs as a coroutine. The input widgets belong to the dialog frame and
 * may vanish while such a page is open, so they are held in guarded pointers.
 */
#include "features/order_fulfillment/widgets/non_ruk_products_widget.h"

#include "core/async/spawn.h"
#include "core/platform/barcode_scanner.h"
#include "features/order_fulfillment/widgets/tracking_lookup_pages.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/theme/app_theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qv {

namespace {

// Equals the position of "Lot Number" in the type list filled in buildInputs().
constexpr int kLotCodeType = 3;

TrackingFieldKind nonRukKind() {
    return {QStringLiteral("nonRuk"),
            TrackingIcon::tag,
            QStringLiteral("Non-RUK Tracking"),
            QStringLiteral("Tracking info is required"),
            QStringLiteral("Please fix the following:"),
            true,
            QStringLiteral("Close"),
            TrackingIcon::box};
}

} // namespace

NonRUKProductsWidget::NonRUKProductsWidget(NonRUKTrackingModel value, OnChanged onChanged, QWidget* parent)
    : NonRUKRecordField(nonRukKind(), std::move(value), std::move(onChanged), parent) {}

void NonRUKProductsWidget::buildInputs(TrackingDialogFrame* frame, QVBoxLayout* inputs) {
    // The record spreads the choice over two fields. A selectionType of 1 means a lot and wins
    // over the date type; otherwise a productionDateType of 2 gives index 2, "Best Before", and a
    // value other than 1 or 2 gives "None Selected".
    if (current_.selectionType == 1) {
        codeType_ = kLotCodeType;
    } else if (current_.productionDateType == 1 || current_.productionDateType == 2) {
        codeType_ = int(current_.productionDateType);
    } else {
        codeType_ = 0;
    }
    date_ = current_.selectedDate;

    inputs->addWidget(new QLabel(QStringLiteral("Code Type"), frame));
    auto* type = new QComboBox(frame);
    type->setObjectName(QStringLiteral("nonRukCodeType"));
    // The order is significant: the index is used as the code type, and 1 and 2 are also stored as
    // productionDateType.
    type->addItems({QStringLiteral("— None Selected —"), QStringLiteral("Production Date"),
                    QStringLiteral("Best Before"), QStringLiteral("Lot Number")});
    // Set before the change handler is connected, because that handler would clear the date just
    // loaded from the record.
    type->setCurrentIndex(codeType_);
    inputs->addWidget(type);

    dateRow_ = new QWidget(frame);
    auto* dateLayout = new QVBoxLayout(dateRow_);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    dateLayout->addWidget(new QLabel(QStringLiteral("Date"), dateRow_));
    dateButton_ = trackingDateButton(QStringLiteral("nonRukDate"), dateRow_);
    dateLayout->addWidget(dateButton_);
    inputs->addWidget(dateRow_);
    connect(dateButton_, &QPushButton::clicked, this, [this] { spawn(pickDate()); });

    lotRow_ = new QWidget(frame);
    auto* lotLayout = new QVBoxLayout(lotRow_);
    lotLayout->setContentsMargins(0, 0, 0, 0);
    lotLayout->addWidget(new QLabel(QStringLiteral("Lot / Serial #"), lotRow_));
    auto* lotLine = new QHBoxLayout;
    lot_ = new QLineEdit(current_.serialLotNumber, lotRow_);
    lot_->setObjectName(QStringLiteral("nonRukLot"));
    lot_->setPlaceholderText(QStringLiteral("Enter or scan lot / serial #"));
    lotLine->addWidget(lot_, 1);
    const QColor iconColor = AppTheme::current().colors.primary;
    auto* barcode = new QPushButton(trackingIcon(TrackingIcon::barcode, 16, iconColor),
                                    QStringLiteral("Barcode"), lotRow_);
    barcode->setObjectName(QStringLiteral("nonRukBarcode"));
    lotLine->addWidget(barcode);
    auto* ocr = new QPushButton(trackingIcon(TrackingIcon::documentScan, 16, iconColor),
                                QStringLiteral("OCR"), lotRow_);
    ocr->setObjectName(QStringLiteral("nonRukOcr"));
    lotLine->addWidget(ocr);
    lotLayout->addLayout(lotLine);
    inputs->addWidget(lotRow_);
    connect(lot_, &QLineEdit::textEdited, this, [this] { inputChanged(); });
    connect(barcode, &QPushButton::clicked, this, [this] { spawn(onBarcodePressed()); });
    connect(ocr, &QPushButton::clicked, this, [this] { spawn(onOcrPressed()); });

    connect(type, &QComboBox::currentIndexChanged, this, [this](int index) {
        codeType_ = index;
        // A date belongs to the kind it was picked for, so changing the type drops it. It is
        // cleared before showInputs() so that the date button is updated too. The lot text is kept
        // until commit().
        date_.clear();
        inputChanged();
        showInputs();
    });
    showInputs();
}

void NonRUKProductsWidget::showInputs() {
    const int codeType = codeType_;
    // The rows are null once the dialog that owned them is gone.
    if (!dateRow_ || !lotRow_) {
        return;
    }
    dateRow_->setVisible(codeType == 1 || codeType == 2);
    lotRow_->setVisible(codeType == kLotCodeType);
    setTrackingDateText(dateButton_, date_);
}

// Shared by both scan buttons; the page to open is passed as a member function pointer. The local
// shared pointer keeps the pages object alive while the coroutine is suspended.
QCoro::Task<> NonRUKProductsWidget::openLotPage(PageCall page) {
    QPointer<NonRUKProductsWidget> self = this;
    const std::shared_ptr<LotNumberPages> pages = lotNumberPages();
    std::optional<QString> text;
    {
        // The inner scope ends the aside as soon as the page has answered, before the result is
        // looked at.
        const DialogAside aside(lot_);
        text = co_await ((*pages).*page)(this);
    }
    // During the wait this widget or the dialog's lot field may have been destroyed. No text means
    // there is no result, and what was typed before stays.
    if (!self || !text || !lot_) {
        co_return;
    }
    lot_->setText(*text);
    // setText() does not emit textEdited, so the change has to be reported by hand.
    inputChanged();
}

// Only a "SUPPORTED" answer with a root window at hand leads to the question about the scan
// method, and an empty choice there ends the action. Otherwise the scan page opens directly. self
// is checked after each wait that is followed by use of this object.
QCoro::Task<> NonRUKProductsWidget::onBarcodePressed() {
    QPointer<NonRUKProductsWidget> self = this;
    const QString answer = co_await isDataLogicDevice();
    if (!self) {
        co_return;
    }
    RootWindow* root = RootWindow::of(this);
    if (answer == QStringLiteral("SUPPORTED") && root) {
        DialogOptions ask;
        ask.title = QStringLiteral("Scan Method");
        ask.message = QStringLiteral("Choose how to scan the barcode.");
        ask.actions = {{QStringLiteral("Use Camera"), [] { return std::optional<QVariant>(0); }},
                       {QStringLiteral("Use Device Scanner"), [] { return std::optional<QVariant>(1); }}};
        const std::optional<QVariant> choice = co_await root->dialogs().showDialog(std::move(ask));
        if (!self || !choice) {
            co_return;
        }
    }
    co_await openLotPage(&LotNumberPages::scanLotNumber);
}

QCoro::Task<> NonRUKProductsWidget::onOcrPressed() {
    co_await openLotPage(&LotNumberPages::readLotNumber);
}

// Reports the first problem found, and an empty list means the input is valid. A lot of spaces
// only counts as missing, matching the trim in commit().
QStringList NonRUKProductsWidget::validateInputs() {
    if (codeType_ == 0) {
        return {QStringLiteral("Please select a code type.")};
    }
    if (codeType_ != kLotCodeType && date_.isEmpty()) {
        return {QStringLiteral("Please select a date.")};
    }
    if (codeType_ == kLotCodeType && (!lot_ || lot_->text().trimmed().isEmpty())) {
        return {QStringLiteral("Lot / Serial # is required.")};
    }
    return {};
}

// Starts from a blank record so that nothing of the unused kind is stored. Best Before gives
// selectionType 0, productionDateType 2 and the date; a lot gives 1, 0, no date and the trimmed
// text.
void NonRUKProductsWidget::commit() {
    const bool lot = codeType_ == kLotCodeType;
    NonRUKTrackingModel record;
    record.selectionType = lot ? 1 : 0;
    record.productionDateType = lot ? 0 : codeType_;
    record.selectedDate = lot ? QString() : date_;
    record.serialLotNumber = lot && lot_ ? lot_->text().trimmed() : QString();
    store(record);
}

} // namespace qv
