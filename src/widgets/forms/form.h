#pragma once

#include <QObject>
#include <QPointer>
#include <vector>

class QWidget;

namespace qv {

class LabeledField;

// When a form's fields show their messages.
enum class Validation {
    onSubmit,          // only when the form is validated (the save button)
    onUserInteraction, // also a field the user has edited, at every change from then on
    onAnyChange,       // also every field once the user has changed any of them, at every change from then on
};

// The fields of one form, validated together. The form does not own them.
//
//     qv::Form form_{qv::Validation::onUserInteraction};
//     form_.add(nameField);
//     void save() { if (!form_.validate()) { showToast(...); return; } ... }
//     // the check now depends on something else (a name the back end rejected):
//     rejectedName_ = name; form_.revalidate();
class Form : public QObject {
    Q_OBJECT
public:
    explicit Form(Validation mode, QObject* parent = nullptr);

    Validation mode() const { return mode_; }
    void add(LabeledField* field);

    // Validates every field, each showing its message; true when all are valid.
    bool validate();
    // validate() for a save or search the fields may refuse: on a refusal the first faulty field on
    // screen takes the focus and is scrolled whole into view.
    bool validateAndReveal();
    // Checks again the fields that have been validated before, as after a change of what their
    // checks depend on; the others stay untouched.
    void revalidate();
    // Clears every message and edit mark.
    void reset();
    bool isEdited() const;
    // The user changed something the form checks apart from its fields (a choice it depends on):
    // counts as an edit of the form.
    void noteEdited();

signals:
    // The user changed one of the fields.
    void edited();

private:
    void onFieldEdited(LabeledField* field);

    Validation mode_;
    bool changed_ = false;
    std::vector<QPointer<LabeledField>> fields_;
};

// The labelled fields in `scope` that show a message: the one highest on screen (leftmost of a row)
// takes the focus (its editor, or the first control in it) and is scrolled whole into view. False when
// none shows a message. For a page whose refused save or search checks fields of more than one form.
bool revealFirstFault(QWidget* scope);

} // namespace qv
