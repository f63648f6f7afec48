#pragma once

#include "features/equipment_maintenance/widgets/em_glyphs.h"

#include <QList>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace qv {

class Timer;
class RecycleListView;

// What one poster shows, and its card when it opens.
struct HoverPosterData {
    QString imageUrl; // thumbnail address; the poster paints it, the card shows it
    QString title;
    std::optional<QString> subtitle; // absent or empty: no second line
    QString description;
    QList<QPair<QString, QString>> details;
    QString kindLabel; // "Room", "Equipment"; empty: no badge
    EmGlyph kindIcon = EmGlyph::info;
    std::function<void()> onTap;
};

// Where the detail card of a poster goes: centred on the poster, at most three times its size and 70 %
// of the window, 12 px from the window's edges where the window leaves room; and how high its picture is.
struct HoverCardPlacement {
    QRect card;
    int pictureHeight = 0;
    friend bool operator==(const HoverCardPlacement&, const HoverCardPlacement&) = default;
};
// `poster` in window coordinates.
HoverCardPlacement hoverCardPlacement(QRect poster, QSize window);
// The picture of a card `cardHeight` high: half of it, leaving the text at least 100, never under 60.
int hoverCardPictureHeight(int cardHeight);

// The icon of a detail line on the card, by the label's exact text.
EmGlyph iconForDetailLabel(const QString& label);

class HoverDetailCard;

// One poster, 152 px wide: the picture, the title and an optional subtitle, painted. Resting the pointer
// on it for 1.5 s opens its detail card over it on the window's top layer; the card closes 120 ms after
// the pointer has left both, or when its window is resized. Rebindable, so a recycling list can show
// another item in it.
class HoverPosterFrame : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 152;
    static constexpr int kShowDelayMs = 1500;
    static constexpr int kHideDelayMs = 120;

    explicit HoverPosterFrame(QWidget* parent = nullptr);
    ~HoverPosterFrame() override;

    // Closes an open card and drops the waits of the item shown before.
    void setData(HoverPosterData data);
    const HoverPosterData& data() const { return data_; }
    bool isCardOpen() const { return card_ != nullptr; }
    QWidget* openCard() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // A resize of the window the card stands on closes the card.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    friend class HoverDetailCard;

    void handleEnter();
    void handleExit();
    void showOverlay();
    void removeOverlay();
    void tapCard();

    HoverPosterData data_;
    std::unique_ptr<Timer> showTimer_;
    std::unique_ptr<Timer> hideTimer_;
    QPointer<HoverDetailCard> card_;
    bool pressed_ = false;
};

// The larger card of a poster, built when it opens and placed once on the window's top layer.
class HoverDetailCard : public QWidget {
    Q_OBJECT
public:
    HoverDetailCard(HoverPosterFrame* poster, const HoverPosterData& data, const HoverCardPlacement& place,
                    QWidget* layer);
    ~HoverDetailCard() override;

    int pictureHeight() const { return pictureHeight_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void build(const HoverPosterData& data);

    QPointer<HoverPosterFrame> poster_;
    QPointer<QWidget> shadow_;
    int pictureHeight_ = 0;
    bool pressed_ = false;
};

// The dark strip with a chevron at either end of a scroll row; a tap scrolls the row.
class ScrollArrow : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 32;
    ScrollArrow(EmGlyph chevron, std::function<void()> onTap, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    EmGlyph chevron_;
    std::function<void()> onTap_;
};

// A fixed-height horizontal row of posters on the recycling list: posters exist only for the items in
// sight and a few beside them. While the pointer is over it, arrows at the ends scroll it by 320 px.
class HoverScrollRow : public QWidget {
    Q_OBJECT
public:
    using PosterAt = std::function<HoverPosterData(int index)>;
    static constexpr int kScrollStep = 320;
    static constexpr int kScrollMs = 300;

    HoverScrollRow(int itemCount, PosterAt posterAt, QWidget* parent = nullptr, qreal height = 226);
    ~HoverScrollRow() override;

    void setItems(int itemCount, PosterAt posterAt);
    int itemCount() const { return itemCount_; }

    // For the panels' tests and the benchmark.
    RecycleListView* list() const { return list_; }
    int scrollOffset() const;
    int maxScrollOffset() const;
    bool canScrollLeft() const { return canScrollLeft_; }
    bool canScrollRight() const { return canScrollRight_; }
    bool isHovering() const { return hovering_; }
    // Animates towards the offset d pixels on (negative: to the left), within the row's ends.
    void scrollBy(int d);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Items;

    void updateScrollability();
    void updateArrows();

    int itemCount_ = 0;
    PosterAt posterAt_;
    Items* items_;
    RecycleListView* list_;
    ScrollArrow* left_;
    ScrollArrow* right_;
    QVariantAnimation scroll_;
    bool hovering_ = false;
    bool canScrollLeft_ = false;
    bool canScrollRight_ = false;
};

} // namespace qv
