/*
 * Builds a bar from its options, with the theme filling in unset colours and radius, and positions
 * it over the root window. place() asks toastArea() for the usable rectangle, then works out
 * width, horizontal position and height in that order. The theme look is read once in the
 * constructor, whereas the area is looked up afresh on each placement.
 */
#include "widgets/notices/snack_bar_view.h"

#include "widgets/layout/foot_bar.h"
#include "widgets/navigation/navigator.h"
#include "widgets/navigation/root_window.h"
#include "widgets/notices/notice_icon.h"
#include "widgets/theme/app_theme.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace qv {

namespace {

constexpr const char* kToastArea = "qvToastArea";
// The least room between a bar of fixed width and the window's side edges.
constexpr int kEdgeGap = 8;

} // namespace

SnackBarView::SnackBarView(const SnackBarOptions& spec, QWidget* root)
    : QWidget(root)
    , spec_(spec) {
    setObjectName(QStringLiteral("snackBar"));
    setAttribute(Qt::WA_TranslucentBackground);
    const AppTheme::SnackBarLook& look = AppTheme::current().snackBar;
    background_ = spec_.background.value_or(look.background);
    radius_ = spec_.radius.value_or(int(look.radius));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 14, 16, 14);
    row->setSpacing(8);
    if (spec_.icon != SnackBarOptions::Icon::none) {
        const auto shape = spec_.icon == SnackBarOptions::Icon::error ? NoticeIcon::Shape::error
                                                                      : NoticeIcon::Shape::success;
        row->addWidget(new NoticeIcon(shape, Qt::white, 24, this), 0, Qt::AlignVCenter);
    }
    auto* label = new QLabel(spec_.text, this);
    label->setObjectName(QStringLiteral("snackBarText"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setFont(look.textFont);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, look.text);
    label->setPalette(pal);
    row->addWidget(label, 1);
    place();
}

void SnackBarView::markToastArea(QWidget* area) {
    area->setProperty(kToastArea, true);
}

void SnackBarView::markBottomBar(QWidget* bar) {
    markFootBar(bar);
}

QRect SnackBarView::toastArea() const {
    QWidget* root = parentWidget();
    auto* window = qobject_cast<RootWindow*>(root);
    QWidget* scope = window && window->navigator().currentPage() ? window->navigator().currentPage() : root;
    // The list is taken once from the starting scope, so changing scope inside the loop does not
    // alter the walk. If several marked areas are visible, the last one found wins.
    for (QWidget* area : scope->findChildren<QWidget*>()) {
        if (area->property(kToastArea).toBool() && area->isVisible()) {
            scope = area;
        }
    }
    const QRect inRoot =
        scope == root ? root->rect() : QRect(scope->mapTo(root, QPoint(0, 0)), scope->size());
    // Clipping to the root keeps an area that reaches past the window from pulling the bar outside
    // it.
    return aboveFootBars(inRoot, root, scope) & root->rect();
}

void SnackBarView::place() {
    const QRect area = toastArea();
    int left = area.left() + spec_.margin.left();
    int right = area.right() - spec_.margin.right();
    if (spec_.width) {
        // A bar of its own width, cut down in a narrow window, keeps clear of the window's side edges.
        left = std::max(left, kEdgeGap);
        right = std::min(right, parentWidget()->width() - 1 - kEdgeGap);
    }
    // The right edge is inclusive, hence the 1. In a root 1000 wide with side margins of 15, the
    // edges are 15 and 984 and the span is 970; a width of 500 then starts at 15 + 235 = 250. In a
    // root 400 wide the span is 370, and the bar shrinks to that.
    const int span = std::max(0, right - left + 1);
    const int w = spec_.width ? std::min(*spec_.width, span) : span;
    const int x = spec_.width ? left + (span - w) / 2 : left;
    // The wrapped text needs more lines in a narrower bar, so the height can only be asked for
    // once the width is settled.
    const int h = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(w) : sizeHint().height();
    setGeometry(x, area.bottom() + 1 - spec_.margin.bottom() - h, w, h);
}

void SnackBarView::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), radius_, radius_);
    p.fillPath(path, background_);
}

} // namespace qv
