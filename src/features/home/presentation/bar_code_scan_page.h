#pragma once

#include "features/home/pages/page_descriptor.h"

#include <QCoroTask>
#include <QWidget>

class QVBoxLayout;

namespace qv {

// Page 1 of the home shell: asks whether the device has a supported hardware scanner and then
// offers its trigger and listens for scans; otherwise says the camera is not supported.
class BarCodeScanPage : public QWidget {
    Q_OBJECT
public:
    static inline const QString kUnsupportedText = QStringLiteral("Camera is not supported in Windows");

    explicit BarCodeScanPage(QWidget* parent = nullptr);

    static PageDescriptor descriptor();
    // "Unknown" until the check answers.
    QString status() const { return status_; }

signals:
    void statusChanged();

private:
    QCoro::Task<> checkScanner();
    void render();

    QString status_ = QStringLiteral("Unknown");
    QWidget* content_ = nullptr;
    QVBoxLayout* column_;
};

} // namespace qv
