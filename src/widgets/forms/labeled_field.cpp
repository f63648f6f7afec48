/*
 * Puts a label above an editor and an error line below it, and remembers whether the user has
 * edited the field and whether it has been validated. User changes end in markEdited(), which only
 * sets the mark and emits the signal; validating is left to the listener. validate() runs the
 * check and hands its message to showError(), which updates the error line and the invalid mark on
 * the inputs together.
 */
#include "widgets/forms/labeled_field.h"

#include "widgets/theme/app_fonts.h"
#include "widgets/theme/app_theme.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

namespace qv {

namespace {

void setTextColor(QLabel* label, const QColor& color) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

bool isInput(const QWidget* widget) {
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QPlainTextEdit*>(widget) ||
           qobject_cast<const QTextEdit*>(widget) || qobject_cast<const QComboBox*>(widget) ||
           qobject_cast<const QAbstractSpinBox*>(widget);
}

// The inputs a field's editor wraps (a box holding an icon and the input, say), outermost only: the
// line edit inside a combo box or spin box is drawn in its frame.
void collectInputs(QWidget* widget, QList<QWidget*>& inputs) {
    // Searching one level at a time lets the descent stop at an input: for a box holding an icon
    // and an editable combo box, the combo box is collected but not its line edit.
    for (QWidget* child : widget->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (isInput(child)) {
            inputs << child;
        } else {
            collectInputs(child, inputs);
        }
    }
}

} // namespace

void markInputInvalid(QWidget* input, bool invalid) {
    // A property never set reads as false, so marking an untouched input valid costs nothing.
    if (input->property("qvError").toBool() == invalid) {
        return;
    }
    input->setProperty("qvError", invalid);
    // Style sheet rules that select on a property are not evaluated again when it changes, so the
    // widget is polished anew to pick up the frame.
    input->style()->unpolish(input);
    input->style()->polish(input);
    input->update();
}

LabeledField::LabeledField(const QString& label, QWidget* editor, QWidget* parent)
    : QWidget(parent)
    , editor_(editor)
    , error_(new QLabel(this)) {
    const AppTheme& theme = AppTheme::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);

    // Without a label text, label_ stays null and label() returns null.
    if (!label.isEmpty()) {
        label_ = new QLabel(label, this);
        label_->setTextFormat(Qt::PlainText);
        // The names of the label and error line derive from the editor's, so it must have its
        // object name before the field is built.
        label_->setObjectName(editor->objectName() + QStringLiteral("Label"));
        label_->setFont(AppFonts::font(Typeface::nunitoSans, 13, 600));
        setTextColor(label_, theme.colors.onSurfaceVariant);
        label_->setBuddy(editor);
        column->addWidget(label_);
        // An accessible name the editor already has is kept.
        if (editor->accessibleName().isEmpty()) {
            editor->setAccessibleName(label);
        }
    }
    column->addWidget(editor);

    error_->setObjectName(editor->objectName() + QStringLiteral("Error"));
    error_->setTextFormat(Qt::PlainText);
    error_->setWordWrap(true);
    error_->setFont(AppFonts::font(Typeface::nunitoSans, 12));
    setTextColor(error_, theme.colors.error);
    error_->hide();
    column->addWidget(error_);

    // Only the user's changes count as edits, not the screen filling the editor in.
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // textEdited, unlike textChanged, stays silent on setText().
        connect(line, &QLineEdit::textEdited, this, &LabeledField::markEdited);
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor)) {
        watchDocument(plain->document());
    } else if (auto* rich = qobject_cast<QTextEdit*>(editor)) {
        watchDocument(rich->document());
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        // activated comes only from the user's choice, and also when the same item is picked
        // again.
        connect(combo, &QComboBox::activated, this, &LabeledField::markEdited);
        // Null unless the combo box is editable, which is looked at just once, here: it must be
        // made editable beforehand for typing to count.
        if (QLineEdit* line = combo->lineEdit()) {
            connect(line, &QLineEdit::textEdited, this, &LabeledField::markEdited);
        }
    }
}

void LabeledField::watchDocument(QTextDocument* document) {
    // setPlainText and setHtml fill the document with undo switched off; the user's edits are undoable.
    connect(document, &QTextDocument::contentsChanged, this, [this, document] {
        if (document->isUndoRedoEnabled()) {
            markEdited();
        }
    });
}

void LabeledField::setTextRule(TextRule rule) {
    // Replaces any earlier check; the text is read anew at each run.
    check_ = [this, rule = std::move(rule)] { return rule(text()); };
}

QString LabeledField::text() const {
    if (auto* line = qobject_cast<QLineEdit*>(editor_)) {
        return line->text();
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(editor_)) {
        return plain->toPlainText();
    }
    if (auto* rich = qobject_cast<QTextEdit*>(editor_)) {
        return rich->toPlainText();
    }
    if (auto* combo = qobject_cast<QComboBox*>(editor_)) {
        return combo->currentText();
    }
    return {};
}

bool LabeledField::validate() {
    // Set whatever the outcome, so that Form::revalidate() includes this field from now on. A
    // field without a check is valid.
    validated_ = true;
    const QString message = check_ ? check_() : QString();
    showError(message);
    return message.isEmpty();
}

void LabeledField::clearError() {
    showError({});
}

QString LabeledField::errorText() const {
    // isHidden() tells of an explicit hide, not of being off screen, so a message still counts
    // while the page around the field is not shown.
    return error_->isHidden() ? QString() : error_->text();
}

void LabeledField::markEdited() {
    edited_ = true;
    emit edited();
}

// The editor keeps its content, and edited() is not emitted.
void LabeledField::reset() {
    edited_ = false;
    validated_ = false;
    clearError();
}

void LabeledField::showError(const QString& message) {
    error_->setText(message);
    error_->setVisible(!message.isEmpty());
    // The mark reaches the input whatever wraps it: the theme frames inputs only.
    QList<QWidget*> marked{editor_};
    // A wrapped input is marked along with its wrapper; an editor that is itself an input is
    // marked alone, without its inner line edit.
    if (!isInput(editor_)) {
        collectInputs(editor_, marked);
    }
    for (QWidget* widget : marked) {
        markInputInvalid(widget, !message.isEmpty());
    }
}

} // namespace qv
