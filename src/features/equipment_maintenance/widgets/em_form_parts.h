#pragma once

#include "features/equipment_maintenance/widgets/em_form_glyphs.h"
#include "features/equipment_maintenance/widgets/em_glyphs.h"

#include <QString>

class QColor;
class QFrame;
class QLineEdit;
class QPushButton;
class QWidget;

namespace qv {

class EmContextPicker;
class Form;
class LabeledField;

// The small parts the maintenance forms share, in the theme's colours.

// An outlined text input with a leading icon.
QLineEdit* emOutlinedLineEdit(const QString& name, EmFormGlyph icon, const QString& text, const QColor& iconColor);
// A full-width outlined button with an icon, its content at the left.
QPushButton* emOutlinedButton(const QString& name, EmFormGlyph icon, const QString& text, QWidget* parent);
// A filled button in the theme's primary colours.
void emStylePrimaryButton(QPushButton* button);
// Gives a one-line input (line edit, drop-down) the height its font needs with its frame, so no
// layout made before the style sheet reached it cuts the descenders.
void emFitInputHeight(QWidget* input);
// Keeps the widget's place in its layout while it is hidden, so what stands beside it keeps its width
// (a search field whose clear cross comes and goes).
void emKeepPlaceWhenHidden(QWidget* widget);
// An editor with its icon at the left, in a labelled field; a one-line editor gets its font's height.
LabeledField* emIconField(const QString& label, EmGlyph icon, QWidget* editor, QWidget* parent);
// A rounded, outlined card named `name`.
QFrame* emCardFrame(const QString& name, QWidget* parent = nullptr);

// The asset fields take part in the form's checks: a choice there counts as an edit of the form, and
// every edit of the form checks the location drop-down too.
void emCheckContextWithForm(Form& form, EmContextPicker* picker);

inline const QString kPmScheduleManageCode = QStringLiteral("EQM_PM_SCHEDULE_MANAGE");
// The signed-in profile's create right on a maintenance menu code; false with nobody signed in.
bool emCanCreate(const QString& menuCode);
// The create right of a page that is about to send; without it the error toast `refusal` shows.
bool emMayCreate(QWidget* page, const QString& menuCode, const QString& refusal);

} // namespace qv
