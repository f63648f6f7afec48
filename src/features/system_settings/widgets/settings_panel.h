#pragma once

#include <QString>

class QFrame;
class QVBoxLayout;
class QWidget;

namespace qv {

// Makes `panel` a scrolling column of sections; returns the column the sections go into.
QVBoxLayout* settingsScrollingPanel(QWidget* panel);

struct SettingsCard {
    QWidget* header;
    QFrame* card;
    QVBoxLayout* column; // the card's content
};
// A section: its capitalised header (with `headerControl` at its right end when given) and a card
// below it.
SettingsCard addSettingsCard(QVBoxLayout* panelColumn, const QString& section, QWidget* headerControl = nullptr);

// A text of a card, wrapped, in the muted colour.
QWidget* settingsNote(const QString& text);
// The centred icon and text of a panel that has nothing to set.
void fillEmptySettingsPanel(QWidget* panel, const QByteArray& glyph, const QString& text);

} // namespace qv
