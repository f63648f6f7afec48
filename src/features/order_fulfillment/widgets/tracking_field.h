#pragma once

#include <QCoroTask>
#include <QDate>
#include <QIcon>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace qv {

class LabeledField;

enum class TrackingIcon { qrCode, tag, calendar, paw, box, snowflake, barcode, documentScan, keyboard };

QIcon trackingIcon(TrackingIcon kind, int size, const QColor& color);

// What one tracking capture shows and asks.
struct TrackingFieldKind {
    QString name;                             // object-name prefix of the chip, the dialog and its parts
    TrackingIcon icon = TrackingIcon::qrCode; // of the chip, unless the capture picks one by its record
    QString title;
    QString requiredMessage; // the enclosing form's message for a missing or incomplete record
    QString heading;         // over the dialog's messages
    bool changeClearsMessages = false;
    QString closeTooltip;
    std::optional<TrackingIcon> dialogIcon = {}; // the chip's icon when none
};

// The full-width date button of a dialog: the date text, or "Select Date" muted while empty.
QPushButton* trackingDateButton(const QString& name, QWidget* parent);
void setTrackingDateText(QPushButton* button, const QString& date);
// The date picker from 1 January 2000 to `lastDate`, starting at `date` when it reads, else today;
// the picked day as "yyyy-MM-dd", or nothing when it is left.
QCoro::Task<std::optional<QString>> pickTrackingDate(QWidget* context, QString date,
                                                     QDate lastDate = QDate(2100, 1, 1));

class TrackingDialogFrame;

// The chip of a tracking capture inside a form field: a tap opens the capture's dialog, the
// form's validation marks it. Subclasses give the record's state and build the dialog's inputs.
class TrackingField : public QWidget {
    Q_OBJECT
public:
    TrackingField(TrackingFieldKind kind, QWidget* parent = nullptr);
    // An open dialog goes with the field.
    ~TrackingField() override;

    // Add this to the enclosing form; it validates only when the form asks.
    LabeledField* formField() const { return field_; }
    QPushButton* chip() const { return chip_; }
    // The chip's tap: opens the dialog when the field is still on screen.
    void showUserSelectionDialog();

protected:
    virtual bool isComplete() const = 0;
    virtual QString displayText() const = 0;
    virtual TrackingIcon chipIcon() const { return kind_.icon; }
    // Fills the dialog's input area from the state's record.
    virtual void buildInputs(TrackingDialogFrame* frame, QVBoxLayout* inputs) = 0;
    // The messages of the capture's rules, in order.
    virtual QStringList validateInputs() = 0;
    // Builds the record from the working copies, calls the callback, marks the form field changed
    // and keeps the record.
    virtual void commit() = 0;

    // The inputs call this on each change.
    void inputChanged();
    TrackingDialogFrame* dialogFrame() const { return frame_; }
    void refreshChip();

private:
    void validateAndSave();
    void elideChipText();
    bool eventFilter(QObject* watched, QEvent* event) override;

    TrackingFieldKind kind_;
    QString chipFullText_;
    bool errorShown_ = false;
    QPushButton* chip_;
    QLabel* chipIcon_;
    QLabel* chipText_;
    LabeledField* field_;
    QPointer<TrackingDialogFrame> frame_;
};

// The dialog around a capture's inputs: title row, inputs, messages, Cancel and Apply.
class TrackingDialogFrame : public QWidget {
    Q_OBJECT
public:
    TrackingDialogFrame(const TrackingFieldKind& kind, QWidget* parent = nullptr);

    QVBoxLayout* inputs() const { return inputs_; }
    void setMessages(const QStringList& messages);
    QStringList messages() const { return messages_; }
    void closeDialog();

signals:
    void applyRequested();

protected:
    // Enter applies; on a focused button of the dialog it is that button's press.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QVBoxLayout* inputs_;
    QFrame* panel_;
    QLabel* panelLines_;
    QStringList messages_;
};

} // namespace qv
