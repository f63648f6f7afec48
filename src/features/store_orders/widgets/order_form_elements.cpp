/*
 * Makes the text fields and the two kinds of button for the order forms, each under the object
 * name its caller gives, together with a rule for fields that must be filled. Icon and outline
 * colours are read from the current theme when an element is made.
 */
#include "features/store_orders/widgets/order_form_elements.h"

#include "widgets/theme/app_theme.h"

#include <QLineEdit>
#include <QPushButton>

namespace qv::order_form {

LabeledField* glyphField(const QString& label, OrderGlyph glyph, const QString& editorName, QWidget* parent) {
    auto* editor = new QLineEdit;
    editor->setObjectName(editorName);
    editor->addAction(orderGlyphIcon(glyph, 20, AppTheme::current().colors.onSurfaceVariant),
                      QLineEdit::LeadingPosition);
    return new LabeledField(label, editor, parent);
}

// Null when the field's editor is not a QLineEdit; glyphField puts one in.
QLineEdit* editorOf(const LabeledField* field) {
    return qobject_cast<QLineEdit*>(field->editor());
}

// The rule answers with the message for a blank text and with an empty string otherwise: "  "
// fails, " a" passes. It holds its own copy of the message.
LabeledField::TextRule required(const QString& message) {
    return [message](const QString& text) { return text.trimmed().isEmpty() ? message : QString(); };
}

QPushButton* filledButton(const QString& text, OrderGlyph glyph, const QString& name, QWidget* parent) {
    auto* button =
        new QPushButton(orderGlyphIcon(glyph, 20, AppTheme::current().colors.onPrimary), text, parent);
    button->setObjectName(name);
    button->setMinimumHeight(44);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton* outlinedButton(const QString& text, OrderGlyph glyph, const QString& name, QWidget* parent) {
    const QColor color = AppTheme::current().colors.primary;
    auto* button = new QPushButton(orderGlyphIcon(glyph, 20, color), text, parent);
    button->setObjectName(name);
    button->setMinimumHeight(44);
    button->setCursor(Qt::PointingHandCursor);
    QColor hover = color;
    // HexArgb below keeps this alpha in the style sheet.
    hover.setAlphaF(0.08);
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1;"
                       " border-radius: 10px; padding: 0 20px; }"
                       "QPushButton:hover { background: %2; }")
            .arg(color.name(), hover.name(QColor::HexArgb)));
    return button;
}

} // namespace qv::order_form
