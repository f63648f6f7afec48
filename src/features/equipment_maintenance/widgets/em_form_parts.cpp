/*
 * Supplies the building blocks of the maintenance forms: fields with icons, buttons, card frames,
 * the link between a form and its context picker, and the check of the create right. Style sheets
 * are registered with the theme, so they are built again from its colours, while heights and icon
 * colours passed in are fixed at the call.
 */
#include "features/equipment_maintenance/widgets/em_form_parts.h"

#include "core/utils/ccommon.h"
#include "features/equipment_maintenance/widgets/em_context_picker.h"
#include "widgets/forms/form.h"
#include "widgets/forms/labeled_field.h"
#include "widgets/notices/cc_notifiers.h"
#include "widgets/theme/app_theme.h"
#include "widgets/theme/apply_theme.h"
#include "widgets/theme/follow_theme.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qv {

void emFitInputHeight(QWidget* input) {
    input->setMinimumHeight(inputFieldHeight(AppTheme::current()));
}

void emKeepPlaceWhenHidden(QWidget* widget) {
    // The policy is read, changed and written back, so the widget's other size settings survive.
    // Without the flag, the layout would close the gap and move its neighbours on hiding.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

LabeledField* emIconField(const QString& label, EmGlyph icon, QWidget* editor, QWidget* parent) {
    // Only one-line inputs get the common minimum height; any other editor keeps the height it
    // came with.
    if (qobject_cast<QLineEdit*>(editor) || qobject_cast<QComboBox*>(editor)) {
        emFitInputHeight(editor);
    }
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new EmGlyphIcon(icon, 20, [](const AppTheme& t) { return t.colors.onSurfaceVariant; }, box), 0,
                   Qt::AlignTop);
    // Adding the editor to the row makes it a child of the box, so its earlier parent does not
    // matter.
    row->addWidget(editor, 1);
    return new LabeledField(label, box, parent);
}

QLineEdit* emOutlinedLineEdit(const QString& name, EmFormGlyph icon, const QString& text, const QColor& iconColor) {
    // Created without a parent: the caller must put it into a layout or otherwise take ownership.
    auto* edit = new QLineEdit(text);
    edit->setObjectName(name);
    edit->addAction(emFormGlyphIcon(icon, 20, iconColor), QLineEdit::LeadingPosition);
    emFitInputHeight(edit);
    return edit;
}

QPushButton* emOutlinedButton(const QString& name, EmFormGlyph icon, const QString& text, QWidget* parent) {
    const AppColorScheme& colors = AppTheme::current().colors;
    auto* button = new QPushButton(emFormGlyphIcon(icon, 20, colors.primary), text, parent);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(44);
    followThemeStyleSheet(button, [](const AppTheme& t) {
        return QStringLiteral("QPushButton { border: 1px solid %1; color: %1; border-radius: 8px; padding: 0 12px;"
                              " background: transparent; text-align: left; }")
            .arg(t.colors.primary.name());
    });
    return button;
}

void emStylePrimaryButton(QPushButton* button) {
    button->setCursor(Qt::PointingHandCursor);
    followThemeStyleSheet(button, [](const AppTheme& t) {
        return QStringLiteral("QPushButton { background: %1; color: %2; border-radius: 8px; padding: 0 16px;"
                              " min-height: 40px; font-weight: 600; }")
            .arg(t.colors.primary.name(), t.colors.onPrimary.name());
    });
}

QFrame* emCardFrame(const QString& name, QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setAttribute(Qt::WA_StyledBackground);
    // The name is captured by value because the function outlives this call. As the selector is an
    // id, the border does not spread to child widgets, unless one bears the same object name.
    followThemeStyleSheet(frame, [name](const AppTheme& t) {
        return QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 12px; }")
            .arg(name, t.colors.surface.name(), t.colors.outlineVariant.name());
    });
    return frame;
}

void emCheckContextWithForm(Form& form, EmContextPicker* picker) {
    // Each connection has its receiver as context and ends when either side is destroyed, so
    // neither the captured form nor the picker is used after its end.
    QObject::connect(picker, &EmContextPicker::contextChanged, &form, [&form] { form.noteEdited(); });
    QObject::connect(&form, &Form::edited, picker, [picker] {
        // The field is fetched anew on each edit and may be null, in which case there is nothing
        // to validate.
        if (LabeledField* location = picker->locationField()) {
            location->validate();
        }
    });
}

bool emCanCreate(const QString& menuCode) {
    return CCommon::getUserProfileMenuAccessByMenuCode(menuCode, QStringLiteral("EQM")).canCreate();
}

bool emMayCreate(QWidget* page, const QString& menuCode, const QString& refusal) {
    // The notice appears only on refusal, so callers can simply return on false without a message
    // of their own.
    if (emCanCreate(menuCode)) {
        return true;
    }
    CCNotifiers(page).showErrorMessage(refusal);
    return false;
}

} // namespace qv
