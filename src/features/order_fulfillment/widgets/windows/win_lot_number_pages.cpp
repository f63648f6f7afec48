/*
 * Two pages that each close with one lot or serial text. The scanner page takes it from the field,
 * which the keyboard, a scanner or a QR photo can fill. The OCR page reads the lines of a photo
 * into a list, and a tapped line goes through an edit dialog before it closes the page; its manual
 * field closes it directly. Each way out passes through usableText, so neither page closes with a
 * blank value. The waiting methods hold their page weakly, because it can be gone when the answer
 * comes.
 */
#include "features/order_fulfillment/widgets/windows/win_lot_number_pages.h"

#include "core/async/spawn.h"
#include "features/order_fulfillment/widgets/windows/win_scan_parts.h"
#include "widgets/elements/plain_label.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/dialog_service.h"
#include "widgets/notices/modal_popup.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace qv {

using namespace win_scan;

namespace {

PlainLabel* introText(const QString& text) {
    auto* intro = new PlainLabel(text);
    intro->setWordWrap(true);
    return intro;
}

// One recognised line: its text and a chevron; a tap picks it.
QPushButton* resultRow(const QString& text, QWidget* parent) {
    auto* row = new QPushButton(parent);
    row->setObjectName(QStringLiteral("ocrResultRow"));
    // The button has no text of its own, as the label inside shows it, so assistive tools need the
    // name set here.
    row->setAccessibleName(text);
    row->setMinimumHeight(48);
    row->setCursor(Qt::PointingHandCursor);
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(12, 0, 8, 0);
    auto* label = new PlainLabel(text, row);
    label->setObjectName(QStringLiteral("ocrResultText"));
    // Lets presses and hovering reach the button below the label.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(label, 1);
    auto* chevron = new QLabel(row);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(chevron);
    followTheme(row, [row, label, chevron] {
        const AppTheme& t = AppTheme::current();
        row->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none;"
                                          " border-bottom: 1px solid %1; border-radius: 0; padding: 0; }"
                                          "QPushButton:hover { background: %2; }")
                               .arg(t.colors.outlineVariant.name(), t.colors.surfaceContainerHighest.name()));
        QPalette pal = label->palette();
        pal.setColor(QPalette::WindowText, t.colors.onSurface);
        label->setPalette(pal);
        // The chevron's colour is drawn into its pixmap, so the pixmap is made again with the
        // other colours.
        chevron->setPixmap(glyphIcon(Glyph::chevronRight, 20, t.colors.onSurfaceVariant).pixmap(20, 20));
    });
    return row;
}

// The field's text, trimmed, when it holds any.
std::optional<QString> usableText(const QString& text) {
    QString value = text.trimmed();
    if (value.isEmpty()) {
        return std::nullopt;
    }
    return value;
}

// Once the dialog shows its field: the focus goes into it, and "Use" is offered only while the field
// holds more than blanks.
class EditValueWiring : public QObject {
public:
    explicit EditValueWiring(QLineEdit* field)
        : QObject(field)
        , field_(field) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A widget can be shown more than once; the flag keeps the signals from being connected
        // twice. Waiting for the first show means the field already sits in its dialog, where wire
        // looks for the buttons. Returning false lets the event go on to the field.
        if (watched == field_ && event->type() == QEvent::Show && !wired_) {
            wired_ = true;
            wire();
        }
        return false;
    }

private:
    void wire() {
        // After the dialog has finished opening, which focuses the dialog itself.
        QTimer::singleShot(0, field_, [field = field_] { field->setFocus(); });
        const ModalPopup* popup = ModalPopup::of(field_);
        if (!popup) {
            return;
        }
        // The dialog's buttons share one object name, so the label tells them apart. It has to
        // match the "Use" label given in selectResult, or the button is never wired.
        for (QPushButton* use : popup->findChildren<QPushButton*>(QStringLiteral("dialogAction"))) {
            if (use->text() != QLatin1String("Use")) {
                continue;
            }
            QLineEdit* field = field_;
            const auto follow = [field, use] { use->setEnabled(usableText(field->text()).has_value()); };
            // The button is the context object, so the connection ends when either the field or
            // the button is destroyed.
            connect(field, &QLineEdit::textChanged, use, follow);
            // Enter in the field presses "Use", but not while the button is disabled for a blank
            // field.
            connect(field, &QLineEdit::returnPressed, use, [use] {
                if (use->isEnabled()) {
                    use->click();
                }
            });
            // Sets the button for the text the field starts with, before the first edit.
            follow();
        }
    }

    QLineEdit* field_;
    bool wired_ = false;
};

} // namespace

