#pragma once

#include <QColor>
#include <QPushButton>

namespace qv {

// A level filter button: bold in its colour on a faint tint with a 1.5 px border while selected,
// plain on the surface-container colour with a thin border otherwise.
class LogFilterChip : public QPushButton {
    Q_OBJECT
public:
    LogFilterChip(const QString& label, QWidget* parent = nullptr);

    void setLook(bool selected, const QColor& color);
    bool isSelected() const { return selected_; }

private:
    bool selected_ = false;
};

} // namespace qv
