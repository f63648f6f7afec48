#include "features/home/widgets/scaffold_layout.h"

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
    page_ = page ? page().release() : nullptr;
    if (page_) {
        placePage(page_);
        page_->show();
    }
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
    , overlay_(new DrawerOverlay(this, [this] { closeDrawer(); }))
    , edge_(new QWidget(this)) {
    setObjectName(QStringLiteral("scaffoldModal"));
    column_->setContentsMargins(0, 0, 0, 0);
    overlay_->hide();
    if (drawer_) {
        drawer_->setParent(this);
        drawer_->hide();
    }
    edge_->setObjectName(QStringLiteral("drawerEdge"));
    edge_->installEventFilter(this);
    edge_->raise();
}

void ScaffoldModalLayout::placePage(QWidget* page) {
    page->setParent(this);
    column_->addWidget(page);
    edge_->raise();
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
    edge_->setGeometry(0, 0, kEdgeWidth, height());
    if (drawer_) {
        drawer_->setGeometry(0, 0, std::min(kDrawerWidth, width()), height());
    }
}

// A swipe from the leading edge opens the drawer.
bool ScaffoldModalLayout::eventFilter(QObject* watched, QEvent* event) {
    if (watched != edge_) {
        return ScaffoldLayout::eventFilter(watched, event);
    }
    if (event->type() == QEvent::MouseButtonPress) {
        edgePressX_ = static_cast<QMouseEvent*>(event)->position().toPoint().x();
        return true;
    }
    if (event->type() == QEvent::MouseMove && edgePressX_ >= 0) {
        if (static_cast<QMouseEvent*>(event)->position().toPoint().x() - edgePressX_ >= kSwipeDistance) {
            edgePressX_ = -1;
            openDrawer();
        }
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        edgePressX_ = -1;
        return true;
    }
    return ScaffoldLayout::eventFilter(watched, event);
}

} // namespace qv
