#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QTextDocument;

namespace qv {

// A form field: a label above, the editor, and an error line under it that shows only while the
// field is invalid. It holds any editor; for QLineEdit, QPlainTextEdit, QTextEdit and QComboBox it
// notices the user's edits itself and reads their text, other editors call markEdited(). Fields
// validate through the Form they are added to (see form.h):
//
//     auto* name = new QLineEdit;
//     name->setObjectName("locationNameField");       // the error line is "locationNameFieldError"
//     auto* field = new qv::LabeledField("Location Name", name);
//     field->setTextRule([this](const QString& text) {
//         return text.isEmpty() ? QStringLiteral("Please enter a Location name") : QString();
//     });
//     form_.add(field);
class LabeledField : public QWidget {
    Q_OBJECT
public:
    // The message for the field's present value, or the empty text when it is valid.
    using Check = std::function<QString()>;
    using TextRule = std::function<QString(const QString& text)>;

    // Takes the editor; no label when `label` is empty.
    LabeledField(const QString& label, QWidget* editor, QWidget* parent = nullptr);

    void setCheck(Check check) { check_ = std::move(check); }
    // A check on the editor's text as typed (not trimmed).
    void setTextRule(TextRule rule);

    QWidget* editor() const { return editor_; }
    QLabel* label() const { return label_; }
    // The text of a text editor or combo box; empty for other editors.
    QString text() const;

    // Shows the message of the check, or hides the error line; true when valid.
    bool validate();
    void clearError();
    QString errorText() const;
    bool isEdited() const { return edited_; }
    bool wasValidated() const { return validated_; }
    // For editors the field does not know: the user changed the value.
    void markEdited();
    // Back to untouched: no message, not edited.
    void reset();

signals:
    // The user changed the value (typing, pasting, deleting, picking).
    void edited();

private:
    void showError(const QString& message);
    void watchDocument(QTextDocument* document);

    QLabel* label_ = nullptr;
    QWidget* editor_;
    QLabel* error_;
    Check check_;
    bool edited_ = false;
    bool validated_ = false;
};

// Marks an input invalid, or valid again: the theme frames it in the error colour while it is. A
// LabeledField marks its inputs itself; this is for inputs with a message of their own.
void markInputInvalid(QWidget* input, bool invalid);

} // namespace qv