WinLotNumberScannerPage::WinLotNumberScannerPage(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("winLotNumberScannerPage"));
    const PageFrame frame = buildPage(this, QStringLiteral("Scan Lot / Serial #"));
    frame.column->addWidget(
        introText(QStringLiteral("Scan the barcode with your scanner, or type the value below and press Enter.")));
    value_ = addField(frame.column, QStringLiteral("lotValueField"), QStringLiteral("Lot / Serial #"), Glyph::qrScanner);
    camera_ = new BusyButton(BusyButton::Kind::outlined, Glyph::camera, QStringLiteral("Scan QR with camera"));
    camera_->setObjectName(QStringLiteral("scanQrButton"));
    frame.column->addWidget(camera_);
    auto* use = new BusyButton(BusyButton::Kind::filled, Glyph::check, QStringLiteral("Use this"));
    use->setObjectName(QStringLiteral("useLotButton"));
    frame.column->addWidget(use);
    frame.column->addStretch(1);
    setFocusProxy(value_);

    connect(value_, &QLineEdit::returnPressed, this, [this] { submit(value_->text()); });
    connect(use, &QPushButton::clicked, this, [this] { submit(value_->text()); });
    connect(camera_, &QPushButton::clicked, this, [this] { spawn(scanWithCamera()); });
}

QCoro::Task<std::optional<QString>> WinLotNumberScannerPage::open(QWidget* context) {
    return pushFor<QString>(context, new WinLotNumberScannerPage, kRouteName);
}

// A blank field leaves the page open.
void WinLotNumberScannerPage::submit(const QString& text) {
    if (const std::optional<QString> value = usableText(text)) {
        closeWith(this, *value);
    }
}

QCoro::Task<> WinLotNumberScannerPage::scanWithCamera() {
    QPointer<WinLotNumberScannerPage> self(this);
    auto scanning = scanQrWithCamera(this, camera_,
                                     QStringLiteral("No QR code found. Type or scan the value into the field instead."));
    // Without a code, or with the page gone, the field stays untouched.
    const std::optional<QString> code = co_await std::move(scanning);
    if (self && code) {
        // Taken as read; the user confirms it.
        value_->setText(*code);
        value_->setFocus();
    }
}

void WinLotNumberScannerPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    value_->setFocus();
}

WinLotNumberOcrPage::WinLotNumberOcrPage(QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("winLotNumberOcrPage"));
    const PageFrame frame = buildPage(this, QStringLiteral("OCR Scan"));
    frame.column->addWidget(
        introText(QStringLiteral("Capture a photo of the text, then tap the value you want \u2014 or type it below.")));
    capture_ = new BusyButton(BusyButton::Kind::filled, Glyph::documentScanner, QStringLiteral("Capture text photo"),
                              QStringLiteral("Reading\u2026"));
    capture_->setObjectName(QStringLiteral("captureTextPhotoButton"));
    frame.column->addWidget(capture_);
    error_ = addErrorLine(frame.column, QStringLiteral("ocrError"));
    heading_ = new PlainLabel;
    heading_->setObjectName(QStringLiteral("ocrResultsHeading"));
    QFont bold = AppTheme::current().text.titleSmall.font;
    bold.setWeight(QFont::DemiBold);
    heading_->setFont(bold);
    frame.column->addWidget(heading_);
    // The rows have a container of their own, so showResults can rebuild them without disturbing
    // the rest of the column.
    rows_ = new QWidget;
    rows_->setObjectName(QStringLiteral("ocrResultRows"));
    rowsLayout_ = new QVBoxLayout(rows_);
    rowsLayout_->setContentsMargins(0, 0, 0, 0);
    rowsLayout_->setSpacing(0);
    frame.column->addWidget(rows_);
    addDivider(frame.column);
    manual_ = addField(frame.column, QStringLiteral("ocrManualField"), QStringLiteral("Lot / Serial #"), Glyph::keyboard);
    QAction* use = addFieldAction(manual_, QStringLiteral("ocrUseThis"), Glyph::check, QStringLiteral("Use this"));
    frame.column->addStretch(1);
    // With no results yet this hides the heading and the empty list. It needs both to exist, so it
    // comes after they are built.
    showResults();

    connect(capture_, &QPushButton::clicked, this, [this] { spawn(captureAndScan()); });
    connect(use, &QAction::triggered, this, [this] { submitManual(manual_->text()); });
    connect(manual_, &QLineEdit::returnPressed, this, [this] { submitManual(manual_->text()); });
}

