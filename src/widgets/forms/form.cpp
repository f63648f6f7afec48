#include "widgets/forms/form.h"

#include "widgets/forms/labeled_field.h"

#include <algorithm>

namespace qv {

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
            valid = field->validate() && valid;
        }
    }
    return valid;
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
    return changed_ ||
           std::any_of(fields_.begin(), fields_.end(), [](const auto& field) { return field && field->isEdited(); });
}

void Form::noteEdited() {
    changed_ = true;
    if (mode_ == Validation::onAnyChange) {
        validate();
    }
    emit edited();
}

void Form::onFieldEdited(LabeledField* field) {
    if (mode_ == Validation::onAnyChange) {
        validate();
    } else if (mode_ == Validation::onUserInteraction) {
        field->validate();
    }
    emit edited();
}

} // namespace qv
