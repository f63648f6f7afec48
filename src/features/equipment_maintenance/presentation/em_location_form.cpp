/*
 * Creates the name, code and description editors for both location pages, with their checks, and
 * moves values between them and a location model. fill() writes a model into the editors and
 * typed() reads them back over a base model. The description may be a one-line or a multi-line
 * editor, so each access to it picks the matching class.
 */
#include "features/equipment_maintenance/presentation/em_location_form.h"

#include "widgets/forms/labeled_field.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace qv {

EmLocationForm::EmLocationForm(EmPlaceFormLook look, const EmLocationFormTexts& texts, PageDescriptor returnPage,
                               QWidget* parent)
    : EmPlaceForm(std::move(look), std::move(returnPage), parent) {
    // The checks run from empty to short to rejected, and the first hit gives the message: with a
    // minimum of 3, "ab" is short, while "abc" goes on to rejectedMessage(). The texts are
    // captured by value because the rule outlives the constructor's reference.
    LabeledField* name = textField(QStringLiteral("emLocationNameField"), texts.nameLabel, texts.nameHint, 1,
                                   [this, texts](const QString& text) {
                                       if (text.isEmpty()) {
                                           return texts.nameEmpty;
                                       }
                                       if (text.size() < kMinLength) {
                                           return texts.nameShort;
                                       }
                                       return rejectedMessage(text, texts.nameTaken);
                                   });
    LabeledField* code = textField(QStringLiteral("emLocationCodeField"), texts.codeLabel, texts.codeHint, 1,
                                   [texts](const QString& text) {
                                       if (text.isEmpty()) {
                                           return QStringLiteral("Please enter a code");
                                       }
                                       return text.size() < kMinLength ? texts.codeShort : QString();
                                   });
    LabeledField* description =
        textField(QStringLiteral("emLocationDescriptionField"), texts.descriptionLabel, texts.descriptionHint,
                  texts.descriptionLines, {});
    // These casts are unchecked and rely on one-line fields having a QLineEdit; asking for more
    // lines above would break them.
    name_ = static_cast<QLineEdit*>(name->editor());
    code_ = static_cast<QLineEdit*>(code->editor());
    description_ = description->editor();
    fields_ = {name, code, description};
}

QString EmLocationForm::descriptionText() const {
    // qobject_cast gives null for a one-line editor, which leads to the cast below.
    if (auto* box = qobject_cast<QPlainTextEdit*>(description_)) {
        return box->toPlainText();
    }
    return static_cast<QLineEdit*>(description_)->text();
}

void EmLocationForm::fill(const EmLocationModel& location) {
    name_->setText(location.name);
    code_->setText(location.code);
    if (auto* box = qobject_cast<QPlainTextEdit*>(description_)) {
        box->setPlainText(location.description);
    } else {
        static_cast<QLineEdit*>(description_)->setText(location.description);
    }
}

// The parameter is the caller's copy, so writing to it leaves the original alone, and fields
// without an editor pass through unchanged.
EmLocationModel EmLocationForm::typed(EmLocationModel location) const {
    location.name = name_->text();
    location.code = code_->text();
    location.description = descriptionText();
    location.imageList = images();
    return location;
}

QString EmLocationForm::nameText() const {
    return name_->text();
}

} // namespace qv
