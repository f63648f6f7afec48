#pragma once

#include <QByteArray>
#include <QColor>
#include <QString>
#include <functional>

class QPushButton;
class QWidget;

namespace qv {

struct AppTheme;

// The buttons of the settings panels, drawn from the theme and redrawn when it changes. `text` is
// shown as it stands (an "&" is not a mnemonic).
QPushButton* settingsTonalButton(const QString& objectName, const QString& text, QWidget* parent = nullptr);
// Outlined in the colour the theme gives (primary unless told), with an optional icon before the text.
QPushButton* settingsOutlinedButton(const QString& objectName, const QString& text, const QByteArray& glyph,
                                    std::function<QColor(const AppTheme&)> color = {}, QWidget* parent = nullptr);

} // namespace qv
