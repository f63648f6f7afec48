/*
 * Edits a production code through four drop-downs and shows the stored one as text such as
 * C-07-12. buildInputs copies current_ into working_, each drop-down writes its pick straight into
 * a field of working_, validateInputs judges that copy, and commit hands it to the callback and
 * makes it the new current_. Edits that are not committed therefore leave current_ as it was.
 * buildInputs has to run before the other two, since it fills working_.
 */
#include "features/order_fulfillment/widgets/production_code_widget.h"

#include "widgets/forms/labeled_field.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int kColumnWidth = 80;
// Shown text only: its item carries an empty string as data, and picks are read from the data, so
// the dash itself is not stored.
const QString kNone = QStringLiteral("—");

TrackingFieldKind productionCodeKind() {
    return {QStringLiteral("productionCode"),
            TrackingIcon::qrCode,
            QStringLiteral("Production Code"),
            QStringLiteral("Production code is required"),
            QStringLiteral("Please fix the following errors:"),
            false,
            QStringLiteral("Close")};
}

QStringList numbered(int from, int to, bool twoDigits) {
    QStringList values;
    // Both ends are included: 1 to 31 with two digits gives "01" to "31", 0 to 19 without gives
    // "0" to "19".
    for (int n = from; n <= to; ++n) {
        values << (twoDigits ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : QString::number(n));
    }
    return values;
}

QStringList months() {
    QStringList values;
    for (char letter = 'A'; letter <= 'L'; ++letter) {
        values << QString(QLatin1Char(letter));
    }
    return values;
}

// What an entry stands for: "7" and "07" are the same day, "c" and "C" the same month.
QString denoted(const QString& value) {
    const QString text = value.trimmed().toUpper();
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    return isNumber ? QString::number(number) : text;
}

// A drop-down of "—" (the empty text) and the values, starting at `*target`; a pick sets `*target`.
// A stored value shows as the entry it denotes and is read as that entry; one that denotes none is
// shown as an entry of its own, so what Apply stores is always what the drop-down shows.
QComboBox* picker(const QString& name, const QStringList& values, QString* target, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setFixedWidth(kColumnWidth);
    box->addItem(kNone, QString());
    for (const QString& value : values) {
        box->addItem(value, value);
    }
    // Index 0 is the dash, so an empty target is settled at once; otherwise -1 means no match yet.
    // With the days, "7" stops at index 7, the entry "07", while "32" matches nothing and becomes
    // a new entry at index 32.
    int at = target->isEmpty() ? 0 : -1;
    for (int i = 1; at < 0 && i < box->count(); ++i) {
        if (denoted(box->itemData(i).toString()) == denoted(*target)) {
            at = i;
        }
    }
    if (at < 0) {
        box->addItem(*target, *target);
        at = box->count() - 1;
    }
    box->setCurrentIndex(at);
    *target = box->itemData(at).toString();
    // Connected after the starting index is set, so it handles later changes alone. The lambda
    // keeps the raw pointer, so the target must outlive the box.
    QObject::connect(box, &QComboBox::currentIndexChanged, box,
                     [box, target](int index) { *target = box->itemData(index).toString(); });
    return box;
}

} // namespace

ProductionCodeWidget::ProductionCodeWidget(ProductProductionCodeModel value, QString defaultProductCode,
                                           OnChanged onChanged, QWidget* parent)
    : TrackingField(productionCodeKind(), parent)
    , current_(std::move(value))
    , defaultProductCode_(std::move(defaultProductCode))
    , onChanged_(std::move(onChanged)) {
    // By now current_ is set and this class's overrides are in effect; neither holds while the
    // base constructor runs.
    refreshChip();
}

bool ProductionCodeWidget::isCompleteCode(const ProductProductionCodeModel& code) {
    // The batch number is optional and does not count here.
    return !code.month.isEmpty() && !code.day.isEmpty() && !code.productCode.isEmpty();
}

QString ProductionCodeWidget::displayTextOf(const ProductProductionCodeModel& code) {
    // The first two hyphens are put in even around empty parts, so an empty record gives "--".
    QString text = code.month + QLatin1Char('-') + code.day + QLatin1Char('-') + code.productCode;
    if (!code.batchNumber.isEmpty()) {
        text += QLatin1Char('-') + code.batchNumber;
    }
    return text;
}

bool ProductionCodeWidget::isComplete() const {
    return isCompleteCode(current_);
}

QString ProductionCodeWidget::displayText() const {
    return displayTextOf(current_);
}

void ProductionCodeWidget::buildInputs(TrackingDialogFrame* frame, QVBoxLayout* inputs) {
    working_ = current_;
    // The default goes into the working copy alone, so it is not stored unless the dialog is
    // committed.
    if (working_.productCode.isEmpty()) {
        working_.productCode = defaultProductCode_;
    }
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    const QStringList labels{QStringLiteral("Month"), QStringLiteral("Day"), QStringLiteral("Code"),
                             QStringLiteral("Batch #")};
    for (int column = 0; column < labels.size(); ++column) {
        auto* label = new QLabel(labels[column], frame);
        label->setFixedWidth(kColumnWidth);
        label->setAlignment(Qt::AlignCenter);
        grid->addWidget(label, 0, column);
    }
    grid->addWidget(picker(QStringLiteral("productionCodeMonth"), months(), &working_.month, frame), 1, 0);
    grid->addWidget(picker(QStringLiteral("productionCodeDay"), numbered(1, 31, true), &working_.day, frame),
                    1, 1);
    grid->addWidget(
        picker(QStringLiteral("productionCodeCode"), numbered(1, 31, true), &working_.productCode, frame), 1,
        2);
    grid->addWidget(
        picker(QStringLiteral("productionCodeBatch"), numbered(0, 19, false), &working_.batchNumber, frame),
        1, 3);
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addLayout(grid);
    row->addStretch();
    inputs->addLayout(row);
}

QStringList ProductionCodeWidget::validateInputs() {
    QStringList messages;
    // The batch is left out of this test. A prefilled product code counts as input: with "05"
    // there and no month or day, both are reported missing.
    if (working_.month.isEmpty() && working_.day.isEmpty() && working_.productCode.isEmpty()) {
        return messages; // three "—" clear the code
    }
    if (working_.month.isEmpty()) {
        messages << QStringLiteral("Production month is required.");
    }
    if (working_.day.isEmpty()) {
        messages << QStringLiteral("Production day is required.");
    }
    if (working_.productCode.isEmpty()) {
        messages << QStringLiteral("Production product code is required.");
    }
    return messages;
}

void ProductionCodeWidget::commit() {
    // The callback gets a local copy, so picks made in working_ meanwhile cannot change it.
    const ProductProductionCodeModel record = working_;
    if (onChanged_) {
        onChanged_(record);
    }
    formField()->markEdited();
    current_ = record;
}

} // namespace qv
