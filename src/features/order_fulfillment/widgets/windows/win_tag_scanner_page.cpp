/*
 * Finds cooler records by a number that is either read from a photo or typed. Both ways meet in
 * runLookup, which starts the search in the shared notifier and raises the results sheet; Select
 * in that sheet closes the page with the record. The animal category decides at each step between
 * serial and carcass number. busy_ holds back only a second photo, so typing still works during a
 * scan.
 */
#include "features/order_fulfillment/widgets/windows/win_tag_scanner_page.h"

#include "core/async/spawn.h"
#include "core/state/provider_container.h"
#include "features/order_fulfillment/widgets/carcass_constants.h"
#include "features/order_fulfillment/widgets/windows/win_scan_parts.h"
#include "widgets/elements/plain_label.h"
#include "widgets/notices/draggable_sheet.h"

#include <QAction>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace qv {

using namespace win_scan;

// animalCategory_ is set in the initializer list because isBeefBison, called in the body to choose
// the texts, reads it.
WinTagScannerPage::WinTagScannerPage(QString animalCategory, QWidget* parent)
    : QWidget(parent)
    , animalCategory_(std::move(animalCategory)) {
    setObjectName(QStringLiteral("winTagScannerPage"));
    const bool serial = isBeefBison();
    const PageFrame frame = buildPage(this, QStringLiteral("OCR Scan"));
    auto* intro = new PlainLabel(QStringLiteral("Capture a photo of the tag to read the ") +
                                 (serial ? QStringLiteral("serial number") : QStringLiteral("carcass number")) +
                                 QStringLiteral(", or type it below."));
    intro->setObjectName(QStringLiteral("tagScanIntro"));
    intro->setWordWrap(true);
    frame.column->addWidget(intro);
    capture_ = new BusyButton(BusyButton::Kind::filled, Glyph::documentScanner, QStringLiteral("Capture tag photo"),
                              QStringLiteral("Reading\u2026"));
    capture_->setObjectName(QStringLiteral("captureTagPhotoButton"));
    frame.column->addWidget(capture_);
    error_ = addErrorLine(frame.column, QStringLiteral("tagScanError"));
    addDivider(frame.column);
    manual_ = addField(frame.column, QStringLiteral("tagManualField"),
                       serial ? QStringLiteral("Serial number") : QStringLiteral("Carcass #"), Glyph::keyboard);
    QAction* lookUp = addFieldAction(manual_, QStringLiteral("tagLookUp"), Glyph::search, QStringLiteral("Look up"));
    frame.column->addStretch(1);
    // Laid over the body only, so the app bar and its back action stay free.
    sheet_ = addResultsSheet(this, frame.body);

    connect(capture_, &QPushButton::clicked, this, [this] { spawn(captureAndScan()); });
    connect(lookUp, &QAction::triggered, this, [this] { submitManual(manual_->text()); });
    connect(manual_, &QLineEdit::returnPressed, this, [this] { submitManual(manual_->text()); });
    // Keeps the recent lookups as long as the page.
    lookups_ = Watch<CarcassScannerNotifier>(ProviderContainer::instance(), carcassScannerProvider, this, [] {});
}

// The new page has no parent; pushForValue hands it to the navigator or deletes it.
QCoro::Task<std::optional<BRCoolerModel>> WinTagScannerPage::open(QWidget* context, QString animalCategory) {
    return pushFor<BRCoolerModel>(context, new WinTagScannerPage(std::move(animalCategory)), kRouteName);
}

// The match is exact, case included: "beef" counts as another animal and takes the carcass number
// path.
bool WinTagScannerPage::isBeefBison() const {
    return animalCategory_ == QLatin1String("Beef") || animalCategory_ == QLatin1String("Bison");
}

// In serial mode the first word with exactly ten digits wins, in line order, after all other
// characters are dropped. "SN:12-3456-7890" gives "1234567890", while "12345 67890" splits into
// two words of five digits and gives nothing.
std::optional<QString> WinTagScannerPage::extractId(const QList<CarcassTagLine>& lines, bool serialMode) {
    if (!serialMode) {
        return parseCarcassNumberFromTagLines(lines);
    }
    static const QRegularExpression kBlanks(QStringLiteral("\\s+"));
    static const QRegularExpression kNotDigit(QStringLiteral("[^0-9]"));
    for (const CarcassTagLine& line : lines) {
        for (QString part : line.text.split(kBlanks, Qt::SkipEmptyParts)) {
            part.remove(kNotDigit);
            if (part.size() == 10) {
                return part;
            }
        }
    }
    return std::nullopt;
}

QCoro::Task<> WinTagScannerPage::captureAndScan() {
    if (busy_) {
        co_return;
    }
    QPointer<WinTagScannerPage> self(this);
    setBusy(true);
    showError({});
    // Clears the busy state on every exit below, an exception included, but only while the page
    // exists.
    BusyScope busy(this, [this] { setBusy(false); });
    // A failing reading ends the scan here and goes on to the handler of uncaught errors.
    auto reading = readPhotoLines(this, QStringLiteral("Capture tag"));
    const std::optional<QList<CarcassTagLine>> lines = co_await std::move(reading);
    // Going back without a photo is no error, so the error line stays cleared. self comes first,
    // since members can't be touched once the page is gone.
    if (!self || !lines) {
        co_return;
    }
    if (const std::optional<QString> id = extractId(*lines, isBeefBison()); id && !id->isEmpty()) {
        runLookup(*id);
    } else {
        showError(QStringLiteral("No ") + (isBeefBison() ? QStringLiteral("serial") : QStringLiteral("carcass #")) +
                  QStringLiteral(" recognized. Try again or type it below."));
    }
}

// Blank input is ignored, and " 42 " is looked up as "42". The field is then emptied for the next
// number.
void WinTagScannerPage::submitManual(const QString& text) {
    const QString value = text.trimmed();
    if (value.isEmpty()) {
        return;
    }
    runLookup(value);
    manual_->clear();
}

// The lookup isn't awaited: the sheet rises at once, while the search is still running.
void WinTagScannerPage::runLookup(const QString& value) {
    if (lookups_.isActive()) {
        spawn(lookups_->lookup(value, animalCategory_, isBeefBison()));
    }
    raiseResults(sheet_);
}

// Keeps two flags in step: the page's own, which captureAndScan checks, and the button's, which
// shows the wait.
void WinTagScannerPage::setBusy(bool busy) {
    busy_ = busy;
    capture_->setBusy(busy);
}

// An empty text hides the line, which is how a new scan clears the last error.
void WinTagScannerPage::showError(const QString& text) {
    error_->setText(text);
    error_->setVisible(!text.isEmpty());
}

void WinTagScannerPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    sheet_->raise();
}

} // namespace qv
