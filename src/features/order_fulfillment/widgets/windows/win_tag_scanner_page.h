#pragma once

#include "core/state/watch.h"
#include "features/order_fulfillment/model/b_r_cooler_model.h"
#include "features/order_fulfillment/widgets/carcass_scanner_notifier.h"
#include "vistrel/client/carcass_tag_line.h"

#include <QCoroTask>
#include <QList>
#include <QString>
#include <QWidget>
#include <optional>

class QLabel;
class QLineEdit;

namespace qv {

class DraggableSheet;

namespace win_scan {
class BusyButton;
}

// Reads a carcass tag from a photo of the PC camera: beef and bison by their ten-digit serial, other
// animals by the carcass number of the tag; the number can also be typed. Pushed for a result: it
// closes with the cooler record whose Select was pressed, or with nothing by the back action.
class WinTagScannerPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kRouteName = QStringLiteral("WinTagScannerPage");

    explicit WinTagScannerPage(QString animalCategory, QWidget* parent = nullptr);

    static QCoro::Task<std::optional<BRCoolerModel>> open(QWidget* context, QString animalCategory);

    // The serial or carcass number on the lines, or none.
    static std::optional<QString> extractId(const QList<CarcassTagLine>& lines, bool serialMode);

    bool isBusy() const { return busy_; }
    DraggableSheet* sheet() const { return sheet_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool isBeefBison() const;
    QCoro::Task<> captureAndScan();
    void submitManual(const QString& text);
    void runLookup(const QString& value);
    void setBusy(bool busy);
    void showError(const QString& text);

    QString animalCategory_;
    bool busy_ = false;
    win_scan::BusyButton* capture_;
    QLabel* error_;
    QLineEdit* manual_;
    DraggableSheet* sheet_;
    Watch<CarcassScannerNotifier> lookups_;
};

} // namespace qv
