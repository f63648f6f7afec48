#pragma once

#include "features/equipment_maintenance/model/em_location_model.h"
#include "features/equipment_maintenance/presentation/em_place_form.h"

class QLineEdit;
class QPlainTextEdit;

namespace qv {

// The texts by which the location add and edit pages differ.
struct EmLocationFormTexts {
    QString nameLabel, nameHint;
    QString codeLabel, codeHint;
    QString descriptionLabel, descriptionHint;
    int descriptionLines = 1;
    QString nameEmpty, nameShort, nameTaken;
    QString codeShort;
};

// The location add and edit pages: name, code and description, checked as typed (blanks count),
// and the location they make for the save.
class EmLocationForm : public EmPlaceForm {
    Q_OBJECT
public:
    static constexpr int kMinLength = 3;

    QLineEdit* nameField() const { return name_; }
    QLineEdit* codeField() const { return code_; }
    QString descriptionText() const;
    // The description editor: a QLineEdit on the add page, a QPlainTextEdit on the edit page.
    QWidget* descriptionField() const { return description_; }

protected:
    EmLocationForm(EmPlaceFormLook look, const EmLocationFormTexts& texts, PageDescriptor returnPage,
                   QWidget* parent);

    // The three fields, for build().
    QList<QWidget*> fields() const { return fields_; }
    void fill(const EmLocationModel& location);
    // `base` with the typed texts and the images in their order; its other fields as they are.
    EmLocationModel typed(EmLocationModel base) const;
    QString nameText() const override;

private:
    QLineEdit* name_ = nullptr;
    QLineEdit* code_ = nullptr;
    QWidget* description_ = nullptr;
    QList<QWidget*> fields_;
};

} // namespace qv
