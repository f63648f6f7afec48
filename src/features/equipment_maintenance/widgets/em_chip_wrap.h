#pragma once

#include <QList>
#include <QWidget>
#include <functional>

namespace qv {

// Chips in lines that wrap at the width, 8 apart; as high as its lines.
class EmChipWrap : public QWidget {
    Q_OBJECT
public:
    explicit EmChipWrap(QList<QWidget*> chips, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int place(int width, bool apply) const;

    QList<QWidget*> chips_;
};

// A choice chip of a filter sheet: checked when chosen.
QWidget* emChoiceChip(const QString& objectName, const QString& label, bool selected, std::function<void()> onPress);

} // namespace qv
