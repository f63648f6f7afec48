#pragma once

#include <QPointer>
#include <QWidget>

class QAbstractScrollArea;
class QGraphicsDropShadowEffect;
class QVariantAnimation;

namespace qv {

// The heading row pinned above a scrolling order list. It casts a shadow (elevation 3) while rows are
// scrolled under it and none otherwise, changing over 200 ms. A new child replaces the old one; the
// same child again changes nothing.
class OFSliverHeaderDelegate : public QWidget {
    Q_OBJECT
public:
    static constexpr double kElevation = 3;
    static constexpr int kFadeMs = 200;
    // A heading row of 13-point text with 14 above and below.
    static int extent();

    explicit OFSliverHeaderDelegate(QWidget* child, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    // Whether the header was drawn again.
    bool setChild(QWidget* child);
    // Follows the list's scroll position: rows are under the header once it has left the top.
    void follow(QAbstractScrollArea* list);
    void setOverlapsContent(bool overlaps);
    bool overlapsContent() const { return overlaps_; }
    // The shadow's elevation now, between 0 and 3 while it changes.
    double elevation() const { return elevation_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyElevation(double elevation);

    QPointer<QWidget> child_;
    bool overlaps_ = false;
    double elevation_ = 0;
    QGraphicsDropShadowEffect* shadow_;
    QVariantAnimation* fade_;
};

} // namespace qv
