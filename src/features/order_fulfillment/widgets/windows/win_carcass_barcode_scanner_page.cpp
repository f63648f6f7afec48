/*
 * Brings serials from the Enter key, the "Look up" action and the camera into one lookup method,
 * which hands them to the notifier, raises the results sheet and empties the field. A keyboard
 * scanner types wherever the focus is, so showing the page, each lookup and the sheet's callback
 * put the focus back into the field. The static open pushes a new page and gives its caller the
 * chosen record.
 */
#include "features/order_fulfillment/widgets/windows/win_carcass_barcode_scanner_page.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "features/order_fulfillment/widgets/windows/win_scan_parts.h"
#include "widgets/elements/plain_label.h"
#include "widgets/notices/draggable_sheet.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

namespace qv {

using namespace win_scan;

WinCarcassBarcodeScannerPage::WinCarcassBarcodeScannerPage(QString animalCategory, QWidget* parent)
    : QWidget(parent)
    , animalCategory_(std::move(animalCategory)) {
    setObjectName(QStringLiteral("winCarcassBarcodeScannerPage"));
    const PageFrame frame = buildPage(this, QStringLiteral("Scan Serial Number"));
    auto* intro =
        new PlainLabel(QStringLiteral("Scan the serial with your barcode scanner, or type it below and press Enter."));
    intro->setWordWrap(true);
    frame.column->addWidget(intro);
    serial_ = addField(frame.column, QStringLiteral("barcodeSerialField"), QStringLiteral("Serial number"),
                       Glyph::qrScanner);
    QAction* lookUp = addFieldAction(serial_, QStringLiteral("barcodeLookUp"), Glyph::search, QStringLiteral("Look up"));
    camera_ = new BusyButton(BusyButton::Kind::outlined, Glyph::camera, QStringLiteral("Scan QR with camera"));
    camera_->setObjectName(QStringLiteral("scanQrButton"));
    frame.column->addWidget(camera_);
    frame.column->addStretch(1);
    // The callback holds the page weakly, so a call after the page is gone does nothing.
    sheet_ = addResultsSheet(this, frame.body, [self = QPointer<WinCarcassBarcodeScannerPage>(this)] {
        if (self) {
            self->serial_->setFocus();
        }
    });
    setFocusProxy(serial_);

    connect(lookUp, &QAction::triggered, this, [this] { lookup(serial_->text()); });
    connect(serial_, &QLineEdit::returnPressed, this, [this] { lookup(serial_->text()); });
    connect(camera_, &QPushButton::clicked, this, [this] { spawn(scanWithCamera()); });
    // Keeps the recent lookups as long as the page.
    lookups_ = Watch<CarcassScannerNotifier>(ProviderContainer::instance(), carcassScannerProvider, this, [] {});
}

QCoro::Task<std::optional<BRCoolerModel>> WinCarcassBarcodeScannerPage::open(QWidget* context,
                                                                             QString animalCategory) {
    return pushFor<BRCoolerModel>(context, new WinCarcassBarcodeScannerPage(std::move(animalCategory)),
                                  kRouteName);
}

// Blank input is ignored and leaves the field as it is; " 123 " is looked up as "123".
void WinCarcassBarcodeScannerPage::lookup(const QString& text) {
    const QString value = text.trimmed();
    if (value.isEmpty()) {
        return;
    }
    // Always by serial, whatever the animal.
    if (lookups_.isActive()) {
        spawn(lookups_->lookup(value, animalCategory_));
    }
    raiseResults(sheet_);
    serial_->clear();
    serial_->setFocus();
}

QCoro::Task<> WinCarcassBarcodeScannerPage::scanWithCamera() {
    // The page can be closed while the camera is open. The weak pointer is checked after the wait,
    // before any member is used.
    QPointer<WinCarcassBarcodeScannerPage> self(this);
    auto scanning = scanQrWithCamera(this, camera_,
                                     QStringLiteral("No QR code found. Type or scan the serial into the field instead."));
    const std::optional<QString> code = co_await std::move(scanning);
    if (self && code) {
        lookup(*code);
    }
}

void WinCarcassBarcodeScannerPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    serial_->setFocus();
}

void WinCarcassBarcodeScannerPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Keeps the sheet above the other children of the page after a resize.
    sheet_->raise();
}

} // namespace qv
