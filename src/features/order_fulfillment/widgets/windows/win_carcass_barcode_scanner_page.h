#pragma once

#include "core/state/watch.h"
#include "features/order_fulfillment/model/b_r_cooler_model.h"
#include "features/order_fulfillment/widgets/carcass_scanner_notifier.h"

#include <QCoroTask>
#include <QString>
#include <QWidget>
#include <optional>

class QLineEdit;

namespace qv {

class DraggableSheet;

namespace win_scan {
class BusyButton;
}

// Carcass serials from a keyboard-wedge scanner (typed into the focused field, ended by Enter) or from
// a QR code on a photo, each looked up at once; the field is ready for the next scan straight away.
// Pushed for a result: it closes with the cooler record whose Select was pressed, or with nothing.
class WinCarcassBarcodeScannerPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kRouteName = QStringLiteral("WinCarcassBarcodeScannerPage");

    explicit WinCarcassBarcodeScannerPage(QString animalCategory, QWidget* parent = nullptr);

    static QCoro::Task<std::optional<BRCoolerModel>> open(QWidget* context, QString animalCategory);

    DraggableSheet* sheet() const { return sheet_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void lookup(const QString& text);
    QCoro::Task<> scanWithCamera();

    QString animalCategory_;
    QLineEdit* serial_;
    win_scan::BusyButton* camera_;
    DraggableSheet* sheet_;
    Watch<CarcassScannerNotifier> lookups_;
};

} // namespace qv
