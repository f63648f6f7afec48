#pragma once

#include "core/platform/camera_platform.h"
#include "core/state/watch.h"
#include "features/order_fulfillment/widgets/carcass_scanner_notifier.h"

#include <QCoroTask>
#include <QRectF>
#include <QSizeF>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class QStackedLayout;
class QStackedWidget;

namespace qv {

class CameraPreview;
class DraggableSheet;

namespace tag_scanner {
class ScanButton;
class ScanOverlay;
} // namespace tag_scanner

// Reads a carcass tag from the live camera picture: the user aims the tag into the marked rectangle
// and presses scan; the next frame is read on the device, the lines inside the rectangle give the
// carcass number, and its cooler records come up in the sheet at the foot.
class TagScannerPage : public QWidget {
    Q_OBJECT
public:
    static constexpr double kSheetMin = 0.12;
    static constexpr double kSheetMax = 0.75;
    static constexpr double kSheetResults = 0.45;
    static constexpr double kBackToScanning = 0.13;
    static constexpr int kRaiseMs = 300;
    static constexpr int kLowerMs = 250;

    explicit TagScannerPage(QWidget* parent = nullptr);
    ~TagScannerPage() override;

    // The scan rectangle on a camera panel of that size.
    static QRectF computeScanRect(double width, double height);
    // The scan rectangle of the panel in pixels of the upright frame; empty before the panel is laid out.
    static QRectF displayScanRect(QSizeF panel, QSize frame, int rotation);
    // How far a frame is turned to stand upright: landscape frames follow the sensor, others stand.
    static int frameRotation(QSize frame, int sensorOrientation);

    // Asks for the next frame to be read, unless a scan runs or the results are up.
    void requestScan();

    bool isBusy() const { return busy_; }
    bool isShowingResults() const { return showingResults_; }
    QSizeF panelSize() const { return panelSize_; }
    DraggableSheet* sheet() const { return sheet_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCoro::Task<> startCamera();
    void onFrame(const CameraFrame& frame);
    QCoro::Task<> runOcr(CameraFrame frame);
    void onSheetSizeChanged(double size);
    void panelResized(QSize size);
    void showMessage(const QString& text);
    void setBusy(bool busy);
    void setShowingResults(bool showing);
    void selectRecord(const BRCoolerModel& record);

    std::unique_ptr<CameraSession> controller_;
    int sensorOrientation_ = 0;
    bool scanRequested_ = false;
    bool processing_ = false;
    bool busy_ = false;
    QSizeF panelSize_;
    bool showingResults_ = false;
    std::optional<double> lastSheetSize_;

    QStackedLayout* states_;
    QLabel* message_;
    QWidget* body_;
    QWidget* panel_;
    CameraPreview* preview_;
    tag_scanner::ScanOverlay* overlay_;
    tag_scanner::ScanButton* scanButton_;
    QWidget* strip_;
    QStackedWidget* sheetPages_;
    DraggableSheet* sheet_;
    Watch<CarcassScannerNotifier> lookups_;
};

// Makes the home shell show the page for its kind.
void registerTagScannerPage();

} // namespace qv
