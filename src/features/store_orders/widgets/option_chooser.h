#pragma once

#include "core/models/product_scan_option_model.h"

#include <QAbstractButton>
#include <QList>
#include <QVariantAnimation>
#include <QWidget>

namespace qv {

// The small grey line under an option's name: pieces × pre-packed amount and unit / unit per piece.
QString optionChipSubtitle(const ProductScanOptionModel& option);

// One packaging option: its name in bold over the subtitle. Selected, it has a double orange border,
// a pale amber fill, a soft glow and an orange check before a dark orange name; the look changes over
// 150 ms. Between 110 and 260 wide.
class OptionChip : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int kMinWidth = 110;
    static constexpr int kMaxWidth = 260;
    static constexpr int kChangeMs = 150;

    explicit OptionChip(ProductScanOptionModel option, QWidget* parent = nullptr);

    const ProductScanOptionModel& option() const { return option_; }
    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    QString subtitle() const { return subtitle_; }
    // The name as drawn at the chip's width: whole, or cut with an ellipsis (the tooltip has it).
    QString shownName() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QFont shownNameFont() const;
    QFont shownSubtitleFont() const;
    // Where the name goes, with the check in front of it on a selected chip.
    QRect nameBox() const;

    ProductScanOptionModel option_;
    QString subtitle_;
    bool selected_ = false;
    qreal look_ = 0.0; // 0 unselected .. 1 selected
    QVariantAnimation change_;
};

// The chips of a product's options in list order, wrapped onto as many rows as needed, 10 apart.
class OptionChooser : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 10;

    explicit OptionChooser(const QList<ProductScanOptionModel>& options, QWidget* parent = nullptr);

    void setSelectedId(qint64 optionId);
    const QList<OptionChip*>& chips() const { return chips_; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void chosen(const ProductScanOptionModel& option);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Lays the chips out for the width; gives the height used.
    int arrange(int width, bool move) const;

    QList<OptionChip*> chips_;
};

} // namespace qv
