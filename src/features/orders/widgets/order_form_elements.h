#pragma once

#include "features/orders/widgets/order_glyphs.h"
#include "widgets/forms/labeled_field.h"

#include <QList>
#include <QString>
#include <utility>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace qv {

// What the order-entry forms share.
namespace order_form {

// A labelled line editor with the glyph at its start; the editor is named `editorName`.
LabeledField* glyphField(const QString& label, OrderGlyph glyph, const QString& editorName, QWidget* parent);
QLineEdit* editorOf(const LabeledField* field);
// Fails with the message when the text is empty after removing surrounding blanks.
LabeledField::TextRule required(const QString& message);
// A full-size filled button (the application's default look) and an outlined one.
QPushButton* filledButton(const QString& text, OrderGlyph glyph, const QString& name, QWidget* parent);
QPushButton* outlinedButton(const QString& text, OrderGlyph glyph, const QString& name, QWidget* parent);

// A drop-down of items that carry their ids, each shown with the glyph in front.
using IdItem = std::pair<qint64, QString>;
QComboBox* idDropDown(const QString& name, OrderGlyph glyph, const QList<IdItem>& items = {});
// Puts the items (when they changed) and the value in without it counting as the user's choice; a
// value that is no item shows the first.
void fillIdDropDown(QComboBox* combo, const QList<IdItem>& items, qint64 value);
qint64 idValue(const QComboBox* combo);

} // namespace order_form

} // namespace qv
