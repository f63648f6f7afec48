#pragma once

#include <QColor>
#include <QString>
#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace qv {

enum class SignInIcon;

// The small building blocks the sign-in screens share, drawn with the current theme.
namespace signin {

// A bold display-face title, e.g. "Sign In".
QLabel* title(const QString& text, QWidget* parent = nullptr);
// A body-face line in the faded ink.
QLabel* subtitle(const QString& text, QWidget* parent = nullptr);
// A thin horizontal rule.
QFrame* divider(QWidget* parent = nullptr);
// A flat button in the primary colour, with an optional leading icon.
QPushButton* textButton(const QString& text, std::optional<SignInIcon> icon, QWidget* parent = nullptr);
// The filled button across the width, `height` high.
QPushButton* filledButton(const QString& text, int height, QWidget* parent = nullptr);
// The theme colour with the alpha fraction.
QColor withAlpha(QColor color, qreal alpha);

} // namespace signin
} // namespace qv
