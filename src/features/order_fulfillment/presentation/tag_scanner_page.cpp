/*
 * Reads a carcass number from a tag through the camera and looks it up. A press on the scan button
 * asks for a single frame; onFrame() takes it and runOcr() recognizes the text, keeps the lines
 * inside the scan rectangle, parses the number, starts the lookup and raises the results sheet.
 * busy_, scanRequested_, processing_ and showingResults_ together let one scan run at a time and
 * none while results are shown. The camera must be open before a scan can start, and coroutines
 * check that the page still exists after each wait.
 */
#include "features/order_fulfillment/presentation/tag_scanner_page.h"

#include "core/async/spawn.h"
#include "core/logging/console_log.h"
#include "core/platform/text_recognizer.h"
#include "core/state/provider_container.h"
#include "features/home/pages/page_kinds.h"
#include "features/order_fulfillment/widgets/carcass_constants.h"
#include "features/order_fulfillment/widgets/carcass_scan_results_sheet.h"
#include "features/order_fulfillment/widgets/windows/win_scan_parts.h"
#include "widgets/camera/camera_preview.h"
#include "widgets/camera/photo_app_bar.h"
#include "widgets/elements/plain_label.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/draggable_sheet.h"
#include "widgets/notices/snack_bar_service.h"
#include "widgets/notices/spinner.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>

namespace qv {

namespace tag_scanner {

namespace {
constexpr int kIdleDiameter = 72;
constexpr int kBusyDiameter = 64;
constexpr int kShrinkMs = 150;
constexpr int kButtonBox = 92; // the circle with room for its glow
constexpr int kButtonRow = 96;
// Length of a corner mark's arms, and also how far the centre lines stop short of the rectangle's
// sides.
constexpr int kBracket = 22;
} // namespace

// The round scan button: white with the scanner glyph, or smaller in the primary colour with a turning
// ring while a scan runs. It acts on press, not on release.
class ScanButton : public QAbstractButton {
public:
    explicit ScanButton(QWidget* parent = nullptr)
        : QAbstractButton(parent) {
        setObjectName(QStringLiteral("tagScanButton"));
        setToolTip(QStringLiteral("Scan"));
        setFixedSize(kButtonBox, kButtonBox);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        shrink_.setDuration(kShrinkMs);
        shrink_.setEasingCurve(QEasingCurve::InOutCubic);
        connect(&shrink_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            diameter_ = value.toDouble();
            update();
        });
        // 24 degrees every 40 ms make a full turn in 15 steps, or 600 ms. The remainder keeps the
        // angle below 360.
        turn_.setInterval(40);
        connect(&turn_, &QTimer::timeout, this, [this] {
            angle_ = (angle_ + 24) % 360;
            update();
        });
        followTheme(this, [this] {
            glyph_ = win_scan::glyphIcon(win_scan::Glyph::documentScanner, 28, Qt::black);
            update();
        });
    }

