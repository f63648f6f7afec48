#pragma once

#include <QList>
#include <QWidget>

namespace qv {

// Choice chips in lines that wrap: 8 apart, lines 4 apart.
class OFChipWrap : public QWidget {
    Q_OBJECT
public:
    explicit OFChipWrap(QList<QWidget*> chips, QWidget* parent = nullptr);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int arrange(int width, bool move) const;

    QList<QWidget*> chips_;
};

} // namespace qv
