#pragma once

#include <QList>
#include <QWidget>

class QHBoxLayout;

namespace qv {

class PlainLabel;

struct AppBarSubPageParts {
    QWidget* leading = nullptr;
    QList<QWidget*> actions;
    QWidget* bottom = nullptr; // its size hint's height is its preferred height
};

// The two-line bar of a sub-page: the area small above ("Manage Clients"), the page's own name large
// below ("Client List"), an optional leading widget, actions at the end and a strip under the bar.
// The widgets passed in become children of the bar.
class AppBarSubPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBarHeight = 56;

    using Parts = AppBarSubPageParts;

    AppBarSubPage(const QString& title, const QString& subtitle, Parts parts = {}, QWidget* parent = nullptr);

    // 56, plus the bottom strip's preferred height when there is one.
    int preferredHeight() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QString title() const;
    QString subtitle() const;
    void setSubtitle(const QString& text);
    // The bar's colour: the app bar's, a shade lighter.
    static QColor backgroundColor();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyLook();

    PlainLabel* title_;
    PlainLabel* subtitle_;
    QWidget* bottom_;
};

} // namespace qv