    // A repeated call with the same value returns early, so a running size change is not started
    // over.
    void setBusy(bool busy) {
        if (busy == busy_) {
            return;
        }
        busy_ = busy;
        shrink_.stop();
        // Starts at the diameter drawn right now, not at a fixed size: if a scan ends when the
        // circle has shrunk to 68, it grows from 68 to 72 without a jump.
        shrink_.setStartValue(diameter_);
        shrink_.setEndValue(double(busy ? kBusyDiameter : kIdleDiameter));
        shrink_.start();
        if (busy) {
            turn_.start();
        } else {
            turn_.stop();
        }
        update();
    }
    bool isBusy() const { return busy_; }
    double diameter() const { return diameter_; }

protected:
    void paintEvent(QPaintEvent*) override {
        const QColor primary = AppTheme::current().colors.primary;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QPointF centre = QRectF(rect()).center();
        const double radius = diameter_ / 2;
        // A soft glow in the primary colour around the circle.
        QRadialGradient glow(centre, radius + 10);
        QColor inner = primary;
        inner.setAlpha(90);
        QColor outer = primary;
        outer.setAlpha(0);
        // The glow starts at the circle's edge and fades outward. At the idle radius of 36 the
        // stop is 36 / 46, about 0.78, and the outer radius of 46 is half of kButtonBox, so the
        // glow just fits in the widget.
        glow.setColorAt(radius / (radius + 10), inner);
        glow.setColorAt(1.0, outer);
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawEllipse(centre, radius + 10, radius + 10);
        painter.setBrush(busy_ ? primary : QColor(Qt::white));
        painter.setPen(QPen(primary, 3));
        // A pen 3 wide is drawn half to each side of its line, so taking off 1.5 puts the outer
        // edge exactly at the radius.
        painter.drawEllipse(centre, radius - 1.5, radius - 1.5);
        if (busy_) {
            painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
            painter.setBrush(Qt::NoBrush);
            // Qt counts arcs in sixteenths of a degree, counter-clockwise. The negative start
            // makes the ring turn clockwise, and the span of 270 degrees leaves a gap of a
            // quarter.
            painter.drawArc(QRectF(centre - QPointF(12, 12), QSizeF(24, 24)), -angle_ * 16, 270 * 16);
        } else {
            glyph_.paint(&painter, QRectF(centre - QPointF(14, 14), QSizeF(28, 28)).toRect());
        }
        if (hasFocus()) {
            painter.setPen(QPen(primary, 1.5, Qt::DashLine));
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(centre, radius + 4, radius + 4);
        }
    }
    // Only the circle reacts, not the square widget around it. At the idle diameter a point 40
    // pixels from the centre lies in the glow and is ignored, since the radius is 36. The area
    // follows diameter_, so it shrinks with the button.
    bool hitButton(const QPoint& pos) const override {
        const QPointF d = QPointF(pos) - QRectF(rect()).center();
        return d.x() * d.x() + d.y() * d.y() <= (diameter_ / 2) * (diameter_ / 2);
    }

private:
    bool busy_ = false;
    double diameter_ = kIdleDiameter;
    int angle_ = 0;
    QIcon glyph_;
    QVariantAnimation shrink_;
    QTimer turn_;
};

// Darkens the picture around the scan rectangle and marks its corners and centre.
class ScanOverlay : public QWidget {
public:
    explicit ScanOverlay(QWidget* parent)
        : QWidget(parent) {
        setObjectName(QStringLiteral("tagScanOverlay"));
        // Mouse events go to what lies below, as if the overlay were not there.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setScanRect(const QRectF& rect) {
        if (rect != rect_) {
            rect_ = rect;
            update();
        }
    }
    QRectF scanRect() const { return rect_; }

protected:
    void paintEvent(QPaintEvent*) override {
        // Until the panel has been measured there is no rectangle, and without this check the
        // whole picture would be darkened.
        if (rect_.isEmpty()) {
            return;
        }
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shade;
        shade.addRect(QRectF(rect()));
        QPainterPath hole;
        hole.addRect(rect_);
        // The hole is cut out of the shade, so the picture inside stays at full brightness. Alpha
        // 133 of 255 is about 52% black.
        painter.fillPath(shade.subtracted(hole), QColor(0, 0, 0, 133));

        painter.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        const QRectF& r = rect_;
        // dx and dy are signs that point into the rectangle: the top right corner takes -1 and 1,
        // so its arms run left and down.
        const auto bracket = [&](QPointF corner, double dx, double dy) {
            painter.drawLine(corner, corner + QPointF(dx * kBracket, 0));
            painter.drawLine(corner, corner + QPointF(0, dy * kBracket));
        };
        bracket(r.topLeft(), 1, 1);
        bracket(r.topRight(), -1, 1);
        bracket(r.bottomLeft(), 1, -1);
        bracket(r.bottomRight(), -1, -1);

        QColor green(Qt::green);
        green.setAlpha(191);
        painter.setPen(QPen(green, 1.5));
        const QPointF c = r.center();
        // Both lines pass through the centre and end kBracket short of the sides, clear of the
        // border.
        painter.drawLine(QPointF(r.left() + kBracket, c.y()), QPointF(r.right() - kBracket, c.y()));
        painter.drawLine(QPointF(c.x(), r.top() + kBracket), QPointF(c.x(), r.bottom() - kBracket));
    }

private:
    QRectF rect_;
};

} // namespace tag_scanner

using tag_scanner::ScanButton;
using tag_scanner::ScanOverlay;

namespace {

// Wraps a widget so that it stays in the middle of a stacked page. The box has no parent until it
// is added somewhere.
QWidget* centred(QWidget* child) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(child, 0, Qt::AlignCenter);
    return box;
}

