#pragma once

#include <QFrame>

class QVBoxLayout;

namespace qv {

// The white card of the sign-in screens: rounded corners, a soft shadow and an accent gradient strip
// along its top edge. Its content goes into body().
class SignInCard : public QFrame {
    Q_OBJECT
public:
    struct Look {
        int strip = 4;      // accent strip height
        int radius = 20;    // corner radius
        int topRadius = -1; // the top corners when they differ (-1: same as radius)
        int padding = 28;   // around the content
    };

    explicit SignInCard(Look look, QWidget* parent = nullptr);

    QVBoxLayout* body() const { return body_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
    QVBoxLayout* body_;
};

// How a card is sized in its column: a fraction of the width between bounds, and the margins
// around it.
struct CardSizing {
    qreal fraction = 0.9;
    int minWidth = 300;
    int maxWidth = 460;
    int verticalMargin = 56;
    int sideMargin = 0; // mobile: the card spans the width less these margins
};

// Centres one card and keeps its width to the sizing rule as the column is resized.
class CardColumn : public QWidget {
    Q_OBJECT
public:
    CardColumn(QWidget* card, CardSizing sizing, QWidget* parent = nullptr);

    static int cardWidthFor(int available, const CardSizing& sizing);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QWidget* card_;
    CardSizing sizing_;
};

} // namespace qv
