/*
 * Builds the editors, buttons and drop-downs that order forms share, with icon colours taken from
 * the theme current at that moment. A drop-down keeps its glyph number as a property on the
 * widget, and a refill reads it back to give new items their icon. Ids travel as item data, so a
 * selection is set and read by id and not by row.
 */
#include "features/orders/widgets/order_form_elements.h"

#include "widgets/theme/app_theme.h"

#include <QComboBox>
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

// Null when the field's editor is not a QLineEdit.
QLineEdit* editorOf(const LabeledField* field) {
    return qobject_cast<QLineEdit*>(field->editor());
}

LabeledField::TextRule required(const QString& message) {
    // The message is captured by value, so the rule can outlive the caller's string. An empty
    // result means the text passed.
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
    hover.setAlphaF(0.08);
    // One argument fills every %1, so text and border share a colour. HexArgb keeps the alpha that
    // plain name() drops: 0.08 becomes 14 in hex, giving #14rrggbb.
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: transparent; color: %1; border: 1px solid %1;"
                       " border-radius: 10px; padding: 0 20px; }"
                       "QPushButton:hover { background: %2; }")
            .arg(color.name(), hover.name(QColor::HexArgb)));
    return button;
}

namespace {

QIcon dropDownIcon(const QComboBox* combo) {
    return orderGlyphIcon(OrderGlyph(combo->property("glyph").toInt()), 20,
                          AppTheme::current().colors.onSurfaceVariant);
}

} // namespace

QComboBox* idDropDown(const QString& name, OrderGlyph glyph, const QList<IdItem>& items) {
    auto* combo = new QComboBox;
    combo->setObjectName(name);
    combo->setMinimumHeight(44);
    combo->setIconSize(QSize(20, 20));
    // Has to be set before the fill below, which reads it for the item icons.
    combo->setProperty("glyph", int(glyph));
    combo->setCursor(Qt::PointingHandCursor);
    fillIdDropDown(combo, items, items.isEmpty() ? 0 : items.first().first);
    return combo;
}

void fillIdDropDown(QComboBox* combo, const QList<IdItem>& items, qint64 value) {
    // Held until return, so neither clear() nor setCurrentIndex() is signalled as a change.
    const QSignalBlocker blocker(combo);
    bool same = combo->count() == items.size();
    for (int i = 0; same && i < items.size(); ++i) {
        same = combo->itemData(i).toLongLong() == items[i].first && combo->itemText(i) == items[i].second;
    }
    if (!same) {
        const QIcon icon = dropDownIcon(combo);
        combo->clear();
        for (const auto& [id, label] : items) {
            combo->addItem(icon, label, id);
        }
    }
    // With ids 3 and 7, value 7 selects row 1, while 9 is not found and falls back to row 0. An
    // empty list stays without a selection.
    const int index = combo->findData(value);
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

// Gives 0 when nothing is selected.
qint64 idValue(const QComboBox* combo) {
    return combo->currentData().toLongLong();
}

} // namespace qv::order_form
