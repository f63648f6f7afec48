/*
 * Shows either a scanner trigger or a notice that scanning is unsupported, depending on an
 * asynchronous device check. The constructor lays out a scrolling column, renders once with the
 * initial status and then starts checkScanner(). When the answer arrives, it is stored in status_,
 * render() swaps the view to match, and statusChanged is emitted last, so listeners find the new
 * view in place.
 */
#include "features/home/presentation/bar_code_scan_page.h"

#include "core/logging/console_log.h"
#include "core/async/spawn.h"
#include "core/logging/console_log.h"
#include "core/platform/barcode_scanner.h"
#include "features/home/menu/menu_icon.h"
#include "features/home/pages/page_kinds.h"
#include "widgets/elements/plain_label.h"
#include "widgets/scanner/decode_button.h"
#include "widgets/scanner/listener_barcode_reader.h"

#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

namespace qv {

namespace {

// A grey no-entry sign (200) laid over a camera (100).
QPixmap unsupportedPicture(qreal dpr) {
    const QColor grey(0x9E, 0x9E, 0x9E);
    // The pixmap is sized in device pixels but painted in logical ones once its ratio is set: at a
    // ratio of 1.5 it holds 300 by 300 pixels and the coordinates below still run to 200. A new
    // pixmap's content is undefined, hence the transparent fill.
    QPixmap picture(qRound(200 * dpr), qRound(200 * dpr));
    picture.setDevicePixelRatio(dpr);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    // The offset of 50 centres the 100-wide camera in the 200-wide picture; the sign is drawn
    // second so that it lies on top.
    painter.drawPixmap(QPointF(50, 50), glyphPixmap(MenuGlyph::camera, 100, grey, dpr));
    painter.drawPixmap(QPointF(0, 0), glyphPixmap(MenuGlyph::noEntry, 200, grey, dpr));
    return picture;
}

QWidget* unsupportedView() {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("scannerUnsupportedView"));
    auto* column = new QVBoxLayout(view);
    auto* picture = new QLabel(view);
    picture->setObjectName(QStringLiteral("scannerUnsupportedPicture"));
    picture->setPixmap(unsupportedPicture(view->devicePixelRatioF()));
    picture->setAlignment(Qt::AlignCenter);
    column->addWidget(picture);
    auto* text = new PlainLabel(BarCodeScanPage::kUnsupportedText, view);
    text->setObjectName(QStringLiteral("scannerUnsupportedText"));
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    return view;
}

QWidget* scannerView() {
    auto* view = new QWidget;
    view->setObjectName(QStringLiteral("scannerView"));
    auto* column = new QVBoxLayout(view);
    column->addWidget(new DecodeButton(view));
    // The page only offers the trigger; what is scanned is used elsewhere.
    column->addWidget(new ListenerBarcodeReader([](const BarCodeScanResultModel&) {}, view));
    return view;
}

} // namespace

BarCodeScanPage::BarCodeScanPage(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("barCodeScanPage"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* inner = new QWidget;
    column_ = new QVBoxLayout(inner);
    // The spacing is item 0 and the stretch item 1. render() inserts at index 1, which puts the
    // view between them, so both must exist before it is first called.
    column_->addSpacing(10);
    column_->addStretch(1);
    scroll->setWidget(inner);
    outer->addWidget(scroll);
    render();
    spawn(checkScanner());
}

PageDescriptor BarCodeScanPage::descriptor() {
    return PageDescriptor(PageKinds::BarCodeScanPage, {},
                          [](const PageDescriptor&) { return std::make_unique<BarCodeScanPage>(); });
}

QCoro::Task<> BarCodeScanPage::checkScanner() {
    // The page can be destroyed while the check is awaited. The guarded pointer turns null then,
    // and no member may be touched after the co_await until it has been tested.
    QPointer<BarCodeScanPage> self = this;
    QString answer;
    try {
        answer = co_await isDataLogicDevice();
    } catch (const std::exception& e) {
        // A failed check becomes an ordinary status text, which render() treats like any answer
        // other than "SUPPORTED".
        answer = QStringLiteral("Error: ") + QString::fromUtf8(e.what());
    }
    qCDebug(qv::consoleLog).noquote() << "result : " + answer;
    if (!self) {
        co_return;
    }
    status_ = answer;
    render();
    emit statusChanged();
}

void BarCodeScanPage::render() {
    if (content_) {
        // The old view is deleted at once, and content_ is reassigned straight after, so it never
        // keeps pointing at a deleted widget beyond this call.
        column_->removeWidget(content_);
        delete content_;
    }
    content_ = status_ == QStringLiteral("SUPPORTED") ? scannerView() : unsupportedView();
    column_->insertWidget(1, content_);
}

} // namespace qv
