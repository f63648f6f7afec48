/*
 * Validates a group of labelled fields together and leads the user to the first faulty one. Each
 * added field reports its edits by signal, and the mode decides whether an edit validates nothing,
 * that field or all of them before the form's own signal goes out. Fields are held as guarded
 * pointers, so a destroyed one reads as null and is skipped.
 */
#include "widgets/forms/form.h"

#include "widgets/forms/labeled_field.h"
#include "widgets/layout/scroll_into_view.h"

#include <QWidget>
#include <algorithm>

namespace qv {

namespace {

// Widgets that take focus by click only are refused, as are disabled and hidden ones.
bool takesFocus(const QWidget* w) {
    return (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisible();
}

// The editor of the field, or the first control inside it that takes the focus.
QWidget* focusTarget(QWidget* field) {
    if (auto* labeled = qobject_cast<LabeledField*>(field); labeled && takesFocus(labeled->editor())) {
        return labeled->editor();
    }
    for (QWidget* w : field->findChildren<QWidget*>()) {
        if (takesFocus(w)) {
            return w;
        }
    }
    return nullptr;
}

// The first of the shown fields in reading order on screen takes the focus and comes whole into view.
bool revealFirstOf(const std::vector<QWidget*>& fields) {
    QWidget* first = nullptr;
    QPoint firstAt;
    for (QWidget* field : fields) {
        if (!field->isVisible()) {
            continue;
        }
        // Window coordinates make fields in different containers comparable.
        const QPoint at = field->mapTo(field->window(), QPoint());
        // With fields at (200, 40), (10, 40) and (0, 90) the second wins: the smaller y first,
        // then the smaller x on an equal y.
        if (!first || at.y() < firstAt.y() || (at.y() == firstAt.y() && at.x() < firstAt.x())) {
            first = field;
            firstAt = at;
        }
    }
    if (!first) {
        return false;
    }
    // A field with nothing to focus is still scrolled into view.
    if (QWidget* target = focusTarget(first)) {
        target->setFocus(Qt::OtherFocusReason);
    }
    scrollWholeIntoView(first);
    return true;
}

} // namespace

bool revealFirstFault(QWidget* scope) {
    std::vector<QWidget*> faulty;
    for (LabeledField* field : scope->findChildren<LabeledField*>()) {
        if (!field->errorText().isEmpty()) {
            faulty.push_back(field);
        }
    }
    return revealFirstOf(faulty);
}

Form::Form(Validation mode, QObject* parent)
    : QObject(parent)
    , mode_(mode) {}

void Form::add(LabeledField* field) {
    fields_.emplace_back(field);
    connect(field, &LabeledField::edited, this, [this, field] { onFieldEdited(field); });
}

bool Form::validate() {
    bool valid = true;
    for (const auto& field : fields_) {
        if (field) {
            // validate() stands left of && so that it runs, and shows its message, even after an
            // earlier field has failed.
            valid = field->validate() && valid;
        }
    }
    return valid;
}

bool Form::validateAndReveal() {
    if (validate()) {
        return true;
    }
    std::vector<QWidget*> faulty;
    for (const auto& field : fields_) {
        if (field && !field->errorText().isEmpty()) {
            faulty.push_back(field);
        }
    }
    // The result is ignored: the form stays refused even when no faulty field is visible to
    // reveal.
    revealFirstOf(faulty);
    return false;
}

void Form::revalidate() {
    for (const auto& field : fields_) {
        if (field && field->wasValidated()) {
            field->validate();
        }
    }
}

void Form::reset() {
    changed_ = false;
    for (const auto& field : fields_) {
        if (field) {
            field->reset();
        }
    }
}

bool Form::isEdited() const {
    return changed_ || std::any_of(fields_.begin(), fields_.end(),
                                   [](const auto& field) { return field && field->isEdited(); });
}

void Form::noteEdited() {
    changed_ = true;
    // The change belongs to no single field, so onUserInteraction validates nothing here.
    if (mode_ == Validation::onAnyChange) {
        validate();
    }
    emit edited();
}

void Form::onFieldEdited(LabeledField* field) {
    // Validation comes before the signal, so listeners already find the new messages.
    if (mode_ == Validation::onAnyChange) {
        validate();
    } else if (mode_ == Validation::onUserInteraction) {
        field->validate();
    }
    emit edited();
}

} // namespace qv