// The sheet's content while nothing is shown: a hint to aim and press.
QWidget* idleContent() {
    auto* idle = new QWidget;
    idle->setObjectName(QStringLiteral("tagScanIdle"));
    auto* column = new QVBoxLayout(idle);
    column->setContentsMargins(16, 4, 16, 8);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    auto* icon = new QLabel(idle);
    auto* text = new PlainLabel(QStringLiteral("Align tag and press scan"), idle);
    text->setObjectName(QStringLiteral("tagScanHint"));
    row->addWidget(icon);
    row->addWidget(text);
    row->addStretch(1);
    column->addLayout(row);
    auto* rule = new QFrame(idle);
    rule->setFrameShape(QFrame::HLine);
    rule->setFixedHeight(1);
    column->addWidget(rule);
    column->addStretch(1);
    // The pixmap and the style text have the theme's colours fixed in them, so both must be made
    // anew when the theme changes.
    followTheme(idle, [icon, rule] {
        const AppTheme& t = AppTheme::current();
        icon->setPixmap(win_scan::glyphIcon(win_scan::Glyph::documentScanner, 22, t.colors.onSurfaceVariant)
                            .pixmap(22, 22));
        rule->setStyleSheet(QStringLiteral("QFrame { background: %1; border: none; }").arg(t.colors.outlineVariant.name()));
    });
    return idle;
}

QString orNull(const std::optional<QString>& value) {
    return value ? *value : QStringLiteral("null");
}

} // namespace

