#include "widgets/scanner/decode_button.h"

#include "core/logging/console_log.h"
#include "core/async/spawn.h"
#include "core/logging/console_log.h"

#include <QMouseEvent>
#include <QPainter>

namespace qv {

namespace {

const QColor kScanningFill(0xFF, 0x98, 0x00);
const QColor kIdleFill(0x81, 0xD4, 0xFA);

// An error answer of the service changes nothing: the button stays as the channels report. Any
// other failure is a fault and goes on to the uncaught-error handler.
QCoro::Task<> pull(bool start) {
    try {
        BarcodeScannerPlatform& platform = BarcodeScannerPlatform::instance();
        if (start) {
            co_await platform.startTrigger();
        } else {
            co_await platform.stopTrigger();
        }
    } catch (const ScannerPlatformError&) {
    }
}

} // namespace

DecodeButton::DecodeButton(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("decodeButton"));
    setMinimumHeight(120);
    BarcodeScannerPlatform& platform = BarcodeScannerPlatform::instance();
    starts_ = platform.listenTriggerStart([](const QString&) {
        isBarCodeButtonPressed().setState(true);
        qCDebug(qv::consoleLog) << "called startTrigger()";
    });
    stops_ = platform.listenTriggerStop([](const QString&) { isBarCodeButtonPressed().setState(false); });
    connect(&isBarCodeButtonPressed(), &NotifierBase::changed, this, qOverload<>(&QWidget::update));
}

DecodeButton::~DecodeButton() = default;

QString DecodeButton::text() const {
    return isBarCodeButtonPressed().state() ? QStringLiteral("Scanning") : QStringLiteral("Scan");
}

QColor DecodeButton::fillColor() const {
    return isBarCodeButtonPressed().state() ? kScanningFill : kIdleFill;
}

QSize DecodeButton::sizeHint() const {
    return {300, 160};
}

void DecodeButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(10, 10, -10, -10);
    painter.setPen(QPen(Qt::black, 2));
    painter.setBrush(fillColor());
    painter.drawRoundedRect(box, 8, 8);
    QFont f = font();
    f.setPixelSize(28);
    f.setBold(true);
    painter.setFont(f);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, text());
}

void DecodeButton::mousePressEvent(QMouseEvent* event) {
    event->accept();
    spawn(pull(true));
}

void DecodeButton::mouseReleaseEvent(QMouseEvent* event) {
    // A drag that began on the box ends here too: the widget keeps the mouse until release.
    event->accept();
    spawn(pull(false));
}

} // namespace qv
