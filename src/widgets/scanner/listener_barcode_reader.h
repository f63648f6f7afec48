#pragma once

#include "core/platform/barcode_scanner.h"
#include "widgets/navigation/route_aware.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace qv {

class RouteObserver;

// Passes each hardware scan to its handler while its page is on top: muted while another page,
// dialog or sheet covers the page, listening again once it is uncovered. Draws nothing.
class ListenerBarcodeReader : public QWidget, public RouteAware {
    Q_OBJECT
public:
    using ScanHandler = std::function<void(const BarCodeScanResultModel&)>;

    explicit ListenerBarcodeReader(ScanHandler onScan, QWidget* parent = nullptr);
    ~ListenerBarcodeReader() override;

    // The last reading passed on.
    QString lastBarCode() const { return lastBarCode_; }
    QString lastType() const { return lastType_; }

    void didPushNext() override;
    void didPopNext() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void listen();
    void onEvent(const QString& event);
    void followRoute();

    ScanHandler onScan_;
    std::unique_ptr<BarcodeScannerPlatform::Subscription> subscription_;
    QPointer<RouteObserver> observer_;
    QString lastBarCode_;
    QString lastType_;
};

} // namespace qv
