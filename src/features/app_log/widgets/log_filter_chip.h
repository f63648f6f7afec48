#pragma once

#include <QColor>
#include <QPushButton>

class QVariantAnimation;

namespace qv {

// A level filter button: bold in its colour on a faint tint with a 1.5 px border while selected,
// plain on the surface-container colour with a thin border otherwise. A change of selection fades
// from one look to the other over 150 ms; the weight of the label changes at once.
class LogFilterChip : public QPushButton {
    Q_OBJECT
public:
    LogFilterChip(const QString& label, QWidget* parent = nullptr);

    void setLook(bool selected, const QColor& color);
    bool isSelected() const { return selected_; }

    struct Look {
        QColor text, background, border;
        qreal borderWidth = 1;
        bool bold = false;
    };

private:
    void show(const Look& look);

    bool selected_ = false;
    bool styled_ = false;
    Look shown_;
    Look from_;
    Look to_;
    QVariantAnimation* fade_;
};

} // namespace qv
