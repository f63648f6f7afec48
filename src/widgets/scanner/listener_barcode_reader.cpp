#include "widgets/scanner/listener_barcode_reader.h"

#include "core/logging/console_log.h"
#include "core/json/json.h"
#include "core/logging/console_log.h"
#include "widgets/navigation/root_window.h"


namespace qv {

ListenerBarcodeReader::ListenerBarcodeReader(ScanHandler onScan, QWidget* parent)
    : QWidget(parent)
    , onScan_(std::move(onScan)) {
    setObjectName(QStringLiteral("listenerBarcodeReader"));
    setFixedSize(0, 0);
    listen();
}

ListenerBarcodeReader::~ListenerBarcodeReader() {
    if (observer_) {
        observer_->unsubscribe(this);
    }
    subscription_.reset();
    isBarCodeListenerEnabled().setState(false);
}

void ListenerBarcodeReader::listen() {
    isBarCodeListenerEnabled().setState(true);
    // The channel delivers to the newest listening only; the old one ends here.
    subscription_.reset();
    subscription_ =
        BarcodeScannerPlatform::instance().listenScans([this](const QString& event) { onEvent(event); });
}

void ListenerBarcodeReader::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!observer_) {
        followRoute();
    }
}

// Subscribes with the route of the page this reader is on; being subscribed counts as shown.
void ListenerBarcodeReader::followRoute() {
    RootWindow* root = RootWindow::of(this);
    if (!root) {
        return;
    }
    Navigator& navigator = root->navigator();
    QWidget* page = navigator.currentPage();
    if (!page || !page->isAncestorOf(this)) {
        return;
    }
    observer_ = &root->routeObserver();
    observer_->subscribe(this, navigator.currentRoute());
    listen();
}

void ListenerBarcodeReader::didPushNext() {
    isBarCodeListenerEnabled().setState(false);
}

void ListenerBarcodeReader::didPopNext() {
    listen();
}

void ListenerBarcodeReader::onEvent(const QString& event) {
    if (!isBarCodeListenerEnabled().state()) {
        return;
    }
    try {
        const BarCodeScanResultModel result = decodeScanEvent(event);
        lastType_ = result.Type;
        lastBarCode_ = result.BarCode;
        if (onScan_) {
            onScan_(result);
        }
        qCDebug(qv::consoleLog) << event;
    } catch (const JsonReadError&) {
        // An event that does not read is lost, as the scanner gives no second chance.
    }
}

} // namespace qv
