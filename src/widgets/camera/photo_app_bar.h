#pragma once

#include <QColor>
#include <QList>
#include <QWidget>

class QToolButton;

namespace qv {

class PlainLabel;

// The one-line title bar of the camera, upload and editor pages: a back arrow that takes the
// navigator's back action, the title, and actions at the end.
class PhotoAppBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 56;

    explicit PhotoAppBar(const QString& title, QList<QWidget*> actions = {}, QWidget* parent = nullptr);

    QString title() const;
    QToolButton* backButton() const { return back_; }
    // Paints the bar, its title and its back arrow in these colours instead of the theme's.
    void setColors(const QColor& background, const QColor& foreground);

    // A flat action of the bar in the bar's colours.
    static QToolButton* makeAction(const QString& objectName, const QString& text, const QIcon& icon,
                                   QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QToolButton* back_;
    PlainLabel* title_;
    QColor background_; // invalid: the theme's
};

} // namespace qv
