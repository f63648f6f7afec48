/*
 * Holds the drawer and the current page for the scaffold layouts, and implements the one where the
 * drawer floats above the page. Factories build both widgets; placePage then gives the page a
 * parent, which owns it. takePage and adoptPage let a live page change layouts without being
 * rebuilt. In the modal layout the scrim and the drawer are siblings stacked over the page and
 * positioned by hand, and an application-wide event filter looks for the opening swipe.
 */
#include "features/home/widgets/scaffold_layout.h"

#include "widgets/notices/snack_bar_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace qv {

namespace {

constexpr int kDrawerWidth = 300;
constexpr int kEdgeWidth = 20;
constexpr int kSwipeDistance = 40;

// The modal drawer's layer: a scrim that closes it on a press beside the drawer.
class DrawerOverlay : public QWidget {
public:
    DrawerOverlay(QWidget* parent, std::function<void()> dismiss)
        : QWidget(parent)
        , dismiss_(std::move(dismiss)) {
        setObjectName(QStringLiteral("drawerOverlay"));
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 138)); }
    void mousePressEvent(QMouseEvent* event) override {
        event->accept();
        dismiss_();
    }

private:
    std::function<void()> dismiss_;
};

} // namespace

ScaffoldLayout::ScaffoldLayout(WidgetFactory drawer, QWidget* parent)
    : QWidget(parent) {
    if (drawer) {
        drawer_ = drawer().release(); // owned as a child once placed
    }
}

void ScaffoldLayout::setPage(const WidgetFactory& page) {
    if (page_) {
        page_->hide();
        page_->deleteLater();
    }
    adoptPage(page ? page().release() : nullptr);
}

void ScaffoldLayout::adoptPage(QWidget* page) {
    page_ = page;
    if (page_) {
        SnackBarView::markToastArea(page_); // toasts stay off the drawer
        placePage(page_);
        // setParent hides a widget, so the page has to be shown again after it is placed.
        page_->show();
    }
}

// The page stays a child of this layout until it is given another parent, so that must happen
// before this layout is destroyed.
QWidget* ScaffoldLayout::takePage() {
    QWidget* page = page_;
    if (page && layout()) {
        layout()->removeWidget(page);
    }
    page_.clear();
    return page;
}

void ScaffoldLayout::mousePressEvent(QMouseEvent* event) {
    // Nothing on the page took the press: text fields lose the focus (and an on-screen keyboard closes).
    if (QWidget* focused = QApplication::focusWidget(); focused && isAncestorOf(focused)) {
        focused->clearFocus();
    }
    event->accept();
}

ScaffoldModalLayout::ScaffoldModalLayout(WidgetFactory drawer, QWidget* parent)
    : ScaffoldLayout(std::move(drawer), parent)
    , column_(new QVBoxLayout(this))
    , overlay_(new DrawerOverlay(this, [this] { closeDrawer(); })) {
    setObjectName(QStringLiteral("scaffoldModal"));
    column_->setContentsMargins(0, 0, 0, 0);
    overlay_->hide();
    if (drawer_) {
        drawer_->setParent(this);
        drawer_->hide();
    }
    // The swipe is watched without taking any event, so the page's leftmost controls still work.
    qApp->installEventFilter(this);
}

void ScaffoldModalLayout::placePage(QWidget* page) {
    page->setParent(this);
    column_->addWidget(page);
    // A page added now would lie above the open drawer, so the scrim and then the drawer are
    // raised again.
    if (isDrawerOpen()) {
        overlay_->raise();
        drawer_->raise();
    }
}

bool ScaffoldModalLayout::openDrawer() {
    if (!drawer_) {
        return false;
    }
    layoutOverlay();
    overlay_->show();
    overlay_->raise();
    drawer_->show();
    drawer_->raise();
    return true;
}

void ScaffoldModalLayout::closeDrawer() {
    overlay_->hide();
    if (drawer_) {
        drawer_->hide();
    }
}

bool ScaffoldModalLayout::isDrawerOpen() const {
    return drawer_ && drawer_->isVisibleTo(this);
}

void ScaffoldModalLayout::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutOverlay();
}

void ScaffoldModalLayout::layoutOverlay() {
    overlay_->setGeometry(rect());
    if (drawer_) {
        // A layout narrower than 300 gives the drawer its full width: at 240 the drawer is 240
        // wide.
        drawer_->setGeometry(0, 0, std::min(kDrawerWidth, width()), height());
    }
}

// A swipe from the leading edge opens the drawer. Events pass on untouched.
bool ScaffoldModalLayout::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease) {
        auto* widget = qobject_cast<QWidget*>(watched);
        // The filter sees events of the whole application; those outside this layout are left
        // alone, and so are all of them while the drawer is open.
        if (widget && (widget == this || isAncestorOf(widget)) && !isDrawerOpen()) {
            // The receivers differ, so the global position is mapped to get x in this layout's
            // coordinates.
            const int x = mapFromGlobal(static_cast<QMouseEvent*>(event)->globalPosition().toPoint()).x();
            if (type == QEvent::MouseButtonPress) {
                // -1 means that no swipe is under way. A press at x 5 arms it; a move to 45 then
                // opens the drawer (45 - 5 = 40), while a move to 44 doesn't.
                edgePressX_ = x >= 0 && x < kEdgeWidth ? x : -1;
            } else if (type == QEvent::MouseMove && edgePressX_ >= 0 && x - edgePressX_ >= kSwipeDistance) {
                // Reset before opening: with the drawer open, the release no longer gets through
                // the check above.
                edgePressX_ = -1;
                openDrawer();
            } else if (type == QEvent::MouseButtonRelease) {
                edgePressX_ = -1;
            }
        }
    }
    return ScaffoldLayout::eventFilter(watched, event);
}

} // namespace qv
