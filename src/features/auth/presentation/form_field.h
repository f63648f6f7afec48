#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;

namespace qv {

enum class SignInIcon;

// A labelled text field of the sign-in forms: the label always above the box, an icon inside it at
// the start, and the validation message under it.
class FormField : public QWidget {
    Q_OBJECT
public:
    // The message for a text, or the empty text when it is valid.
    using Validator = std::function<QString(const QString&)>;

    // `name` is the object name of the edit; the message label is `name` + "Error".
    FormField(const QString& name, const QString& label, const QString& hint, SignInIcon icon,
              Validator validator, QWidget* parent = nullptr);

    // Keeps only what the filter returns of every edit (typed or pasted).
    void setInputFilter(std::function<QString(const QString&)> filter) { filter_ = std::move(filter); }

    QLineEdit* edit() const { return edit_; }
    QString text() const;
    // Shows or clears the message; true when the text is valid.
    bool validate();
    QString errorText() const;

signals:
    // The user changed the text (typing, pasting, deleting).
    void edited();

private:
    void showError(const QString& message);
    void onTextEdited(const QString& text);

    QLineEdit* edit_;
    QLabel* error_;
    Validator validator_;
    std::function<QString(const QString&)> filter_;
};

// A form's fields validate together, and, once the user has edited any of them, again at every
// change.
class FormFields {
public:
    void add(FormField* field);
    bool validateAll() const;
    bool touched() const { return touched_; }

private:
    std::vector<FormField*> fields_;
    bool touched_ = false;
};

} // namespace qv
