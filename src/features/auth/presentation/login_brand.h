#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

namespace qv {

// The faint line patterns of the brand areas, lines 1 wide in `color`: a 28-unit square grid at 4 %
// with 45-degree lines every 56 units at 2.5 %, and the diagonal grid alone (36 units, 4 %).
void paintGridPattern(QPainter& p, const QRectF& area, const QColor& color);
void paintDiagonalGridPattern(QPainter& p, const QRectF& area, const QColor& color);

// The brand artwork of the sign-in page layouts: logo, "QUARVEL" and the firm line, over the primary
// colour with the pattern and faint circles of each layout.
class LoginBrand : public QWidget {
    Q_OBJECT
public:
    enum class Kind {
        panel,   // desktop side panel: grid, one circle cut by the top-right corner, logo 100
        compact, // narrow desktop card: logo 56 beside the names
        half,    // tablet landscape: diagonal grid, two circles, logo 150
        band,    // tablet portrait header band: logo 96
        mobile,  // mobile: transparent ground, one circle at the top centre, logo 110
    };

    explicit LoginBrand(Kind kind, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind kind_;
};

} // namespace qv