TagScannerPage::TagScannerPage(QWidget* parent)
    : QWidget(parent)
    , states_(new QStackedLayout(this))
    , message_(new PlainLabel)
    , body_(new QWidget)
    , panel_(new QWidget)
    , preview_(new CameraPreview(panel_))
    , overlay_(new ScanOverlay(panel_))
    , scanButton_(new ScanButton)
    , strip_(new QWidget)
    , sheetPages_(new QStackedWidget) {
    setObjectName(QStringLiteral("tagScannerPage"));
    setAutoFillBackground(true);
    message_->setObjectName(QStringLiteral("tagScanMessage"));
    message_->setAlignment(Qt::AlignCenter);
    message_->setWordWrap(true);

    auto* opening = centred(new Spinner(AppTheme::current().colors.primary, 40));
    opening->setObjectName(QStringLiteral("tagScanOpening"));
    // The order of these additions matters: the pages are picked by index elsewhere, 0 for
    // opening, 1 for a message and 2 for the camera.
    states_->addWidget(opening);
    states_->addWidget(centred(message_));

    auto* ready = new QWidget;
    ready->setObjectName(QStringLiteral("tagScanReady"));
    ready->setAutoFillBackground(true);
    QPalette dark = ready->palette();
    dark.setColor(QPalette::Window, Qt::black);
    ready->setPalette(dark);
    auto* page = new QVBoxLayout(ready);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    auto* bar = new PhotoAppBar(QStringLiteral("OCR Scan"), {}, ready);
    bar->setColors(Qt::black, Qt::white);
    bar->backButton()->hide(); // a page of the shell: there is nothing to go back to
    page->addWidget(bar);
    page->addWidget(body_, 1);
    body_->setParent(ready);
    body_->setObjectName(QStringLiteral("tagScanBody"));
    auto* column = new QVBoxLayout(body_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    panel_->setObjectName(QStringLiteral("tagScanPanel"));
    // The panel has no layout of its own, so its resize events are watched to place the preview
    // and the overlay. The body is watched to size the strip under the sheet.
    panel_->installEventFilter(this);
    body_->installEventFilter(this);
    column->addWidget(panel_, 1);
    auto* buttonRow = new QWidget(body_);
    buttonRow->setFixedHeight(tag_scanner::kButtonRow);
    auto* buttons = new QHBoxLayout(buttonRow);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(scanButton_, 0, Qt::AlignCenter);
    column->addWidget(buttonRow);
    column->addWidget(strip_); // stays under the collapsed sheet
    states_->addWidget(ready);

    auto* results = new CarcassScanResultsSheet([this](const BRCoolerModel& record) { selectRecord(record); },
                                                [this] {
                                                    // sheet_ is set further down, so this callback must
                                                    // not run while the sheet's content is being built.
                                                    setShowingResults(false);
                                                    sheet_->animateTo(kSheetMin, kLowerMs, QEasingCurve::OutCubic);
                                                },
                                                QStringLiteral("Continue Scanning"), true);
    // Page 0 is the hint and page 1 the results; setShowingResults() relies on this order.
    sheetPages_->addWidget(idleContent());
    sheetPages_->addWidget(results);
    // The sheet is a child of the body but not in its layout, so it floats over the panel and the
    // button row as it rises.
    sheet_ = new DraggableSheet(kSheetMin, kSheetMin, kSheetMax, sheetPages_, body_);
    sheet_->setSnapFractions({kSheetResults, kSheetMax});
    followTheme(sheet_, [this] {
        const AppTheme& t = AppTheme::current();
        sheet_->setStyleSheet(QStringLiteral("#draggableSheet { background: %1; border-top-left-radius: 28px;"
                                             " border-top-right-radius: 28px; }")
                                  .arg(t.colors.surface.name()));
        message_->setStyleSheet(QStringLiteral("color: %1;").arg(t.colors.onSurface.name()));
    });
    connect(sheet_, &DraggableSheet::extentChanged, this, &TagScannerPage::onSheetSizeChanged);
    // Bound to pressed, not clicked, so the frame is asked for as the finger goes down.
    connect(scanButton_, &QAbstractButton::pressed, this, &TagScannerPage::requestScan);

    // Keeps the recent lookups as long as the page.
    lookups_ = Watch<CarcassScannerNotifier>(ProviderContainer::instance(), carcassScannerProvider, this, [] {});
    states_->setCurrentIndex(0);
    // Opening the camera takes time, so it runs on its own while the spinner page is shown.
    spawn(startCamera());
}

TagScannerPage::~TagScannerPage() {
    // The base class deletes the sheet after this page's own members are gone. Without the
    // disconnect, a last extentChanged could reach a page that is half destroyed.
    disconnect(sheet_, nullptr, this, nullptr);
}

// Takes 90% of the width and 42% of the height, at least 280 by 180, with its middle 43% of the
// way down. A panel of 400 by 600 gives left 20, top 132, width 360 and height 252. On a panel
// smaller than the minimum it starts at 0 and runs past the edge. The inner max keeps the upper
// bound of clamp from falling below the lower one, which would be undefined.
QRectF TagScannerPage::computeScanRect(double width, double height) {
    const double w = std::max(0.9 * width, 280.0);
    const double h = std::max(0.42 * height, 180.0);
    const double left = std::max((width - w) / 2, 0.0);
    const double top = std::clamp(0.43 * height - h / 2, 0.0, std::max(height - h, 0.0));
    return {left, top, w, h};
}

// Scales the rectangle from panel units to pixels of the upright frame, each axis by its own
// factor. A frame of 1280 by 720 at rotation 90 counts as 720 by 1280; on a panel of 400 by 600
// the factors are 1.8 and about 2.13, so a left edge of 20 becomes 36 and a right edge of 380
// becomes 684.
QRectF TagScannerPage::displayScanRect(QSizeF panel, QSize frame, int rotation) {
    const QSizeF upright = rotation == 90 || rotation == 270 ? QSizeF(frame.height(), frame.width()) : QSizeF(frame);
    // Avoids a division by zero. The empty rectangle contains no line, so such a scan finds no
    // number.
    if (panel.width() <= 0 || panel.height() <= 0) {
        return {};
    }
    const QRectF r = computeScanRect(panel.width(), panel.height());
    const double sx = upright.width() / panel.width();
    const double sy = upright.height() / panel.height();
    return QRectF(QPointF(r.left() * sx, r.top() * sy), QPointF(r.right() * sx, r.bottom() * sy));
}

// A frame that is upright or square is taken as turned already and gives 0. A wide one gives the
// sensor's angle: 1280 by 720 with a sensor at 90 gives 90, while 720 by 1280 gives 0. An angle
// other than 90, 180 or 270 counts as 0.
int TagScannerPage::frameRotation(QSize frame, int sensorOrientation) {
    if (frame.width() <= frame.height()) {
        return 0;
    }
    switch (sensorOrientation) {
    case 90:
    case 180:
    case 270:
        return sensorOrientation;
    default:
        return 0;
    }
}

// Ends on the camera page or on a message page. Each wait is followed by a check of self, since
// the page may be closed in the meantime.
QCoro::Task<> TagScannerPage::startCamera() {
    QPointer<TagScannerPage> self(this);
    CameraPlatform& platform = CameraPlatform::instance();
    std::exception_ptr failure;
    try {
        const QList<CameraDescription> cameras = co_await platform.availableCameras();
        if (!self) {
            co_return;
        }
        if (cameras.isEmpty()) {
            showMessage(QStringLiteral("No camera found on this device."));
            co_return;
        }
        // The first camera facing back is preferred; without one, the first in the list is used.
        // The list is known not to be empty here.
        const auto back = std::find_if(cameras.begin(), cameras.end(),
                                       [](const CameraDescription& c) { return c.facing == CameraFacing::Back; });
        const CameraDescription chosen = back != cameras.end() ? *back : cameras.constFirst();
        sensorOrientation_ = chosen.sensorOrientation;
        auto opening = platform.open(chosen);
        std::unique_ptr<CameraSession> session = co_await std::move(opening);
        if (!self) {
            co_return; // released here
        }
        // The page owns the session; the preview gets a plain pointer, so it must not use it after
        // controller_ lets go.
        controller_ = std::move(session);
        preview_->setSession(controller_.get());
        connect(controller_.get(), &CameraSession::frameStreamed, this, &TagScannerPage::onFrame);
        // The scan button becomes visible only now, with the session stored and its frames
        // connected.
        states_->setCurrentIndex(2);
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        // A failure is reported even if the page is gone; only the message on screen needs the
        // page.
        reportUncaughtError(failure);
        if (self) {
            showMessage(QStringLiteral("Camera error: ") + describeError(failure));
        }
    }
}

void TagScannerPage::requestScan() {
    // Does nothing while a scan runs, while results are shown or before the camera is open.
    if (busy_ || showingResults_ || !controller_) {
        return;
    }
    setBusy(true);
    // Set before the stream is turned on, because onFrame() drops a frame that arrives without a
    // request.
    scanRequested_ = true;
    // Frames stream only while one is wanted, so the others are dropped before they are read.
    controller_->setFrameStreamEnabled(true);
}

void TagScannerPage::onFrame(const CameraFrame& frame) {
    // One request takes one frame. Others that arrive before the stream has stopped end here, as
    // do frames that come while one is being read.
    if (!scanRequested_ || processing_) {
        return;
    }
    scanRequested_ = false;
    processing_ = true;
    controller_->setFrameStreamEnabled(false);
    spawn(runOcr(frame));
}

// The frame is taken by value because the coroutine goes on after the signal that delivered it has
// returned, when a reference would no longer hold.
QCoro::Task<> TagScannerPage::runOcr(CameraFrame frame) {
    QPointer<TagScannerPage> self(this);
    try {
        QByteArray buffer;
        if (frame.planes.size() == 1) {
            buffer = frame.planes.constFirst().bytes; // shared, not copied
        } else {
            // Several planes are joined end to end in their given order; the row length passed on
            // is that of the first plane.
            for (const CameraFramePlane& plane : frame.planes) {
                buffer += plane.bytes;
            }
        }
        const int rotation = frameRotation(frame.size, sensorOrientation_);
        const int bytesPerRow = frame.planes.isEmpty() ? 0 : frame.planes.constFirst().bytesPerRow;
        auto reading = TextRecognizer::instance().recognize(RecognizerInput{buffer, frame.size, rotation, bytesPerRow});
        const QList<RecognizedBlock> blocks = co_await std::move(reading);
        if (!self) {
            co_return;
        }
        // Worked out after the wait, from the panel size known at this point, in the same upright
        // pixels as the rotation passed to the recognizer.
        const QRectF inside = displayScanRect(panelSize_, frame.size, rotation);
        QList<CarcassTagLine> lines;
        for (const RecognizedBlock& block : blocks) {
            for (const RecognizedLine& line : block.lines) {
                const QPointF c = line.box.center();
                // A line counts by its centre, so one that sticks out a little is still read. Left
                // and top belong to the rectangle, right and bottom do not: with edges at 36 and
                // 684, a centre at 36 is in and one at 684 is out.
                if (c.x() >= inside.left() && c.x() < inside.right() && c.y() >= inside.top() && c.y() < inside.bottom()) {
                    lines.append({line.text, line.box.top()});
                }
            }
        }
        const std::optional<QString> number = parseCarcassNumberFromTagLines(lines);
        qCDebug(consoleLog).noquote() << QStringLiteral("[OCR] non-beef carcass # \u2192 ") + orNull(number);
        if (!number) {
            qCDebug(consoleLog).noquote() << QStringLiteral("[OCR] no carcass id found");
            // Nothing changes on screen except the button, which is free for another try; the
            // sheet stays where it is.
            setBusy(false);
        } else {
            qCDebug(consoleLog).noquote()
                << QStringLiteral("[OCR] matched id: ") + *number + QStringLiteral(" \u2192 triggering BR cooler lookup");
            if (lookups_.isActive()) {
                // Not awaited, so the results sheet comes up while the lookup is still running.
                spawn(lookups_->lookup(*number, std::nullopt, false));
            }
            setBusy(false);
            // With busy_ already cleared, showingResults_ is what keeps requestScan() from
            // starting another scan.
            setShowingResults(true);
            sheet_->animateTo(kSheetResults, kRaiseMs, QEasingCurve::OutCubic);
        }
    } catch (...) {
        qCDebug(consoleLog).noquote() << QStringLiteral("OCR error: ") + describeError(std::current_exception());
        if (self) {
            // After an error the button must be freed, or requestScan() would refuse each later
            // press.
            setBusy(false);
        }
    }
    if (self) {
        // Cleared at the very end, after success and failure alike; until then onFrame() turns
        // frames away.
        processing_ = false;
    }
}

void TagScannerPage::onSheetSizeChanged(double size) {
    // Only a sheet that is not growing may end the results. On its way up after a scan it passes
    // the same small sizes, and without this test the results would vanish as soon as they were
    // raised. The first size reported counts as shrinking.
    const bool shrank = !lastSheetSize_ || size <= *lastSheetSize_;
    lastSheetSize_ = size;
    if (shrank && size <= kBackToScanning && showingResults_) {
        setShowingResults(false);
    }
}

void TagScannerPage::selectRecord(const BRCoolerModel& record) {
    // No caller waits on this page: the choice is confirmed and scanning goes on.
    if (RootWindow* root = RootWindow::of(this)) {
        root->snackBars().showSnackBar(SnackBarOptions::success(QStringLiteral("Selected carcass # ") + record.carcassNumber));
    }
    // Cleared before the animation, so the next scan can be started while the sheet is still going
    // down.
    setShowingResults(false);
    sheet_->animateTo(kSheetMin, kLowerMs, QEasingCurve::OutCubic);
}

void TagScannerPage::panelResized(QSize size) {
    preview_->setGeometry(QRect(QPoint(), size));
    overlay_->setGeometry(QRect(QPoint(), size));
    // The stored size follows once the frame at the new size has been drawn.
    QTimer::singleShot(0, this, [this] {
        // The size is read when the timer fires, so several resizes in a row lead to one update
        // with the last size. The timer is bound to the page and is dropped with it.
        const QSizeF now = panel_->size();
        if (now != panelSize_) {
            panelSize_ = now;
            overlay_->setScanRect(computeScanRect(now.width(), now.height()));
        }
    });
}

// Also replaces the camera page if that is showing, since the stack shows one page at a time.
void TagScannerPage::showMessage(const QString& text) {
    message_->setText(text);
    states_->setCurrentIndex(1);
}

// Sets the flag that guards requestScan() and the button's look together, so the two cannot drift
// apart.
void TagScannerPage::setBusy(bool busy) {
    busy_ = busy;
    scanButton_->setBusy(busy);
}

// Changes the flag and the sheet's page, but not its height; callers move the sheet themselves.
void TagScannerPage::setShowingResults(bool showing) {
    showingResults_ = showing;
    sheetPages_->setCurrentIndex(showing ? 1 : 0);
}

bool TagScannerPage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == panel_) {
            panelResized(panel_->size());
        } else if (watched == body_) {
            // Keeps a strip as high as the collapsed sheet free at the bottom, so the sheet at
            // rest does not cover the scan button. The height is a fraction of the body, so it is
            // computed anew on each resize.
            strip_->setFixedHeight(int(kSheetMin * body_->height()));
            sheet_->raise();
        }
    }
    // The events are only observed here; the base class's answer lets them go on to the watched
    // widget.
    return QWidget::eventFilter(watched, event);
}

// The factory makes a new page on each call, and the page starts to open the camera in its
// constructor.
void registerTagScannerPage() {
    PageKinds::registerFactory(PageKinds::TagScannerPage,
                               [](const PageDescriptor&) { return std::make_unique<TagScannerPage>(); });
}

} // namespace qv