QCoro::Task<std::optional<QString>> WinLotNumberOcrPage::open(QWidget* context) {
    return pushFor<QString>(context, new WinLotNumberOcrPage, kRouteName);
}

// 1 gives "1 result" and 3 gives "3 results", each followed by the hint.
QString WinLotNumberOcrPage::resultsHeading(qsizetype count) {
    return QString::number(count) + QStringLiteral(" result") + (count == 1 ? QString() : QStringLiteral("s")) +
           QStringLiteral(" \u2014 tap one to use it");
}

QCoro::Task<> WinLotNumberOcrPage::captureAndScan() {
    // A second call while a photo is being read ends at once, so two readings never run together
    // on one page.
    if (busy_) {
        co_return;
    }
    QPointer<WinLotNumberOcrPage> self(this);
    busy_ = true;
    capture_->setBusy(true);
    showError({});
    // The returns below do not reset the busy state themselves; they leave it to this scope.
    BusyScope busy(this, [this] {
        busy_ = false;
        capture_->setBusy(false);
    });
    // A failing reading ends the scan here and goes on to the handler of uncaught errors.
    auto reading = readPhotoLines(this, QStringLiteral("Capture text"));
    const std::optional<QList<CarcassTagLine>> lines = co_await std::move(reading);
    // Nothing came back or the page is gone: the results of an earlier photo stay listed.
    if (!self || !lines) {
        co_return;
    }
    // Blank lines are dropped and the others trimmed, in the order read: "LOT 12", " " and " 7A "
    // give "LOT 12" and "7A". Repeated lines are kept.
    QStringList texts;
    for (const CarcassTagLine& line : *lines) {
        if (const std::optional<QString> text = usableText(line.text)) {
            texts << *text;
        }
    }
    if (texts.isEmpty()) {
        showError(QStringLiteral("No text recognized. Try again or type it below."));
        co_return;
    }
    // Replaced only by a reading with usable text, so a failed attempt does not cost the user the
    // earlier list.
    results_ = texts;
    showResults();
}

// The text is taken by value because the coroutine goes on after the caller has returned.
QCoro::Task<> WinLotNumberOcrPage::selectResult(QString text) {
    QPointer<WinLotNumberOcrPage> self(this);
    RootWindow* root = RootWindow::of(this);
    if (!root) {
        co_return;
    }
    auto* field = new QLineEdit(text);
    field->setObjectName(QStringLiteral("editValueField"));
    DialogOptions spec;
    spec.title = QStringLiteral("Edit Value");
    spec.content = field;
    spec.actions = {DialogAction{QStringLiteral("Close"), {}},
                    DialogAction{QStringLiteral("Use"), [field] { return std::optional<QVariant>(field->text().trimmed()); }}};
    field->installEventFilter(new EditValueWiring(field));
    auto shown = root->dialogs().showDialog(std::move(spec));
    const std::optional<QVariant> answer = co_await std::move(shown);
    if (!self || !answer) {
        co_return;
    }
    // Checks the answer again, whatever state the button was in; a blank one leaves the page open
    // with its list.
    if (const std::optional<QString> value = usableText(answer->toString())) {
        closeWith(this, *value);
    }
}

void WinLotNumberOcrPage::submitManual(const QString& text) {
    if (const std::optional<QString> value = usableText(text)) {
        closeWith(this, *value);
    }
}

void WinLotNumberOcrPage::showResults() {
    // takeAt only removes the item from the layout, so the row and its item are both deleted here.
    // Rows are rebuilt from the constructor and after a reading, not from a row's own click, which
    // would delete the button during its signal.
    while (QLayoutItem* item = rowsLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const QString& text : results_) {
        QPushButton* row = resultRow(text, rows_);
        // Each row keeps its own copy of the text, independent of a later change of results_.
        connect(row, &QPushButton::clicked, this, [this, text] { spawn(selectResult(text)); });
        rowsLayout_->addWidget(row);
    }
    heading_->setText(resultsHeading(results_.size()));
    heading_->setVisible(!results_.isEmpty());
    rows_->setVisible(!results_.isEmpty());
}

// An empty text hides the line, which is how a new scan clears the last error.
void WinLotNumberOcrPage::showError(const QString& text) {
    error_->setText(text);
    error_->setVisible(!text.isEmpty());
}

} // namespace qv
