#pragma once

#include <QFrame>
#include <functional>

namespace qv {

// A list tile that runs its action on a click, or on Enter or Space while it has the focus; it is
// highlighted under the pointer.
class TapTile : public QFrame {
    Q_OBJECT
public:
    explicit TapTile(std::function<void()> onTap, QWidget* parent = nullptr);

    void tap();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    std::function<void()> onTap_;
};

} // namespace qv
