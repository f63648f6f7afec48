#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class QVBoxLayout;

namespace qv {

using WidgetFactory = std::function<std::unique_ptr<QWidget>()>;

// The common part of the authenticated scaffold's four layouts: the page (replaceable) and the
// drawer, built once per layout. A press that no element of the page takes clears the keyboard focus.
class ScaffoldLayout : public QWidget {
    Q_OBJECT
public:
    ScaffoldLayout(WidgetFactory drawer, QWidget* parent);

    // Builds the page anew; the old one is deleted later, as the event that led here may be its own.
    void setPage(const WidgetFactory& page);
    // Places a live page taken from another layout, with whatever it holds.
    void adoptPage(QWidget* page);
    // Gives the page up, still parented here until it is adopted elsewhere.
    QWidget* takePage();
    QWidget* page() const { return page_; }
    QWidget* drawer() const { return drawer_; }

    // The modal drawer's; a layout without one ignores it (and reports false).
    virtual bool openDrawer() { return false; }
    virtual void closeDrawer() {}
    virtual bool isDrawerOpen() const { return false; }
    // Whether a person can see the drawer now.
    virtual bool isDrawerShown() const = 0;

protected:
    virtual void placePage(QWidget* page) = 0;
    void mousePressEvent(QMouseEvent* event) override;

    QWidget* drawer_ = nullptr;
    QPointer<QWidget> page_;
};

// Mobile, tablet portrait and tablet landscape: the page fills the frame; the drawer slides over
// it from the leading edge (the menu button or a swipe from the edge) and a tap beside it closes it.
class ScaffoldModalLayout : public ScaffoldLayout {
    Q_OBJECT
public:
    ScaffoldModalLayout(WidgetFactory drawer, QWidget* parent);

    bool openDrawer() override;
    void closeDrawer() override;
    bool isDrawerOpen() const override;
    bool isDrawerShown() const override { return isDrawerOpen(); }

protected:
    void placePage(QWidget* page) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void layoutOverlay();

    QVBoxLayout* column_ = nullptr;
    QWidget* overlay_ = nullptr;
    int edgePressX_ = -1;
};

class ScaffoldMobile : public ScaffoldModalLayout {
    Q_OBJECT
public:
    using ScaffoldModalLayout::ScaffoldModalLayout;
};

class ScaffoldTabletPortrait : public ScaffoldModalLayout {
    Q_OBJECT
public:
    using ScaffoldModalLayout::ScaffoldModalLayout;
};

class ScaffoldTabletLandscape : public ScaffoldModalLayout {
    Q_OBJECT
public:
    using ScaffoldModalLayout::ScaffoldModalLayout;
};

} // namespace qv
