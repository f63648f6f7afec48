#pragma once

#include "core/platform/barcode_scanner.h"

#include <QWidget>
#include <memory>

namespace qv {

// The scanner's software trigger: a large box, "Scan" in light blue, "Scanning" in orange while a
// scan is in progress. Press starts the trigger, release stops it; the hardware trigger's start and
// stop events show the same state.
class DecodeButton : public QWidget {
    Q_OBJECT
public:
    explicit DecodeButton(QWidget* parent = nullptr);
    ~DecodeButton() override;

    QString text() const;
    QColor fillColor() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::unique_ptr<BarcodeScannerPlatform::Subscription> starts_;
    std::unique_ptr<BarcodeScannerPlatform::Subscription> stops_;
};

} // namespace qv
