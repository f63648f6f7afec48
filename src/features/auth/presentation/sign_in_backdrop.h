#pragma once

#include <QWidget>
#include <functional>
#include <memory>

class QPainter;

namespace qv {

// The tint the sign-in screens lay over the background picture: the primary colour at one opacity,
// or the mobile gradient (55 %, 85 %, 97 % at 0, 0.45 and 1 of the height).
struct SignInTint {
    enum class Kind { flat, gradient };
    Kind kind = Kind::flat;
    qreal opacity = 0.78;

    static SignInTint flat(qreal opacity) { return {Kind::flat, opacity}; }
    static SignInTint gradient() { return {Kind::gradient, 0}; }
};

// Paints the tint, then an optional decoration, and holds the screen's content: an optional bar
// at the top and a vertically scrolling body below it.
class SignInBackdrop : public QWidget {
    Q_OBJECT
public:
    using Decoration = std::function<void(QPainter&, const QRect&)>;

    SignInBackdrop(QWidget* body, SignInTint tint, QWidget* topBar = nullptr, QWidget* parent = nullptr);

    void setDecoration(Decoration decoration) { decoration_ = std::move(decoration); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    SignInTint tint_;
    Decoration decoration_;
};

// The backdrop inside the background picture box: the whole screen of one layout.
std::unique_ptr<QWidget> makeSignInScreen(QWidget* body, SignInTint tint, QWidget* topBar = nullptr,
                                          SignInBackdrop::Decoration decoration = {});
// A transparent bar with a back arrow that calls `onBack`.
QWidget* makeBackBar(std::function<void()> onBack);

} // namespace qv
